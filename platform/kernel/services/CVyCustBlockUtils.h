#pragma once

class CVyDocument;

// The custom-block service of the host, present only where parametric blocks are offered.
class CVyCustBlockUtils
{
public:
  virtual ~CVyCustBlockUtils() = default;

  // The service, or none.
  static CVyCustBlockUtils* Get();
  // Installs the service (not owned); none removes it.
  static void Set(CVyCustBlockUtils* service);

  // Whether the document shows the block editor now.
  virtual bool IsInBlockEditor(CVyDocument*) const { return false; }
  // Whether the document is a window that tests a block (closed without a question).
  virtual bool IsTestBlockWindow(CVyDocument*) const { return false; }
};
