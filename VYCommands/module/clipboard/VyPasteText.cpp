/*
 * Builds note markup from clipboard data and shortens it. NoteContents prefers a note's own
 * format, whose markup passes unescaped, and falls back to escaped plain text; both ways end in
 * paragraphs(). Truncate counts the characters of finished markup, so it belongs after them.
 */
#include "VyPasteText.h"

#include <QMimeData>

namespace VyPasteText
{
const char* const kNoteFormat = "NOTE_CLIPBOARD_DATA";

namespace
{
// Must run after escaping, or the backslash of the inserted \P would be doubled; "a\r\nb" becomes
// "a\Pb".
QString paragraphs(QString text)
{
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QStringLiteral("\\P"));
  return text;
}
}  // namespace

QString EscapeText(const QString& text)
{
  QString escaped;
  escaped.reserve(text.size());
  for (QChar c : text)
  {
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
      escaped += QLatin1Char('\\');
    escaped += c;
  }
  return paragraphs(escaped);
}

QString NoteContents(const QMimeData* data)
{
  if (!data || !data->hasText())
    return QString();
  if (data->hasFormat(QLatin1String(kNoteFormat)))
  {
    QByteArray bytes = data->data(QLatin1String(kNoteFormat));
    const int end = bytes.indexOf('\0');
    if (end >= 0)
      bytes.truncate(end);
    return paragraphs(QString::fromUtf8(bytes));
  }
  return EscapeText(data->text());
}

bool Truncate(QString& contents, int limit)
{
  if (contents.size() <= limit)
    return false;
  int cut = 0;
  while (cut < contents.size())
  {
    // A backslash and the character after it count as one unit: "ab\P" with limit 3 is cut to
    // "ab".
    const int length = contents.at(cut) == QLatin1Char('\\') && cut + 1 < contents.size() ? 2 : 1;
    if (cut + length > limit)
      break;
    cut += length;
  }
  contents.truncate(cut);
  return true;
}
}  // namespace VyPasteText
