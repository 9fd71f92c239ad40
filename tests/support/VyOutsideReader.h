#pragma once
// The outside reader: the shared folder's DXF checker, an independent program's verdict on a
// file we wrote. Where the shared folder or the checker's Python library is missing, the check
// is left out with one line on the error output saying why, and files count as taken.
#include <QString>

// The shared folder the build was told of, or empty when it is not there.
QString VySharedDir();

// True where the checker can run.
bool VyOutsideReaderAvailable();

// Empty when the outside reader takes the file (or cannot run), otherwise what it said.
QString VyOutsideReaderVerdict(const QString& path);

// What a few lines of Python print about the file as the outside reader loads it: the lines
// see the document as `doc` (ezdxf). Null when the reader cannot run; "failed: ..." when the
// file does not load or the lines fail.
QString VyOutsideReaderQuery(const QString& path, const QString& lines);
