/*
 * Reads scales from a drawing's dictionary or from a text file into one list in memory, merges
 * other scales into it, and writes it to a drawing. The list is detached from its source:
 * UpdateScaleList changes memory alone, and a drawing sees the result after SaveScaleList. A
 * typical import reads a file, takes the scales of one unit system with GetScaleList, merges them
 * into the drawing's list and saves that.
 */
#include "CVyScaleList.h"

#include "CVyDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbScale.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyScaleList", text);
}

// The tolerance is relative to the larger value: 1000 and 1000.0000000001 differ by 1e-10, within
// the limit of 1e-9, and count as equal.
bool isUnit(double paper, double drawing)
{
  return std::abs(paper - drawing) <= 1e-12 * std::max(std::abs(paper), std::abs(drawing));
}

// One line of a scale-list file; false when it does not read.
bool readLine(const QString& line, CVyScale& scale)
{
  QStringList fields = line.split(QLatin1Char(';'));
  if (fields.size() < 4)
    return false;
  const QString kind = fields.takeFirst().trimmed().toLower();
  bool okPaper = false;
  bool okDrawing = false;
  // The kind comes off the front and the two numbers off the end, so the rest is the name:
  // "metric;A;B;1;50" leaves "A;B" with paper 1 and drawing 50.
  const double drawing = fields.takeLast().trimmed().toDouble(&okDrawing);
  const double paper = fields.takeLast().trimmed().toDouble(&okPaper);
  // A name may hold the separator itself.
  const QString name = fields.join(QLatin1Char(';')).trimmed();
  // The form !(x > 0) refuses NaN along with zero and negative numbers; infinity passes it and
  // needs the isfinite test.
  if ((kind != QLatin1String("metric") && kind != QLatin1String("imperial")) || name.isEmpty() || !okPaper ||
      !okDrawing || !(paper > 0) || !(drawing > 0) || !std::isfinite(paper) || !std::isfinite(drawing))
    return false;
  scale.name = CVyString(name);
  scale.paperUnits = paper;
  scale.drawingUnits = drawing;
  scale.unitScale = isUnit(paper, drawing);
  scale.type = kind == QLatin1String("imperial") ? CVyScaleList::kImperial : CVyScaleList::kMetric;
  return true;
}

// The units are left at their defaults of 1.0 each, which is what makes this a 1:1 scale.
CVyScale unitScale(int type)
{
  CVyScale scale;
  scale.name = CVyString(L"1:1");
  scale.unitScale = true;
  scale.type = type;
  return scale;
}
} // namespace

CVyScaleList::CVyScaleList(CVyDatabase* database, bool create, bool sorted)
{
  if (!database)
  {
    m_error = CVyString(tr("There is no drawing."));
    return;
  }
  // Without a dictionary the list stays empty and no error is set.
  const OdDbObjectId id = database->getScaleListDictionaryId(create);
  if (id.isNull())
    return;
  const int type = database->getMEASUREMENT() == 0 ? kImperial : kMetric;
  OdDbDictionaryPtr dictionary = id.safeOpenObject();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    OdDbScalePtr object = OdDbScale::cast(it->getObject().get());
    if (!object)
      continue;
    CVyScale scale;
    scale.name = object->scaleName();
    scale.paperUnits = object->paperUnits();
    scale.drawingUnits = object->drawingUnits();
    scale.unitScale = object->isUnitScale();
    scale.type = type;
    m_scales.push_back(scale);
  }
  // The key is paper over drawing, so 2:1 (2) comes before 1:1 (1) and 1:50 (0.02). The stable
  // sort keeps the dictionary order among equal ratios.
  if (sorted)
    std::stable_sort(m_scales.begin(), m_scales.end(), [](const CVyScale& a, const CVyScale& b) {
      return a.paperUnits / a.drawingUnits > b.paperUnits / b.drawingUnits;
    });
}

CVyScaleList::CVyScaleList(const CVyString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
  {
    m_error = CVyString(tr("Cannot read the scale list \"%1\".").arg(path.toQString()));
    return;
  }
  QTextStream in(&file);
  in.setCodec("UTF-8");
  // The scales are gathered apart and moved into the list after the last line, so a bad line
  // leaves the list empty.
  std::vector<CVyScale> scales;
  // Blank and comment lines are counted too, so that the number in the message is the line's place
  // in the file.
  for (int number = 1; !in.atEnd(); ++number)
  {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    CVyScale scale;
    if (!readLine(line, scale))
    {
      m_error = CVyString(tr("Line %1 of the scale list \"%2\" is no scale.").arg(number).arg(path.toQString()));
      return;
    }
    scales.push_back(scale);
  }
  m_scales = std::move(scales);
}

std::vector<CVyScale> CVyScaleList::GetScaleList(int type) const
{
  std::vector<CVyScale> result;
  std::copy_if(m_scales.begin(), m_scales.end(), std::back_inserter(result),
               [type](const CVyScale& s) { return s.type == type; });
  return result;
}

void CVyScaleList::UpdateScaleList(const std::vector<CVyScale>& scales, int type, bool replace, bool keepUnitScale)
{
  if (replace)
    m_scales.clear();
  for (const CVyScale& scale : scales)
  {
    if (scale.type != type)
      continue;
    // The search includes scales added earlier in this loop, so of two given scales with the same
    // name the later one wins, in the earlier one's place.
    auto same = std::find_if(m_scales.begin(), m_scales.end(),
                             [&](const CVyScale& s) { return s.name.EqualsNoCase(scale.name); });
    if (same == m_scales.end())
      m_scales.push_back(scale);
    else
      *same = scale;
  }
  // The test goes by the flag, not by the name: a 1:1 scale under another name is enough.
  if (keepUnitScale && std::none_of(m_scales.begin(), m_scales.end(), [](const CVyScale& s) { return s.unitScale; }))
    m_scales.insert(m_scales.begin(), unitScale(type));
}

bool CVyScaleList::SaveScaleList(CVyDatabase* database) const
{
  if (!database)
    return false;
  OdDbDictionaryPtr dictionary = database->getScaleListDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  // The ids are collected first because removing entries would disturb a running iterator.
  std::vector<OdDbObjectId> old;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    old.push_back(it->objectId());
  for (const OdDbObjectId& id : old)
  {
    // Removing only takes the entry out of the dictionary; the scale object itself has to be
    // erased as well.
    dictionary->remove(id);
    if (OdDbObjectPtr object = id.openObject(OdDb::kForWrite))
      object->erase();
  }
  // Numbering can start at A0 because the dictionary has just been emptied.
  int number = 0;
  for (const CVyScale& scale : m_scales)
  {
    OdDbScalePtr object = OdDbScale::createObject();
    object->setScaleName(scale.name);
    object->setPaperUnits(scale.paperUnits);
    object->setDrawingUnits(scale.drawingUnits);
    object->setIsUnitScale(scale.unitScale);
    // Entries are named by position; the scale's own name is in the object.
    dictionary->setAt(OdString(QStringLiteral("A%1").arg(number++)), object.get());
  }
  return true;
}
