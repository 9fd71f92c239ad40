#pragma once
#include "CVyString.h"

class CVyCommandContext;
class CVyDatabase;
class CVyFileData;
class CVySaveFormats;
class CVyUserIO;

// The save engine of the save commands: asks for the target name and format (a file dialog,
// or on the command line: "Save drawing as" with the default folder, name and extension; the
// typed suffix picks the format), asks before replacing a file, and writes the drawing.
class CVyCommandSaveBase
{
public:
  virtual ~CVyCommandSaveBase() = default;

  // The help topic of the engine's dialogs; the commands give their own.
  virtual int GetHelpId() const { return 0; }

  // Asks for the name and format (preselected from the file data, else the default save
  // format) and saves the drawing there, the backup as ISAVEBAK says. On success the file
  // data describe the written file. 5100 when written, -5001 on a failure (told on the
  // command line), -5002 when cancelled. fileType -1 offers every format.
  int saveAs(CVyDatabase* db, CVyUserIO* io, CVyCommandContext* context, CVyFileData* data,
             bool fileDia, bool saveCommand, int fileType);
  // Asks for a DXF file name and writes a copy of the drawing there; the drawing keeps its
  // own file, name and modification state.
  int exportDxf(CVyDatabase* db, CVyUserIO* io, CVyCommandContext* context, CVyFileData* data,
                bool fileDia, bool saveCommand, int fileType);
  // The warning about AEC objects before a save; false abandons the save. The reader keeps
  // the objects of such extensions whole and writes them back, so there is nothing to warn of.
  bool ShowAECWarning(CVyDatabase* db, CVyUserIO* io, bool fileDia, CVyFileData* data);

private:
  // The target file and its format index; a code other than 5100 when none was chosen.
  int AskTarget(CVyUserIO* io, const CVySaveFormats& formats, const CVyFileData& data, bool fileDia,
                const CVyString& prompt, CVyString& path, int& formatIndex);
  int AskReplace(CVyUserIO* io, const CVyString& path);
};
