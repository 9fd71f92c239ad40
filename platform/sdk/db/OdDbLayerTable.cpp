/*
 * Holds a layer's own settings, moves them through DXF filers, and answers what the layer looks
 * like in one viewport. The viewport getters and setters go through overrideOf and setOverride to
 * the store in the layer's extension dictionary, and the getters fall back on the layer's own
 * value when nothing is found there. Reading and writing differ by filer: a file carries
 * transparency and description as extended data, while other filers carry them as plain groups.
 * After a file read, takeFileXData has to run, or those two fields keep the values they had
 * before.
 */
#include "OdDbLayerTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayerViewportOverrides.h"
#include "OdDbFiler.h"
#include "OdDbObjectExtras.h"
#include "OdResBuf.h"

VYDB_DEFINE_TABLE(OdDbLayerTable, OdDbLayerTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbLayerTableRecord, OdDbSymbolTableRecord, L"LAYER", L"");

const wchar_t* const OdDbLayerTableRecord::kTransparencyApp = L"AcCmTransparency";
const wchar_t* const OdDbLayerTableRecord::kDescriptionApp = L"AcAecLayerStandard";

namespace
{
// Bits of m_flags, which goes out and comes in whole as group 70. The setters change just their
// own bit, so bits not named here survive a read and a write.
enum
{
  kFrozen = 1,
  kFrozenInNewViewports = 2,
  kLocked = 4
};

typedef OdDbLayerViewportOverrides Ovr;

// The override of the viewport, or null; told through isOverride.
OdResBufPtr overrideOf(const OdDbLayerTableRecord* layer, Ovr::Kind kind, OdDbObjectId viewport, bool* isOverride)
{
  // A null viewport finds nothing, so the caller gets the layer's own value and isOverride becomes
  // false.
  OdResBufPtr value = Ovr::get(layer, kind, viewport);
  if (isOverride)
    *isOverride = value.get() != nullptr;
  return value;
}

void setOverride(OdDbLayerTableRecord* layer, Ovr::Kind kind, OdDbObjectId viewport, OdResBufPtr value)
{
  // The check comes before the test for a null viewport, so the layer must be open for write even
  // when the call then does nothing. A null viewport does not fall back on setting the layer's own
  // value.
  layer->assertWriteEnabled();
  if (!viewport.isNull())
    Ovr::set(layer, kind, viewport, value.get());
}
} // namespace

bool OdDbLayerTableRecord::VPDFLT() const { assertReadEnabled(); return m_flags & kFrozenInNewViewports; }
void OdDbLayerTableRecord::setVPDFLT(bool f)
{
  assertWriteEnabled();
  m_flags = OdInt16(f ? m_flags | kFrozenInNewViewports : m_flags & ~kFrozenInNewViewports);
}

