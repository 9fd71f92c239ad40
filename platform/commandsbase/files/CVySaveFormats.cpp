/*
 * Copies the rows of a fixed format table that fit the asked file type into the object, in table
 * order. An index counts within that copy, so the same number can mean another format in an object
 * made for another file type. The default setting or a typed suffix yields an index, which At and
 * GetFileData turn into the format's values.
 */
#include "CVySaveFormats.h"

#include "CVyApplicationServices.h"
#include "CVyFileData.h"
#include "CVySystemServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace
{
// The order matters: it sets the option indexes, and with no preference the suffix "dxf" gets the
// first such row, DXF 2018.
const CVySaveFormats::Format kFormats[] = {
  {QT_TRANSLATE_NOOP("CVySaveFormats", "DXF 2018 (*.dxf)"), L"dxf", CVyFileData::kDxf, OdDb::kDHL_1032},
  {QT_TRANSLATE_NOOP("CVySaveFormats", "DXF 2013 (*.dxf)"), L"dxf", CVyFileData::kDxf, OdDb::kDHL_1027},
  {QT_TRANSLATE_NOOP("CVySaveFormats", "DXF 2010 (*.dxf)"), L"dxf", CVyFileData::kDxf, OdDb::kDHL_1024},
  {QT_TRANSLATE_NOOP("CVySaveFormats", "Drawing 2018 (*.dwg)"), L"dwg", CVyFileData::kDrawing, OdDb::kDHL_1032},
  {QT_TRANSLATE_NOOP("CVySaveFormats", "Drawing template (*.dwt)"), L"dwt", CVyFileData::kTemplate, OdDb::kDHL_1032},
};
} // namespace

CVySaveFormats::CVySaveFormats(int, int fileType)
{
  for (const Format& f : kFormats)
    if (fileType < 0 || f.fileType == fileType)
      m_formats.push_back(f);
}

const CVySaveFormats::Format& CVySaveFormats::At(int index) const
{
  if (index < 0 || index >= Count())
    index = 0;
  return m_formats[static_cast<size_t>(index)];
}

void CVySaveFormats::GetFileData(int index, CVyFileData* data) const
{
  if (!data)
    return;
  data->SetFileType(At(index).fileType);
  data->SetDwgVersion(At(index).version);
}

int CVySaveFormats::DefaultIndex() const
{
  const int index = GetVySystemServices()->GetApplicationServices()->GetInt(L"SAVEFILTERINDEX");
  // The setting is measured against this object's formats: with only the three DXF rows, a 3 falls
  // back to 0.
  return index < Count() ? index : 0;
}

int CVySaveFormats::IndexOf(int fileType, OdDb::DwgVersion version) const
{
  for (int i = 0; i < Count(); ++i)
    if (m_formats[size_t(i)].fileType == fileType && m_formats[size_t(i)].version == version)
      return i;
  return -1;
}

int CVySaveFormats::IndexOfName(const CVyString& name, int preferred) const
{
  const QString suffix = QFileInfo(name.toQString()).suffix();
  if (suffix.isEmpty())
    return -1;
  auto matches = [&](int i) { return suffix.compare(QString::fromWCharArray(At(i).extension), Qt::CaseInsensitive) == 0; };
  // Trying the preferred format first keeps a chosen version: with all formats offered, "a.dxf"
  // and preferred 2 stay DXF 2010 instead of going back to index 0.
  if (preferred >= 0 && preferred < Count() && matches(preferred))
    return preferred;
  for (int i = 0; i < Count(); ++i)
    if (matches(i))
      return i;
  return -1;
}

CVyString CVySaveFormats::Filter() const
{
  QStringList filters;
  for (const Format& f : m_formats)
    filters << QCoreApplication::translate("CVySaveFormats", f.description);
  return CVyString(filters.join(QStringLiteral(";;")));
}
