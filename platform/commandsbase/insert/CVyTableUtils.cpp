/*
 * Turns clipboard tables into rows of cell texts. The XML reader streams through the document and
 * gathers the first Table in a local list, so its outputs change only on success; its rows may
 * differ in length. The HTML reader lets QTextDocument parse the page and copies a grid in which
 * each row has the full column count; it resets its outputs first, so a page without a table
 * leaves them empty.
 */
#include "CVyTableUtils.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>

#include <algorithm>

namespace CVyTableUtils
{
const char* const kXmlSpreadsheetFormat = "XML Spreadsheet";

bool tableFromXMLSpreadSheet(const QMimeData* data, Cells& cells, int& rows, int& columns)
{
  if (!data || !data->hasFormat(QLatin1String(kXmlSpreadsheetFormat)))
    return false;
  QXmlStreamReader xml(data->data(QLatin1String(kXmlSpreadsheetFormat)));
  Cells read;
  bool inTable = false;
  bool sawTable = false;
  while (!xml.atEnd())
  {
    xml.readNext();
    const QStringRef name = xml.name();
    if (xml.isStartElement())
    {
      if (name == QLatin1String("Table") && !sawTable)
        inTable = sawTable = true;
      else if (inTable && name == QLatin1String("Row"))
        read.append(QVector<QString>());
      else if (inTable && name == QLatin1String("Cell") && !read.isEmpty())
      {
        // A cell may say where it stands; the cells it skips are empty.
        const int index = xml.attributes().value(QLatin1String("ss:Index")).toInt();
        // With one cell read and an index of 4, empty cells are added until the row holds three;
        // the append below then makes this cell the fourth. Without an index the value is 0 and
        // the cell simply follows the last.
        while (index > 0 && read.last().size() < index - 1)
          read.last().append(QString());
        read.last().append(QString());
      }
      else if (inTable && name == QLatin1String("Data") && !read.isEmpty() && !read.last().isEmpty())
        read.last().last() = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    else if (xml.isEndElement() && name == QLatin1String("Table"))
      inTable = false;
  }
  // The loop runs to the end of the document, so malformed XML after the table also makes the
  // whole read fail.
  if (xml.hasError() || !sawTable)
    return false;
  cells = read;
  rows = read.size();
  columns = 0;
  for (const QVector<QString>& row : read)
    columns = std::max(columns, row.size());
  return true;
}

void tableFromHTML(const QString& html, Cells& cells, int& rows, int& columns)
{
  QTextDocument document;
  document.setHtml(html);
  cells.clear();
  rows = columns = 0;
  for (QTextFrame* frame : document.rootFrame()->childFrames())
  {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table)
      continue;
    rows = table->rows();
    columns = table->columns();
    for (int r = 0; r < rows; ++r)
    {
      QVector<QString> row;
      for (int c = 0; c < columns; ++c)
        row.append(table->cellAt(r, c).firstCursorPosition().block().text());
      cells.append(row);
    }
    return;
  }
}
}  // namespace CVyTableUtils
