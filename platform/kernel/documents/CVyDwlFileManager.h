#pragma once
#include "CVyString.h"

// Drawing lock files: "<name>.dwl" beside a drawing says who has it open for writing and
// since when. This process removes the ones it wrote when their document closes.
class CVyDwlFileManager
{
public:
  static CVyString DwlFileName(const CVyString& drawingPath);
  // The user and the time of the drawing's lock file; both empty when there is none.
  static void ReadDwlFile(const CVyString& drawingPath, CVyString& user, CVyString& time);
  // Writes the lock file for this user; false when it cannot be written.
  static bool WriteDwlFile(const CVyString& drawingPath);
  // Removes the lock file of the drawing when this process wrote it.
  static void ReleaseDwlFile(const CVyString& drawingPath);
  // The name the lock files of this user carry.
  static CVyString UserName();
};