OdCmColor OdDbLayerTableRecord::color(OdDbObjectId vp, bool* isOverride) const
{
  OdResBufPtr v = overrideOf(this, Ovr::kColor, vp, isOverride);
  if (!v)
    return color();
  OdCmColor c;
  // The raw value was stored as a signed 32-bit number, and the cast brings its bits back:
  // 0xC2FF0000 is held as -1023475712 and becomes 0xC2FF0000 again.
  c.setColor(OdUInt32(v->getInt64()));
  return c;
}
void OdDbLayerTableRecord::setColor(const OdCmColor& c, OdDbObjectId vp)
{
  setOverride(this, Ovr::kColor, vp, OdResBuf::newRb(420, OdInt32(c.color())));
}
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(OdDbObjectId vp, bool* isOverride) const
{
  OdResBufPtr v = overrideOf(this, Ovr::kLinetype, vp, isOverride);
  return v ? v->getObjectId() : linetypeObjectId();
}
void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId id, OdDbObjectId vp)
{
  OdResBufPtr v = OdResBuf::newRb(343);
  v->setObjectId(id);
  setOverride(this, Ovr::kLinetype, vp, v);
}
OdDb::LineWeight OdDbLayerTableRecord::lineWeight(OdDbObjectId vp, bool* isOverride) const
{
  OdResBufPtr v = overrideOf(this, Ovr::kLineWeight, vp, isOverride);
  // The stored number may come from a file, so it passes through validLineWeight before it is used
  // as an enum value.
  return v ? OdDb::validLineWeight(int(v->getInt64())) : lineWeight();
}
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight w, OdDbObjectId vp)
{
  setOverride(this, Ovr::kLineWeight, vp, OdResBuf::newRb(91, OdInt32(w)));
}
OdCmTransparency OdDbLayerTableRecord::transparency(OdDbObjectId vp, bool* isOverride) const
{
  OdResBufPtr v = overrideOf(this, Ovr::kTransparency, vp, isOverride);
  if (!v)
    return transparency();
  OdCmTransparency t;
  t.serializeIn(OdUInt32(v->getInt64()));
  return t;
}
void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& t, OdDbObjectId vp)
{
  setOverride(this, Ovr::kTransparency, vp, OdResBuf::newRb(440, OdInt32(t.serializeOut())));
}
OdString OdDbLayerTableRecord::plotStyleName(OdDbObjectId vp, bool* isOverride) const
{
  OdResBufPtr v = overrideOf(this, Ovr::kPlotStyle, vp, isOverride);
  return v ? v->getString() : plotStyleName();
}
void OdDbLayerTableRecord::setPlotStyleName(const OdString& name, OdDbObjectId vp)
{
  setOverride(this, Ovr::kPlotStyle, vp, OdResBuf::newRb(1, name));
}

OdCmColor OdDbLayerTableRecord::color() const { assertReadEnabled(); return m_color; }
void OdDbLayerTableRecord::setColor(const OdCmColor& c)
{
  assertWriteEnabled();
  // A layer has a colour of its own, never "by layer" or "by block".
  m_color = c;
  if (c.isByLayer() || c.isByBlock())
    m_color.setColorIndex(7);
}
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const { assertReadEnabled(); return m_linetype; }
void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId id) { assertWriteEnabled(); m_linetype = id; }
OdDb::LineWeight OdDbLayerTableRecord::lineWeight() const { assertReadEnabled(); return m_lineWeight; }
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight w) { assertWriteEnabled(); m_lineWeight = w; }
OdString OdDbLayerTableRecord::plotStyleName() const
{
  assertReadEnabled();
  // A file names the style by its entry in the print-style name dictionary.
  if (!m_plotStyleId.isNull())
  {
    // The entry does not know its own name here: the way goes up to its owner, which as a
    // dictionary gives the key it holds the entry under. If any step fails, or the key is empty,
    // the name in m_plotStyle is used.
    OdDbObjectPtr entry = m_plotStyleId.openObject();
    OdDbObjectPtr owner = entry ? entry->ownerId().openObject() : OdDbObjectPtr();
    OdDbDictionaryPtr names = OdDbDictionary::cast(owner.get());
    const OdString name = names ? names->nameAt(m_plotStyleId) : OdString();
    if (!name.isEmpty())
      return name;
  }
  return m_plotStyle;
}
void OdDbLayerTableRecord::setPlotStyleName(const OdString& n)
{
  assertWriteEnabled();
  m_plotStyle = n;
  // The entry must go, since plotStyleName prefers it and would otherwise go on giving the old
  // name.
  m_plotStyleId = OdDbObjectId();
}

