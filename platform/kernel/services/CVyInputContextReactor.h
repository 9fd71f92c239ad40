#pragma once

class CVyUserIO;
class OdGePoint3d;

// Told about the end of every point request of the user-input service, whatever its result.
class CVyInputContextReactor
{
public:
  virtual ~CVyInputContextReactor() = default;
  virtual void EndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point) {}
};
