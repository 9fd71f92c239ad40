#pragma once
#include <QString>
#include <QVector>

class QMimeData;

// Tables brought in from the clipboard: the cell texts of a spreadsheet's or a web page's table.
namespace CVyTableUtils
{
using Cells = QVector<QVector<QString>>;

// The clipboard format of spreadsheet data in XML.
extern const char* const kXmlSpreadsheetFormat;

// The first table of the data's XML spreadsheet: rows of cell texts and the counts (the
// widest row gives the columns). False when the data holds no such spreadsheet.
bool tableFromXMLSpreadSheet(const QMimeData* data, Cells& cells, int& rows, int& columns);
// The first table of the HTML; counts of 0 when it holds none.
void tableFromHTML(const QString& html, Cells& cells, int& rows, int& columns);
}  // namespace CVyTableUtils