OdDbObjectId OdDbLayerTableRecord::plotStyleEntry() const
{
  OdDbDatabase* db = database();
  OdDbObjectPtr dictionary = db ? db->getPlotStyleNameDictionaryId().openObject() : OdDbObjectPtr();
  OdDbDictionaryPtr names = OdDbDictionary::cast(dictionary.get());
  // The lookup starts from the name and not from m_plotStyleId, so a style set by name also finds
  // its entry. An erased entry counts as none, which keeps a file from pointing at it.
  const OdDbObjectId entry = names ? names->getAt(plotStyleName()) : OdDbObjectId();
  return entry.isNull() || entry.isErased() ? OdDbObjectId() : entry;
}
OdCmTransparency OdDbLayerTableRecord::transparency() const { assertReadEnabled(); return m_transparency; }
void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& t) { assertWriteEnabled(); m_transparency = t; }
// Off is no bit of m_flags: it travels as the sign of the colour index in group 62.
bool OdDbLayerTableRecord::isOff() const { assertReadEnabled(); return m_off; }
void OdDbLayerTableRecord::setIsOff(bool off) { assertWriteEnabled(); m_off = off; }
bool OdDbLayerTableRecord::isFrozen() const { assertReadEnabled(); return m_flags & kFrozen; }
void OdDbLayerTableRecord::setIsFrozen(bool f) { assertWriteEnabled(); m_flags = OdInt16(f ? m_flags | kFrozen : m_flags & ~kFrozen); }
bool OdDbLayerTableRecord::isLocked() const { assertReadEnabled(); return m_flags & kLocked; }
void OdDbLayerTableRecord::setIsLocked(bool l) { assertWriteEnabled(); m_flags = OdInt16(l ? m_flags | kLocked : m_flags & ~kLocked); }
bool OdDbLayerTableRecord::isPlottable() const { assertReadEnabled(); return m_plottable; }
void OdDbLayerTableRecord::setIsPlottable(bool p) { assertWriteEnabled(); m_plottable = p; }
bool OdDbLayerTableRecord::isHidden() const { assertReadEnabled(); return m_hidden; }
void OdDbLayerTableRecord::setIsHidden(bool h) { assertWriteEnabled(); m_hidden = h; }
OdDbObjectId OdDbLayerTableRecord::materialId() const { assertReadEnabled(); return m_material; }
void OdDbLayerTableRecord::setMaterialId(OdDbObjectId id) { assertWriteEnabled(); m_material = id; }
OdString OdDbLayerTableRecord::description() const { assertReadEnabled(); return m_description; }
void OdDbLayerTableRecord::setDescription(const OdString& t) { assertWriteEnabled(); m_description = t; }

void OdDbLayerTableRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbSymbolTableRecord::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbLayerTableRecord");
  f->wrString(2, m_name);
  f->wrInt16(70, m_flags);
  const int aci = m_color.isByColor() ? m_color.colorIndex() : m_color.colorIndex();
  // An off layer of colour 7 is written as -7; dxfInFields takes the sign as off and the rest as
  // the index.
  f->wrInt16(62, OdInt16(m_off ? -aci : aci));
  if (m_color.isByColor())
    f->wrInt32(420, OdInt32(m_color.color() & 0xFFFFFF));
  // A layer without a linetype is written with the database's continuous one; the field itself
  // stays null.
  f->wrNameOrId(6, m_linetype.isNull() && database() ? database()->getLinetypeContinuousId() : m_linetype);
  // Files leave out the default, true. Other filers write it each time, because they may be read
  // into a record whose flag is false at that moment.
  if (f->filerType() != OdDbDxfFiler::kFileFiler || !m_plottable)
    f->wrBool(290, m_plottable);
  f->wrInt16(370, OdInt16(m_lineWeight));
  // In a file group 390 is a reference to the dictionary entry, and it is left out when there is
  // none. For other filers the same code carries the name as a string, so the reader must tell the
  // two apart by filer type.
  if (f->filerType() == OdDbDxfFiler::kFileFiler && !plotStyleEntry().isNull())
    f->wrObjectId(390, plotStyleEntry());
  if (!m_material.isNull())
    f->wrObjectId(347, m_material);
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
  {
    f->wrString(390, plotStyleName());
    f->wrString(1000, m_description);
    f->wrInt32(440, OdInt32(m_transparency.serializeOut()));
    f->wrBool(281, m_hidden);
    return;
  }
  // Files carry the transparency and the description as extended data of these applications
  // (the writer registers them); the reader takes them back into the fields.
  if (!m_transparency.isByLayer())
  {
    f->wrString(1001, kTransparencyApp);
    f->wrInt32(1071, OdInt32(m_transparency.serializeOut()));
  }
  if (!m_description.isEmpty())
  {
    f->wrString(1001, kDescriptionApp);
    // This empty string holds the first place, because takeFileXData takes the description from
    // the second item after the application name.
    f->wrString(1000, OdString());
    f->wrString(1000, m_description);
  }
}

