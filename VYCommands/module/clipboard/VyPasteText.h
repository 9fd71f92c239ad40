#pragma once
#include <QString>

class QMimeData;

// Clipboard text made into the contents of a note.
namespace VyPasteText
{
// The longest contents a pasted note takes.
const int kNoteLimit = 32000;
// The format a note puts on the clipboard: its contents as UTF-8, ended by NUL or the data.
extern const char* const kNoteFormat;

// The text of the clipboard data as note contents: a note's own contents from kNoteFormat
// (already in note markup), else the plain text with backslashes and braces escaped. Line
// feeds become paragraph breaks, carriage returns are dropped. Empty when there is no text.
QString NoteContents(const QMimeData* data);
// Plain text in note markup.
QString EscapeText(const QString& text);
// Cuts the contents to at most `limit` characters, never inside an escape sequence; true
// when something was cut.
bool Truncate(QString& contents, int limit = kNoteLimit);
}  // namespace VyPasteText
