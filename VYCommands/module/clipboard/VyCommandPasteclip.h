#pragma once
#include "CVyInsertCommands.h"
#include "CVyString.h"
#include "OdSmartPtr.h"

class CVyDatabase;
class OdDbDatabase;
class OdDbEntity;
class QMimeData;

// PASTE: the clipboard's drawing copy inserted at a point the user picks and exploded, else
// its text as a note dragged to its place, else design resources handed to their module.
class CVyCommandPasteclip : public CVyInsertCommands
{
public:
  OdString globalName() const override { return L"_PASTE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3032; }
  // PASTE of clipboard data read earlier (a command that asked first); the paste cache serves
  // only while it holds the copy that this data names.
  int ExecuteWith(CVyCommandContext* context, const QMimeData* data);

  // The clipboard format that holds the drawing copy, or empty.
  static CVyString GetACADMimeType();
  static CVyString GetACADMimeType(const QMimeData* data);
  // The note made from the data's text, not yet in the drawing; null without text or when the
  // user would not have it cut to length.
  static OdSmartPtr<OdDbEntity> TryToHandleText(const QMimeData* data, CVyCommandContext* context);

  // The drawing in the data's `format`: the temporary drawing its clip record names, a
  // drawing file's own bytes (written to a new temporary file first) or a drawing file's path.
  // `fileName` gets the file it came from. Messages are translated in `context`; a path to
  // nothing is reported only when `reportMissingPath`.
  static OdSmartPtr<OdDbDatabase> LoadClipDrawing(const QMimeData* data, const CVyString& format,
                                                  CVyString& fileName, const char* context,
                                                  bool reportMissingPath);
  // The checks before a drawing copy becomes a block of `target`: kVyNormal, or kVyError after
  // "Block %1 references itself".
  static int CheckSelfReference(OdDbDatabase* source, const CVyString& blockName, const CVyString& blockEditName,
                                const char* context);

private:
  int Paste(CVyCommandContext* context, const QMimeData* data, bool readEarlier);
  int InsertDrawing(CVyCommandContext* context, OdSmartPtr<OdDbDatabase> source, const CVyString& path,
                    const CVyString& blockEditName);
  int PasteNote(CVyCommandContext* context, OdSmartPtr<OdDbEntity> note);
  int PasteImage(CVyCommandContext* context, const QString& path);
};

// The name of the block open in the block editor of the context's document, or empty.
CVyString VyBlockEditName();
