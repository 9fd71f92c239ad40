/*
 * Looks a sheet up by name in the drawing's layout dictionary and returns the id of the first
 * viewport in its list that passes a number test, or a null id.
 */
#include "CVyLayoutControl.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdDbViewport.h"

#include <vector>

OdDbObjectId CVyLayoutControl::FixEmptyLayout(const CVyString& name, OdDbDatabase* db, bool /*regen*/,
                                              CVyCommandContext* /*context*/)
{
  if (!db)
    return OdDbObjectId();
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  OdDbLayoutPtr layout = layouts ? OdDbLayout::cast(layouts->getAt(name).openObject().get()) : OdDbLayoutPtr();
  if (!layout || layout->modelType())
    return OdDbObjectId();
  std::vector<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  OdDbObjectId found;
  // Number 1 is the sheet's own viewport and is passed over; a viewport with another number, -1 as
  // well as 2, is taken.
  for (OdDbObjectId id : viewports)
    if (OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get()))
      if (viewport->number() != 1)
      {
        found = id;
        break;
      }
  return found;
}
