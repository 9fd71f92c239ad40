/*
 * Follows the link from a picture note to its raster image, which sits in the extended data as a
 * handle or an object id. AttachedImage only reads the link, while updateXdataForPnote clones the
 * image for a copied note and points the copy at the clone.
 */
#include "VyPictureNote.h"

#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbRasterImage.h"
#include "OdResBuf.h"

const wchar_t* const VyPictureNote::kApplication = L"PICTURE_NOTE_ATTACHEMENT";

namespace
{
// The fifth item of the note, or null.
OdResBuf* imageItem(const OdResBufPtr& note)
{
  // Four steps from the application name reach the fifth item; a shorter list ends in null.
  OdResBuf* item = note.get();
  for (int i = 0; item && i < 4; ++i)
    item = item->next().get();
  return item;
}

OdDbObjectId idOf(const OdResBuf* item, OdDbDatabase* database)
{
  if (!item)
    return OdDbObjectId();
  if (item->kind() == OdResBuf::kHandle)
    return database ? database->getOdDbObjectId(item->getHandle()) : OdDbObjectId();
  return item->getObjectId(database);
}
} // namespace

OdDbObjectId VyPictureNote::AttachedImage(const OdDbEntity* entity, OdDbDatabase* database)
{
  if (!entity)
    return OdDbObjectId();
  const OdDbObjectId id = idOf(imageItem(entity->xData(kApplication)), database);
  // An id that opens as something other than a raster image counts as no image.
  return OdDbRasterImage::cast(id.openObject().get()) ? id : OdDbObjectId();
}

void updateXdataForPnote(OdDbEntity* copy, OdDbDatabase* database, const OdGePlane&, OdDbBlockTableRecord* target,
                         const OdGeMatrix3d& matrix)
{
  if (!copy || !target)
    return;
  OdResBufPtr note = copy->xData(VyPictureNote::kApplication);
  OdResBuf* item = imageItem(note);
  OdSmartPtr<OdDbRasterImage> image = OdDbRasterImage::cast(idOf(item, database).openObject().get());
  if (!image)
    return;
  OdSmartPtr<OdDbRasterImage> imageCopy = OdDbRasterImage::cast(image->clone().get());
  // If the clone cannot be transformed, the note is left unchanged.
  if (!imageCopy || imageCopy->transformBy(matrix) != eOk)
    return;
  // The clone has to be in the database first, because its handle and id are written into the note
  // next.
  const OdDbObjectId copyId = target->appendOdDbEntity(imageCopy.get());
  if (item->kind() == OdResBuf::kHandle)
    item->setHandle(copyId.getHandle());
  else
    item->setObjectId(copyId);
  copy->setXData(note.get());
}
