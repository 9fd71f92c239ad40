#pragma once

// The programming interface that scripts in other languages reach the host through; told of
// application events by number (8: the application is ending). This build has none: VYAPI()
// gives none.
class CVyApi
{
public:
  virtual ~CVyApi() = default;
  virtual void Notify(int event, void* argument) = 0;
};

CVyApi* VYAPI();
