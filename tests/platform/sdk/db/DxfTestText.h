#pragma once
#include "OdDbDatabase.h"

#include <QFile>
#include <QString>

#include <sstream>
#include <string>

// Small drawings written inline in tests: one tag a line, "code value" (the value may be
// empty), turned into DXF text and read through a file as any drawing is.
namespace DxfTestText
{
inline std::string dxfText(const char* compact)
{
  std::istringstream in(compact);
  std::string line, out;
  while (std::getline(in, line))
  {
    if (line.empty())
      continue;
    const size_t space = line.find(' ');
    out += line.substr(0, space) + "\n" + (space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
  }
  return out;
}

inline void writeText(const QString& path, const std::string& text)
{
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text.data(), qint64(text.size()));
}

inline std::string readText(const QString& path)
{
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

// Reads the text as the file `path`; raises what readFile raises.
inline OdDbDatabasePtr readDrawing(const QString& path, const std::string& text)
{
  writeText(path, text);
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(path));
  return db;
}
} // namespace DxfTestText
