#pragma once
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbEntity;

// Block references that carry a picture note keep the id of the attached raster image in the
// fifth item of their "PICTURE_NOTE_ATTACHEMENT" extended data (the application name first).
namespace VyPictureNote
{
extern const wchar_t* const kApplication;
// The attached image of the entity, or null.
OdDbObjectId AttachedImage(const OdDbEntity* entity, OdDbDatabase* database);
}

// After a block reference with a picture note was copied and transformed by the matrix: the
// copy gets a copy of the image, transformed alike and placed in the target, and its note
// names that image. Entities without a note are left alone.
void updateXdataForPnote(OdDbEntity* copy, OdDbDatabase* database, const OdGePlane& plane, OdDbBlockTableRecord* target,
                         const OdGeMatrix3d& matrix);