bool OdDbLayerTableRecord::needsFileApplications() const
{
  assertReadEnabled();
  // These are the conditions under which dxfOutFields writes its 1001 groups. Both places must
  // change together, or a file would name an application that was not registered for it.
  return !m_transparency.isByLayer() || !m_description.isEmpty();
}

void OdDbLayerTableRecord::takeFileXData()
{
  OdDbObjectExtras* ex = extras();
  if (!ex)
    return;
  // Entries of the two applications are erased even when they lack the expected item, in which
  // case the field keeps its value. Leaving them would keep a second copy that the setters do not
  // update. erase gives the next position, so only the entries that stay are stepped over by hand.
  for (auto it = ex->xdata.begin(); it != ex->xdata.end();)
  {
    const OdResBuf* first = it->second ? it->second->next().get() : nullptr;
    if (it->first.iCompare(kTransparencyApp) == 0)
    {
      if (first && first->restype() == 1071)
        m_transparency.serializeIn(OdUInt32(first->getInt64()));
    }
    else if (it->first.iCompare(kDescriptionApp) == 0)
    {
      const OdResBuf* second = first ? first->next().get() : nullptr;
      if (second && second->restype() == 1000)
        m_description = second->getString();
    }
    else
    {
      ++it;
      continue;
    }
    it = ex->xdata.erase(it);
  }
}

OdResult OdDbLayerTableRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbSymbolTableRecord::dxfInFields(f);
  // Without the marker the fields stay as they were, and this is no error.
  if (!f->atSubclassData(L"AcDbLayerTableRecord"))
    return eOk;
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  // Set by group 420, so that a 62 coming after it does not put its index over the true colour. In
  // the order dxfOutFields writes, 420 comes second and simply replaces the index.
  bool trueColor = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: readName(f); break;
    case 70: m_flags = f->rdInt16(); break;
    case 62:
    {
      const int aci = f->rdInt16();
      m_off = aci < 0;
      // -3 gives an off layer of colour 3; 0 and 300 both give 7.
      if (!trueColor)
        m_color.setColorIndex(OdUInt16(aci < 0 ? -aci : (aci == 0 || aci > 255 ? 7 : aci)));
      // Catches what the line above lets through: -256 becomes 256, which means by layer, and a
      // layer must have a colour of its own.
      if (m_color.colorIndex() == 0 || m_color.isByLayer())
        m_color.setColorIndex(7);
      break;
    }
    case 420:
    {
      // Only the low 24 bits count: 0x00FF8000 gives red 255, green 128, blue 0.
      const OdUInt32 rgb = OdUInt32(f->rdInt32());
      m_color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      trueColor = true;
      break;
    }
    case 6: m_linetype = f->rdNameOrId(database() ? database()->getLinetypeTableId() : OdDbObjectId()); break;
    case 290: m_plottable = f->rdBool(); break;
    case 370: m_lineWeight = OdDb::validLineWeight(f->rdInt16()); break;
    case 347: m_material = f->rdObjectId(); break;
    case 390:
      if (file)
        m_plotStyleId = f->rdObjectId();
      else
      {
        // The entry is cleared along with it, as in setPlotStyleName, so that the name just read
        // is the one given back.
        m_plotStyle = f->rdString();
        m_plotStyleId = OdDbObjectId();
      }
      break;
    // This group and the next two are taken only from filers that are not files, matching the part
    // of dxfOutFields that returns early.
    case 1000: if (!file) m_description = f->rdString(); break;
    case 440: if (!file) m_transparency.serializeIn(OdUInt32(f->rdInt32())); break;
    case 281: if (!file) m_hidden = f->rdBool(); break;
    default: break;
    }
  }
  return eOk;
}
