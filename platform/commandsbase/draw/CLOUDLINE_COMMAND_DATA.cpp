/*
 * Fills the cloud settings from the active drawing and keeps the radius in an Xrecord of its named
 * objects dictionary. Layer and linetype are taken both as id and as name, so that the name can
 * still serve where the id does not. The reader and the writer share the key and the layout, one
 * real under group code 40, and must change together.
 */
#include "CLOUDLINE_COMMAND_DATA.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbXrecord.h"
#include "OdResBuf.h"

#include <cmath>

namespace
{
const wchar_t* const kRecordName = L"CLOUDSETTINGS";

OdString nameOf(OdDbObjectId id)
{
  // An id that does not open as a symbol table record gives an empty name.
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? record->getName() : OdString();
}
} // namespace

CLOUDLINE_COMMAND_DATA::CLOUDLINE_COMMAND_DATA()
{
  // Red lasts only when there is no drawing; otherwise the current colour replaces it below.
  lineColor.setRGB(255, 0, 0);
  CVyDocument* document = ACTIVE_DOCUMENT();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!database)
    return;
  // A failed read leaves radius untouched, so the default by units can be set here.
  if (!ReadStoredRadius(database, radius))
    radius = database->getMEASUREMENT() == 1 ? 10.0 : 0.5;
  layerId = database->getCLAYER();
  layer = CVyString(nameOf(layerId));
  lineTypeId = database->getCELTYPE();
  lineType = CVyString(nameOf(lineTypeId));
  lineWeight = database->getCELWEIGHT();
  lineColor = database->getCECOLOR();
}

bool CLOUDLINE_COMMAND_DATA::ReadStoredRadius(OdDbDatabase* database, double& radius)
{
  OdDbDictionaryPtr dictionary = database->getNamedObjectsDictionaryId().openObject();
  OdSmartPtr<OdDbXrecord> record =
    dictionary ? OdDbXrecord::cast(dictionary->getAt(kRecordName, OdDb::kForRead).get()) : OdSmartPtr<OdDbXrecord>();
  OdResBufPtr first = record ? record->rbChain() : OdResBufPtr();
  if (!first || first->restype() != 40)
    return false;
  // A radius of 0, below 0 or not a number would give the engine no arcs it can draw.
  const double value = first->getDouble();
  if (!std::isfinite(value) || value <= 0.0)
    return false;
  radius = value;
  return true;
}

void CLOUDLINE_COMMAND_DATA::WriteStoredRadius(OdDbDatabase* database, double radius)
{
  OdDbDictionaryPtr dictionary = database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // A fresh record is put under the key each time, so no earlier items remain after the radius.
  OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
  OdResBufPtr data = OdResBuf::newRb(40, radius);
  record->setFromRbChain(data.get());
  dictionary->setAt(kRecordName, record.get());
}
