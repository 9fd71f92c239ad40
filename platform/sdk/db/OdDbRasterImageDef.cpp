/*
 * Keeps the path of an image file and the pixel size read from it, and finds or makes the
 * dictionary for such definitions. load() reads from activeFileName(), and its size and loaded
 * flag then travel with the DXF fields, so a definition can be read back without its image file
 * being opened.
 */
#include "OdDbRasterImageDef.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"
#include "OdGePoint2d.h"

#include <QFileInfo>
#include <QImageReader>

VYRX_DEFINE_MEMBERS2(OdDbRasterImageDef, OdDbObject, L"IMAGEDEF", L"");

namespace
{
const wchar_t* const kDictionaryName = L"ACAD_IMAGE_DICT";
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* database)
{
  OdDbDictionaryPtr nod = database->getNamedObjectsDictionaryId().safeOpenObject();
  return nod->getAt(kDictionaryName);
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* database)
{
  // An existing dictionary is returned as it is; the named objects dictionary is opened for
  // writing just when an entry must be added.
  const OdDbObjectId existing = imageDictionary(database);
  if (!existing.isNull())
    return existing;
  OdDbDictionaryPtr nod = database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  return nod->setAt(kDictionaryName, dictionary.get());
}

OdString OdDbRasterImageDef::sourceFileName() const
{
  assertReadEnabled();
  return m_source;
}

void OdDbRasterImageDef::setSourceFileName(const OdString& path)
{
  assertWriteEnabled();
  m_source = path;
}

OdString OdDbRasterImageDef::activeFileName() const
{
  assertReadEnabled();
  // Setting an empty active name therefore returns to the source name.
  return m_active.isEmpty() ? m_source : m_active;
}

void OdDbRasterImageDef::setActiveFileName(const OdString& path)
{
  assertWriteEnabled();
  m_active = path;
}

OdResult OdDbRasterImageDef::load(bool)
{
  assertWriteEnabled();
  const QString path = activeFileName().toQString();
  // A directory fails this test just as a missing file does.
  if (!QFileInfo(path).isFile())
    return eFileNotFound;
  QImageReader reader(path);
  // The reader tells the size without decoding the pixels. A format that cannot tell it gives an
  // invalid size, which is refused below.
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid() || size.isEmpty())
    return eInvalidInput;
  // Both fields are set after the last check, so a failed reload keeps the earlier size and flag.
  m_size = OdGeVector2d(size.width(), size.height());
  m_loaded = true;
  return eOk;
}

bool OdDbRasterImageDef::isLoaded() const
{
  assertReadEnabled();
  return m_loaded;
}

OdGeVector2d OdDbRasterImageDef::size() const
{
  assertReadEnabled();
  return m_size;
}

void OdDbRasterImageDef::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbRasterImageDef");
  f->wrInt32(90, 0);
  f->wrString(1, m_source);
  f->wrPoint2d(10, OdGePoint2d(m_size.x, m_size.y));
  f->wrPoint2d(11, OdGePoint2d(1.0, 1.0));
  f->wrInt16(280, m_loaded ? 1 : 0);
  f->wrInt16(281, 0);
  // The active name stays out of files, so a definition read from one written here falls back to
  // its source name.
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrString(3, m_active);
}

OdResult OdDbRasterImageDef::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbRasterImageDef"))
    return eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 1: m_source = f->rdString(); break;
    case 3: m_active = f->rdString(); break;
    case 10:
    {
      const OdGePoint2d p = f->rdPoint2d();
      m_size = OdGeVector2d(p.x, p.y);
      break;
    }
    case 280: m_loaded = f->rdBool(); break;
    default: break;
    }
  }
  return eOk;
}
