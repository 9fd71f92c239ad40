#pragma once
#include "CVyCommand.h"
#include "CVyString.h"

class CVyUserIO;
class CVyDatabase;

// -LINESTYLE: shows the active linestyle and lists the definitions of a linestyle file,
// appends a new definition to one, loads definitions into the drawing or makes a linestyle
// active, until Enter.
class CVyCommandLinetype : public CVyCommand
{
public:
  CVyCommandLinetype() { SetFlags(1); }
  OdString globalName() const override { return L"_-LINESTYLE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1953; }

  // A linestyle file: mode 0 one to create or append to (made empty where it is missing), 1
  // an existing one. kVyNormal with the full name.
  int GetFileName(CVyUserIO* io, CVyString& fileName, int mode, bool fileDialog);
  // Whether the typed pattern may be written: 2 to 12 plain finite decimal numbers between
  // commas. When not, the reason is printed.
  bool verifyLinetypePattern(CVyUserIO* io, const CVyString& pattern);
  // Appends "*name,description" and "A,pattern" to the file, in Latin-1; false when the file
  // cannot be written.
  static bool AppendDefinition(const CVyString& name, const CVyString& description, const CVyString& pattern,
                               const CVyString& fileName);
  // The "LineStyle File" location of the profile; the user's documents folder by default.
  static CVyString LinetypeFileLocation();

private:
  int List(CVyUserIO* io, bool fileDialog, CVyString& fileName);
  int Create(CVyUserIO* io, bool fileDialog, CVyString& fileName);
  int Load(CVyUserIO* io, CVyDatabase* db, bool fileDialog, CVyString& fileName);
  // Loads one definition; with `twoBlanks` the refusal is worded as the load of all does.
  int LoadOne(CVyUserIO* io, CVyDatabase* db, const CVyString& name, const CVyString& fileName, bool twoBlanks);
  bool ValidNewText(CVyUserIO* io, const CVyString& text, bool isName);
};
