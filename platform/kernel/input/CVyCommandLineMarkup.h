#pragma once
#include <QString>

// The simple markup that messages may carry for the command line: "<i>...</i>" for italics
// and an HTML table that opens with "<table border=\"1\">" (rows of <th> or <td> cells).
// Terminals and transcripts show it as plain text with the table's columns aligned; the
// window shows italics as such and the table in a fixed-width block.
class CVyCommandLineMarkup
{
public:
  static bool HasMarkup(const QString& message);
  static QString ToPlainText(const QString& message);
  // Rich text for the window's history; a message without markup comes back escaped.
  static QString ToHtml(const QString& message);
};
