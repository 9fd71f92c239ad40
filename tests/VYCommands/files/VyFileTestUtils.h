#pragma once
#include "VyTestSession.h"

#include <QString>

class CVyDatabase;
class CVyDocument;

namespace VyFileTestUtils
{
// The result code of the last run of the command of that global name.
int LastResult(const wchar_t* globalName);
// A line from 0,0 to x,0 in the drawing, as typed: the drawing is modified afterwards.
void DrawLine(VyTestSession& session, double x = 10);
// The outside reader's verdict on a file we wrote: empty when it passes, "skip" without the
// reader, else what it said.
QString OutsideCheck(const QString& path);
QByteArray Contents(const QString& path);
// Opens the drawing in a new active document of the session.
CVyDocument* Open(VyTestSession& session, const QString& path);
} // namespace VyFileTestUtils
