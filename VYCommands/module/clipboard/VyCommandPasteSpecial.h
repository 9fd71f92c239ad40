#pragma once
#include "CVyCommand.h"
#include "OdGePoint3d.h"
#include "OdSmartPtr.h"

#include <QString>

class CVyDatabase;
class CVyDlgPasteSpecial;
class OdDbEntity;
class QMimeData;

// PASTESELECTED: the user chooses in "Paste Selected Format" how the clipboard is pasted: as
// drawing entities (PASTE), as text in a note, or as a table.
class CVyCommandPasteSpecial : public CVyCommand
{
public:
  enum Format
  {
    kDrawingEntities = 0,
    kText = 1,
    kTextAsTable = 3
  };

  OdString globalName() const override { return L"_PASTESELECTED"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3055; }

  // Adds the entries that fit the data; false when none does.
  bool fillList(const QMimeData* data, CVyDlgPasteSpecial* dialog);
  // Appends the HTML's paragraphs and table rows in note markup (cells split by tabs).
  static void textFromHTML(const QString& html, QString& text);
  // A note with the text at the point, appended to the drawing's active space.
  static void createMText(const QString& text, const OdGePoint3d& location, CVyDatabase* database,
                          OdSmartPtr<OdDbEntity>& note);

  // How the dialog is run; tests replace it to make the choice a person would.
  using DialogRunner = int (*)(CVyDlgPasteSpecial* dialog);
  static void SetDialogRunner(DialogRunner runner);

private:
  int PasteText(CVyCommandContext* context, const QMimeData* data);
  int PasteTable(CVyCommandContext* context, const QMimeData* data);
};

// Whether the HTML holds tables and nothing else but empty paragraphs.
bool htmlIsTable(const QString& html);
