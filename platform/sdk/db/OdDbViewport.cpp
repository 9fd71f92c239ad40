/*
 * Holds a sheet viewport as a few typed fields (centre, size, number, frozen layers) and a buffer
 * of the remaining items in the order they were read. dxfInFields() offers each item to
 * takeItem(), and what that declines is kept in m_items; dxfOutFields() weaves the fields back in
 * among the kept items. m_frozenAt links the two: it is a position in m_items, so it only makes
 * sense together with that buffer. The free function at the end picks the active viewport of the
 * current paper space block.
 */
#include "OdDbViewport.h"
#include "OdDbFiler.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbStub.h"
#include "OdGeExtents3d.h"
#include "OdGiWorldDraw.h"
#include "OdDbTagCopy.h"

#include <algorithm>

VYRX_DEFINE_MEMBERS2(OdDbViewport, OdDbEntity, L"VIEWPORT", L"");

namespace
{
// The null test has to come first, since stub() is dereferenced last. An id whose stub has no
// object counts as not live.
bool live(OdDbObjectId id)
{
  return !id.isNull() && !id.isErased() && id.stub()->object;
}
} // namespace

OdDbViewport::OdDbViewport() = default;

OdGePoint3d OdDbViewport::centerPoint() const { assertReadEnabled(); return m_center; }
void OdDbViewport::setCenterPoint(const OdGePoint3d& c) { assertWriteEnabled(); m_center = c; }
double OdDbViewport::width() const { assertReadEnabled(); return m_width; }
void OdDbViewport::setWidth(double w) { assertWriteEnabled(); m_width = w; }
double OdDbViewport::height() const { assertReadEnabled(); return m_height; }
void OdDbViewport::setHeight(double h) { assertWriteEnabled(); m_height = h; }
OdInt16 OdDbViewport::number() const { assertReadEnabled(); return m_number; }

void OdDbViewport::getFrozenLayerList(std::vector<OdDbObjectId>& layers) const
{
  assertReadEnabled();
  layers.clear();
  // A layer erased since it was frozen here is no longer named.
  for (OdDbObjectId id : m_frozen)
    if (live(id))
      layers.push_back(id);
}

bool OdDbViewport::isLayerFrozenInViewport(OdDbObjectId layer) const
{
  assertReadEnabled();
  // Compares ids only, so an erased layer still counts here although getFrozenLayerList() leaves
  // it out.
  return std::find(m_frozen.begin(), m_frozen.end(), layer) != m_frozen.end();
}

OdResult OdDbViewport::freezeLayersInViewport(const std::vector<OdDbObjectId>& layers)
{
  assertWriteEnabled();
  // Null ids and layers already frozen are passed over, so m_frozen gains no duplicates here and
  // one thaw is enough.
  for (OdDbObjectId id : layers)
    if (!id.isNull() && std::find(m_frozen.begin(), m_frozen.end(), id) == m_frozen.end())
      m_frozen.push_back(id);
  return eOk;
}

OdResult OdDbViewport::thawLayersInViewport(const std::vector<OdDbObjectId>& layers)
{
  assertWriteEnabled();
  for (OdDbObjectId id : layers)
    m_frozen.erase(std::remove(m_frozen.begin(), m_frozen.end(), id), m_frozen.end());
  return eOk;
}

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* wd) const
{
  const double w = m_width / 2.0, h = m_height / 2.0;
  const OdGePoint3d c = m_center;
  // The first corner is repeated to close the outline. A viewport 10 by 6 centred on (20, 10) runs
  // from (15, 7) to (25, 13).
  const OdGePoint3d frame[5] = {OdGePoint3d(c.x - w, c.y - h, c.z), OdGePoint3d(c.x + w, c.y - h, c.z),
                                OdGePoint3d(c.x + w, c.y + h, c.z), OdGePoint3d(c.x - w, c.y + h, c.z),
                                OdGePoint3d(c.x - w, c.y - h, c.z)};
  wd->geometry().polyline(5, frame, nullptr);
  return true;
}

OdResult OdDbViewport::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdGeVector3d half(m_width / 2.0, m_height / 2.0, 0.0);
  extents = OdGeExtents3d(m_center - half, m_center + half);
  return eOk;
}

void OdDbViewport::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbViewport");
  f->wrDouble(10, m_center.x);
  f->wrDouble(20, m_center.y);
  f->wrDouble(30, m_center.z);
  f->wrDouble(40, m_width);
  f->wrDouble(41, m_height);
  // With no recorded place, m_frozenAt is the largest size_t and the minimum puts the layers after
  // all kept items. With five kept items, the first a 68, and m_frozenAt 3, the order is item 0,
  // the number, items 1 and 2, the layers, items 3 and 4. The std::max below keeps the 68 from
  // being written twice when m_frozenAt is 0.
  const size_t at = std::min(m_frozenAt, m_items.tags.size());
  // The status (68) comes first among the kept items; the number follows it.
  size_t first = 0;
  if (!m_items.tags.empty() && m_items.tags[0].code == 68)
    odDbWriteTags(m_items, f, 0, first = 1);
  f->wrInt16(69, m_number);
  odDbWriteTags(m_items, f, first, std::max(first, at));
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  // A file gets the live layers only; other filers get the whole list, so that a state saved in
  // memory comes back complete.
  for (OdDbObjectId id : m_frozen)
    if (!file || live(id))
      f->wrObjectId(331, id);
  odDbWriteTags(m_items, f, std::max(first, at));
}

bool OdDbViewport::takeItem(OdDbDxfFiler* f, int code)
{
  switch (code)
  {
  case 10: m_center = f->rdPoint3d(); return true;
  case 40: m_width = f->rdDouble(); return true;
  case 41: m_height = f->rdDouble(); return true;
  case 69: m_number = OdInt16(f->rdInt()); return true;
  case 331:
    // Only the first layer sets the place: when three items were kept before it, m_frozenAt
    // becomes 3.
    if (m_frozen.empty())
      m_frozenAt = m_items.tags.size();
    m_frozen.push_back(f->rdObjectId());
    return true;
  default: return false;
  }
}

OdResult OdDbViewport::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbViewport"))
    return eOk;
  // Must be emptied before reading, because takeItem() appends and takes an empty list as the sign
  // of the first layer.
  m_frozen.clear();
  m_frozenAt = size_t(-1);
  odDbReadTags(f, m_items, [&](int code) { return takeItem(f, code); });
  return eOk;
}

OdDbObjectId odDbActiveSheetViewport(OdDbDatabase* db)
{
  if (!db)
    return OdDbObjectId();
  OdDbObjectPtr object = db->getPaperSpaceId().openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (!block)
    return OdDbObjectId();
  // Without CVPORT the number looked for is 0. A match ends the search at once; otherwise the
  // first viewport met is returned, so with CVPORT 3 and viewports numbered 1 and 2, in that
  // order, the result is the one numbered 1.
  const int wanted = db->hasSysVar(L"CVPORT") ? db->getSysVarInt(L"CVPORT") : 0;
  OdDbObjectId first;
  for (OdDbObjectId id : block->rawEntityIds())
  {
    OdDbViewportPtr viewport = id.isErased() ? OdDbViewportPtr() : OdDbViewport::cast(id.openObject().get());
    if (!viewport)
      continue;
    if (viewport->number() == wanted)
      return id;
    if (first.isNull())
      first = id;
  }
  return first;
}
