/*
 * Turns marked-up messages into plain text or HTML. Both conversions split the message at its
 * first table, convert the text before it, lay the table out in padded columns, and call
 * themselves on what follows, so that several tables are handled in turn. Italic tags inside cells
 * are dropped before the widths are measured, so they do not upset the alignment.
 */
#include "CVyCommandLineMarkup.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace
{
const QString kTableStart = QStringLiteral("<table border=\"1\">");

bool hasItalics(const QString& message)
{
  return message.contains(QLatin1String("<i>")) || message.contains(QLatin1String("</i>"));
}

QString withoutItalics(QString text)
{
  return text.remove(QLatin1String("<i>")).remove(QLatin1String("</i>"));
}

// The cells of each row of a table, without their tags.
QVector<QStringList> tableRows(const QString& table)
{
  QVector<QStringList> rows;
  // The lazy match stops at the nearest closing tag, so neighbouring rows stay apart, and a row
  // may span several lines.
  static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(QStringLiteral("<t[hd]>(.*?)</t[hd]>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  for (auto r = row.globalMatch(table); r.hasNext();)
  {
    QStringList cells;
    const QString content = r.next().captured(1);
    for (auto c = cell.globalMatch(content); c.hasNext();)
      cells << withoutItalics(c.next().captured(1));
    rows << cells;
  }
  return rows;
}

QString alignedTable(const QString& table)
{
  const QVector<QStringList> rows = tableRows(table);
  QVector<int> widths;
  for (const QStringList& cells : rows)
    for (int i = 0; i < cells.size(); ++i)
    {
      // Rows may differ in length; the index rises by one, so a single new entry is enough.
      if (widths.size() <= i)
        widths << 0;
      widths[i] = qMax(widths[i], cells[i].size());
    }
  QStringList lines;
  for (const QStringList& cells : rows)
  {
    QString line;
    // Each cell but the row's last is padded to its column's widest plus two: cells "A" and "Long"
    // in one column both take 6 characters.
    for (int i = 0; i < cells.size(); ++i)
      line += i + 1 < cells.size() ? cells[i].leftJustified(widths[i] + 2) : cells[i];
    lines << line;
  }
  return lines.join('\n');
}

// The message in three pieces: before the table, the table, after it.
bool splitTable(const QString& message, QString& before, QString& table, QString& after)
{
  const int start = message.indexOf(kTableStart);
  if (start < 0)
    return false;
  const int end = message.indexOf(QLatin1String("</table>"), start);
  // A table without a closing tag runs to the end of the message; otherwise the 8 characters of
  // that tag are included. The rest is shorter than the message, so the recursion ends.
  const int stop = end < 0 ? message.size() : end + 8;
  before = message.left(start);
  table = message.mid(start, stop - start);
  after = message.mid(stop);
  return true;
}
} // namespace

bool CVyCommandLineMarkup::HasMarkup(const QString& message)
{
  return hasItalics(message) || message.contains(kTableStart);
}

QString CVyCommandLineMarkup::ToPlainText(const QString& message)
{
  QString before, table, after;
  if (!splitTable(message, before, table, after))
    return withoutItalics(message);
  return withoutItalics(before) + alignedTable(table) + ToPlainText(after);
}

QString CVyCommandLineMarkup::ToHtml(const QString& message)
{
  // Everything is escaped first and only the italic tags are restored, so other angle brackets
  // show as typed text.
  const auto inline_ = [](const QString& text) {
    return text.toHtmlEscaped()
      .replace(QLatin1String("&lt;i&gt;"), QLatin1String("<i>"))
      .replace(QLatin1String("&lt;/i&gt;"), QLatin1String("</i>"))
      .replace('\n', QLatin1String("<br>"));
  };
  QString before, table, after;
  if (!splitTable(message, before, table, after))
    return inline_(message);
  return inline_(before) + QStringLiteral("<pre>") + alignedTable(table).toHtmlEscaped() +
         QStringLiteral("</pre>") + ToHtml(after);
}
