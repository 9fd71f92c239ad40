/*
 * Offers the forms in which the clipboard's data can enter the drawing and pastes the one chosen.
 * Execute takes one snapshot, fills the dialog from it and hands the same snapshot to the chosen
 * branch, so what was offered and what is pasted agree. Drawing entities, and text with no HTML
 * beside it, go on to PASTE; text from HTML and the names of copied files become a note at a
 * picked point. Execute owns the snapshot until the branch returns.
 */
#include "VyCommandPasteSpecial.h"

#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyTableUtils.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "VyClipboardSnapshot.h"
#include "VyCommandPasteclip.h"
#include "VyDlgPasteSpecial.h"
#include "VyPasteNote.h"
#include "VyPasteText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace
{
const char* const kContext = "CVyCommandPasteSpecial";
const int kMostFileNames = 32;

QString tr(const char* text)
{
  return QCoreApplication::translate(kContext, text);
}

int runModally(CVyDlgPasteSpecial* dialog)
{
  return dialog->exec();
}

// Shared by all instances of the command: a replaced runner stays in force until SetDialogRunner
// is called again, and null restores the modal one.
CVyCommandPasteSpecial::DialogRunner g_runner = runModally;

// The point where a note or table goes.
int askPosition(CVyUserIO* io, OdGePoint3d& point)
{
  io->SetInputFlagsAndKeywords(1, CVyKeywordArray());
  return io->GetPoint(io->FormatPrompt(CVyString(tr("Specify position"))), nullptr, nullptr, point);
}

// PASTE of the data as it was when the command began.
int runPaste(CVyCommandContext* context, const QMimeData* data)
{
  // ExecuteWith works on the snapshot instead of taking a new one, and uses the paste cache only
  // when the snapshot's clip record names the cached file.
  CVyCommandPasteclip paste;
  return paste.ExecuteWith(context, data);
}
}  // namespace

OdString CVyCommandPasteSpecial::localName() const
{
  return CVyString(
    QCoreApplication::translate(kContext, "PASTESELECTED", "Command Name: Needs to be unique and all uppercase."));
}

void CVyCommandPasteSpecial::SetDialogRunner(DialogRunner runner)
{
  g_runner = runner ? runner : runModally;
}

bool htmlIsTable(const QString& html)
{
  QTextDocument document;
  document.setHtml(html);
  QTextFrame* root = document.rootFrame();
  for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it)
  {
    // Only the root's direct children are looked at. Empty paragraphs pass because Qt keeps text
    // blocks around a table; without that allowance a lone table would be refused.
    if (QTextFrame* frame = it.currentFrame())
    {
      if (!qobject_cast<QTextTable*>(frame))
        return false;
    }
    else if (!it.currentBlock().text().isEmpty())
      return false;
  }
  return true;
}

// Appends to `text` without clearing it. A table row with the cells a and b gives a, a tab, b and
// \P; a paragraph c after it gives c\P. Frames that are not tables are skipped.
void CVyCommandPasteSpecial::textFromHTML(const QString& html, QString& text)
{
  const QString paragraph = QStringLiteral("\\P");
  QTextDocument document;
  document.setHtml(html);
  QTextFrame* root = document.rootFrame();
  for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it)
  {
    if (QTextFrame* frame = it.currentFrame())
    {
      auto* table = qobject_cast<QTextTable*>(frame);
      if (!table)
        continue;
      for (int row = 0; row < table->rows(); ++row)
      {
        for (int column = 0; column < table->columns(); ++column)
        {
          // The cell's text is escaped before the tab and \P are added, so the separators
          // themselves never pass through EscapeText.
          text += VyPasteText::EscapeText(table->cellAt(row, column).firstCursorPosition().block().text());
          if (column + 1 < table->columns())
            text += QLatin1Char('\t');
        }
        text += paragraph;
      }
    }
    else if (!it.currentBlock().text().isEmpty())
    {
      text += VyPasteText::EscapeText(it.currentBlock().text()) + paragraph;
    }
  }
}

void CVyCommandPasteSpecial::createMText(const QString& text, const OdGePoint3d& location, CVyDatabase* database,
                                         OdSmartPtr<OdDbEntity>& note)
{
  note = VyPasteNote::Make(database, text, location, false);
  if (!note)
  {
    GetVySystemServices()->Print(CVyString(tr("Text cannot be pasted as a note in this build.")));
    return;
  }
  OdDbBlockTableRecordPtr space = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(note.get());
}

