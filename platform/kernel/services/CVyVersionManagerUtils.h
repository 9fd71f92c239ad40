#pragma once

class CVyDocument;

// The drawing version manager; this build has none: GetVersionManagerUtils() gives none.
class CVyVersionManagerUtils
{
public:
  virtual ~CVyVersionManagerUtils() = default;
  // Whether the document belongs to the version manager.
  virtual bool IsVersionManagerDocument(CVyDocument* document) const = 0;
};

CVyVersionManagerUtils* GetVersionManagerUtils();
