/*
 * Finds pattern names in two resource files, one for each measurement. RetrievePredefined reads
 * the file anew at each call and records what it found in m_names; PredefinedNames only returns
 * that record. Both go through slot, which treats every measurement other than 1 as 0.
 */
#include "CVyHatchPatternManager.h"

#include <QFile>
#include <QTextStream>

namespace
{
int slot(int measurement)
{
  return measurement == 1 ? 1 : 0;
}

// The names of the headers ("*NAME, description") of a pattern file.
QStringList namesInFile(const QString& path)
{
  QStringList names;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return names;
  QTextStream in(&file);
  in.setCodec("UTF-8");
  while (!in.atEnd())
  {
    const QString line = in.readLine().trimmed();
    if (!line.startsWith('*'))
      continue;
    // "*BRICK, Brick wall" gives "BRICK"; a header without a name is skipped.
    const QString name = line.mid(1).section(',', 0, 0).trimmed();
    if (!name.isEmpty())
      names << name;
  }
  return names;
}
} // namespace

QString CVyHatchPatternManager::PatternFile(int measurement)
{
  return slot(measurement) == 1 ? QStringLiteral(":/kernel/patterns/vycadiso.pat")
                                : QStringLiteral(":/kernel/patterns/vycad.pat");
}

QStringList CVyHatchPatternManager::PredefinedNames(int measurement) const
{
  return m_names[slot(measurement)];
}

bool CVyHatchPatternManager::RetrievePredefined(const QString& name, int measurement)
{
  const QStringList inFile = namesInFile(PatternFile(measurement));
  QStringList& known = m_names[slot(measurement)];
  if (name == QLatin1String("*"))
  {
    // This replaces the record, so a file that cannot be read empties it.
    known = inFile;
    return !inFile.isEmpty();
  }
  for (const QString& n : inFile)
    if (n.compare(name, Qt::CaseInsensitive) == 0)
    {
      // The file's spelling is stored, so asking for "brick" and then "BRICK" leaves one entry.
      if (!known.contains(n))
        known << n;
      return true;
    }
  return false;
}