bool CVyCommandPasteSpecial::fillList(const QMimeData* data, CVyDlgPasteSpecial* dialog)
{
  if (!data)
    return false;
  bool added = false;
  // hasText can also be true for copied files, so URLs are excluded here and handled below, and
  // Text is listed at most once. The dialog makes its first row current, so Text is preselected
  // whenever it is offered.
  if (data->hasText() && !data->hasUrls())
  {
    dialog->addToList(tr("Text"), kText);
    added = true;
    const QString html = data->html();
    if (!html.isEmpty() && htmlIsTable(html))
      dialog->addToList(tr("Text as Table"), kTextAsTable);
  }
  if (data->hasUrls())
  {
    dialog->addToList(tr("Text"), kText);
    added = true;
  }
  if (!CVyCommandPasteclip::GetACADMimeType(data).isEmpty())
  {
    dialog->addToList(tr("Drawing Entities"), kDrawingEntities);
    added = true;
  }
  return added;
}

int CVyCommandPasteSpecial::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context) || !GetActiveVyView(context))
    return kVyError;
  // Read before the dialog: the clipboard may change while it is open.
  const std::unique_ptr<QMimeData> data = VyClipboardSnapshot::Take();
  CVyDlgPasteSpecial dialog;
  if (!fillList(data.get(), &dialog))
    return kVyNormal;
  if (g_runner(&dialog) != QDialog::Accepted)
    return kVyNormal;
  switch (dialog.getFormat())
  {
  case kDrawingEntities:
    return runPaste(context, data.get());
  case kText:
    return PasteText(context, data.get());
  case kTextAsTable:
    return PasteTable(context, data.get());
  // The dialog's code for no current entry, -5001, ends here.
  default:
    return kVyNormal;
  }
}

int CVyCommandPasteSpecial::PasteText(CVyCommandContext* context, const QMimeData* data)
{
  CVyUserIO* io = GetVyUserIO(context);
  QString text;
  if (data->hasText() && !data->hasUrls())
  {
    const QString html = data->html();
    // Text without HTML goes to PASTE, whose own order of choices and prompts then applies.
    if (html.isEmpty())
      return runPaste(context, data);
    textFromHTML(html, text);
  }
  else if (data->hasUrls())
  {
    const QList<QUrl> urls = data->urls();
    // Decoding makes the names readable: /a/my%20plan.dwg becomes my plan.dwg. Of 40 copied files
    // the first 32 are listed.
    for (int i = 0; i < urls.size() && i < kMostFileNames; ++i)
      text += VyPasteText::EscapeText(QFileInfo(urls.at(i).path(QUrl::FullyDecoded)).fileName()) + QStringLiteral("\\P");
  }
  else
  {
    return kVyNormal;
  }
  OdGePoint3d position;
  // Asked before the note is made, so a cancelled prompt leaves the drawing unchanged.
  const int result = askPosition(io, position);
  if (result != kVyNormal)
    return result;
  OdSmartPtr<OdDbEntity> note;
  createMText(text, position, GetActiveVyDatabase(context), note);
  return kVyNormal;
}

int CVyCommandPasteSpecial::PasteTable(CVyCommandContext*, const QMimeData* data)
{
  auto print = [](const QString& message) { GetVySystemServices()->Print(CVyString(message)); };
  if (!data->hasText())
  {
    print(tr("No text data in clipboard"));
    return kVyNormal;
  }
  const QString html = data->html();
  if (html.isEmpty())
  {
    print(tr("No table structure found in clipboard."));
    return kVyNormal;
  }
  CVyTableUtils::Cells cells;
  int rows = -1;
  int columns = -1;
  if (!CVyTableUtils::tableFromXMLSpreadSheet(data, cells, rows, columns))
  {
    // A failed spreadsheet read may leave partial cells or counts, so both are reset before the
    // HTML is tried. Counts still at -1 fail the check below and show in its message.
    rows = columns = -1;
    cells.clear();
    CVyTableUtils::tableFromHTML(html, cells, rows, columns);
  }
  if (columns < 1 || rows < 1)
  {
    print(tr("Invalid table dimensions. rows(%1) cols(%2)").arg(rows).arg(columns));
    return kVyNormal;
  }
  print(tr("Tables cannot be pasted in this build."));
  return kVyNormal;
}
