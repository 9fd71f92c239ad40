/*
 * Reads and writes a sheet's layout on top of its plot settings. Name, flags, tab order and block
 * are fields; the other items stay as tags in m_layout and are written back between them. Reading
 * takes one of two ways, by subclass markers or, for a filer without them, by counting items, and
 * both use takeLayoutItem to sort fields from tags.
 */
#include "OdDbLayout.h"
#include "OdDbFiler.h"
#include "OdDbBlockTable.h"
#include "OdDbTagCopy.h"
#include "OdDbViewport.h"
#include "OdResBuf.h"

#include <functional>

VYRX_DEFINE_MEMBERS2(OdDbLayout, OdDbPlotSettings, L"LAYOUT", L"");

namespace
{
void copyTags(const OdDbTagBuffer& from, OdDbDxfFiler* f)
{
  odDbWriteTags(from, f);
}

void readTags(OdDbDxfFiler* f, OdDbTagBuffer& into, std::function<bool(int)> take)
{
  odDbReadTags(f, into, take);
}
} // namespace

OdDbLayout::OdDbLayout()
{
  // A new layout gets its default items as tags, the same form a read leaves them in, so
  // dxfOutFields needs no special case for it.
  OdDbMemoryFiler l(m_layout, nullptr);
  const double pts[][3] = {{0, 0, 0}, {420, 297, 0}, {0, 0, 0}};
  l.wrDouble(10, pts[0][0]); l.wrDouble(20, pts[0][1]);
  l.wrDouble(11, pts[1][0]); l.wrDouble(21, pts[1][1]);
  l.wrDouble(12, 0); l.wrDouble(22, 0); l.wrDouble(32, 0);
  // The extents start with the minimum above the maximum, the usual form of an empty box.
  l.wrDouble(14, 1e20); l.wrDouble(24, 1e20); l.wrDouble(34, 1e20);
  l.wrDouble(15, -1e20); l.wrDouble(25, -1e20); l.wrDouble(35, -1e20);
  l.wrDouble(146, 0);
  l.wrDouble(13, 0); l.wrDouble(23, 0); l.wrDouble(33, 0);
  l.wrDouble(16, 1); l.wrDouble(26, 0); l.wrDouble(36, 0);
  l.wrDouble(17, 0); l.wrDouble(27, 1); l.wrDouble(37, 0);
  l.wrInt(76, 1);
}

OdString OdDbLayout::getLayoutName() const { assertReadEnabled(); return m_name; }
void OdDbLayout::setLayoutName(const OdString& n) { assertWriteEnabled(); m_name = n; }
int OdDbLayout::getTabOrder() const { assertReadEnabled(); return m_tabOrder; }
void OdDbLayout::setTabOrder(int o) { assertWriteEnabled(); m_tabOrder = OdInt16(o); }
OdDbObjectId OdDbLayout::getBlockTableRecordId() const { assertReadEnabled(); return m_block; }
void OdDbLayout::setBlockTableRecordId(OdDbObjectId id) { assertWriteEnabled(); m_block = id; }

void OdDbLayout::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbPlotSettings::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbLayout");
  f->wrString(1, m_name);
  f->wrInt16(70, m_flags);
  f->wrInt16(71, m_tabOrder);
  copyTags(m_layout, f);
  f->wrObjectId(330, m_block);
}

OdResult OdDbLayout::dxfInFields(OdDbDxfFiler* f)
{
  // The plot settings' own reader is not called here, because the form without markers has to be
  // ruled out before readPlotSettings looks for its part.
  OdDbObject::dxfInFields(f);
  // Only a filer without markers gives items for a marker of no name.
  if (f->atSubclassData(L""))
    return readUnmarked(f);
  readPlotSettings(f);
  if (!f->atSubclassData(L"AcDbLayout"))
    return eOk;
  readTags(f, m_layout, [&](int code) { return takeLayoutItem(f, code); });
  return eOk;
}

// True means the item went into a field; false leaves it unread, for the caller to keep as a tag.
bool OdDbLayout::takeLayoutItem(OdDbDxfFiler* f, int code)
{
  switch (code)
  {
  case 1: m_name = f->rdString(); return true;
  case 70: m_flags = f->rdInt16(); return true;
  case 71: m_tabOrder = f->rdInt16(); return true;
  case 330: m_block = f->rdObjectId(); return true;
  default: return false;
  }
}

// Without markers the items run from the object's handle and owner, which the reader has
// taken, through the plot settings to the layout, whose part starts at its name: the last
// code 1 (the plot settings may carry one of their own before it).
OdResult OdDbLayout::readUnmarked(OdDbDxfFiler* f)
{
  // The first pass only finds positions. For codes 5, 102 {, 330, 102 }, 330, 1, 40, 1, 70 it
  // gives dataFrom 5 and nameAt 7: items 5 and 6 are plot settings, 7 and 8 the layout.
  int item = 0, dataFrom = 0, nameAt = -1;
  bool inHead = true, inGroup = false;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (inHead && (inGroup || code == 5 || code == 105 || code == 330 || code == 102))
    {
      if (code == 102)
        inGroup = !inGroup && f->rdString().left(1) == L"{";
      dataFrom = item + 1;
    }
    else
    {
      // The head ends for good here, so a later 330 is read as the layout's block and not as an
      // owner.
      inHead = false;
      if (code == 1)
        nameAt = item;
    }
    ++item;
  }
  // With no name at all, everything after the head goes to the plot settings.
  if (nameAt < 0)
    nameAt = item;
  // Asked again to start over at the first item, since the second pass compares positions counted
  // from zero.
  f->atSubclassData(L"");
  item = 0;
  m_layout.clear();
  OdDbMemoryFiler layout(m_layout, f->database());
  readTags(f, plotTags(), [&](int code) {
    const int at = item++;
    if (at < dataFrom)
      return true;
    if (at >= nameAt && !takeLayoutItem(f, code))
      odDbKeepTag(f, code, layout);
    // True from the name on keeps the layout's items out of the plot settings' tags.
    return at >= nameAt;
  });
  return eOk;
}

void OdDbLayout::getViewportArray(std::vector<OdDbObjectId>& viewports) const
{
  assertReadEnabled();
  // Cleared first, so a layout whose block cannot be opened gives an empty list.
  viewports.clear();
  OdDbObjectPtr object = m_block.openObject();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (!block)
    return;
  for (OdDbObjectId id : block->rawEntityIds())
    if (!id.isErased() && OdDbViewport::cast(id.openObject().get()).get())
      viewports.push_back(id);
}
