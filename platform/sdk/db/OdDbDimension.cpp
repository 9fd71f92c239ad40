/*
 * Turns a dimension's definition points and its style's sizes into lines, arrows and text, and
 * keeps them as entities in an anonymous block that the dimension refers to. Setters change the
 * fields, buildGeometry produces the parts, and recomputeDimBlock replaces the block's contents
 * with them, either straight after a grip edit or transform or when the object is closed. Drawing,
 * extents, snaps and intersections go through shownParts, which reads the block unless it is stale
 * and then builds the parts in memory. The block can only be made once the dimension is in a
 * database. The filing methods at the end carry the shared fields for the concrete dimension
 * types.
 */
#include "OdDbDimension.h"
#include "OdDbBlockTable.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbOtherTables.h"
#include "OdDbSolid.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>

VYRX_DEFINE_ABSTRACT(OdDbDimension, OdDbEntity);

OdGePoint3d OdDbDimension::textPosition() const { assertReadEnabled(); return shownTextPosition(); }
// Pins the text: from here on shownTextPosition gives this point and no longer the computed one,
// until useDefaultTextPosition is called.
void OdDbDimension::setTextPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  assertWriteEnabled();
  m_textPosition = p;
  m_userTextPosition = true;
  touched();
}
bool OdDbDimension::isUsingDefaultTextPosition() const { assertReadEnabled(); return !m_userTextPosition; }
void OdDbDimension::useDefaultTextPosition()
{
  assertWriteEnabled();
  // The stored point keeps its old value; shownTextPosition ignores it while this flag is off.
  m_userTextPosition = false;
  touched();
}
OdString OdDbDimension::dimensionText() const { assertReadEnabled(); return m_text; }
void OdDbDimension::setDimensionText(const OdString& t)
{
  assertWriteEnabled();
  m_text = t;
  touched();
}
double OdDbDimension::textRotation() const { assertReadEnabled(); return m_textRotation; }
void OdDbDimension::setTextRotation(double r)
{
  odDbCheckFinite(r);
  assertWriteEnabled();
  m_textRotation = r;
  touched();
}
double OdDbDimension::horizontalRotation() const { assertReadEnabled(); return m_horizontal; }
void OdDbDimension::setHorizontalRotation(double r) { odDbCheckFinite(r); assertWriteEnabled(); m_horizontal = r; }
OdDbObjectId OdDbDimension::dimensionStyle() const { assertReadEnabled(); return m_style; }
void OdDbDimension::setDimensionStyle(OdDbObjectId s)
{
  assertWriteEnabled();
  // followStyle compares the former id with m_style, so the old one is saved and the new one
  // assigned before the call.
  const OdDbObjectId before = m_style;
  m_style = s;
  followStyle(before);
  touched();
}

// The style knows the dimensions that use it through its persistent reactors (the options
// that re-style dimensions walk them), so a resident dimension leaves the old style's list and
// joins the new one's. Both records are opened for write only when their list changes; the
// undo and transaction records of both keep the lists in step.
void OdDbDimension::followStyle(OdDbObjectId before)
{
  OdDbDatabase* db = database();
  const OdDbObjectId self = objectId();
  // A dimension outside a database has no id to register. subObjectAdded calls this method again
  // once it has one.
  if (!db || self.isNull())
    return;
  try
  {
    // Setting the same style again skips the removal, so the reactor stays where it is.
    if (!before.isNull() && before != m_style && before.database() == db)
      if (OdDbObjectPtr old = before.openObject(OdDb::kForWrite))
        old->removePersistentReactor(self);
    if (m_style.isNull() || m_style.database() != db)
      return;
    OdDbObjectPtr style = m_style.openObject();
    if (!style)
      return;
    const std::vector<OdDbObjectId> reactors = style->getPersistentReactors();
    // The reactor may already be there, for instance when the same style is set twice; adding it
    // again is avoided.
    if (std::find(reactors.begin(), reactors.end(), self) != reactors.end())
      return;
    // The read open ends here so that it does not stand in the way of opening the same record for
    // write.
    style.release();
    if (OdDbObjectPtr writable = m_style.openObject(OdDb::kForWrite))
      writable->addPersistentReactor(self);
  }
  catch (const OdError&)
  {
    // A style that cannot be opened now keeps its list; the dimension still names it.
  }
}
OdDbObjectId OdDbDimension::dimBlockId() const { assertReadEnabled(); return m_block; }
// Changes the reference only; the entities of the block named before are left as they are.
void OdDbDimension::setDimBlockId(OdDbObjectId b)
{
  assertWriteEnabled();
  m_block = b;
}
OdGeVector3d OdDbDimension::normal() const { assertReadEnabled(); return m_normal; }
// The normal is stored with unit length, which makeArrow and linearTextPosition rely on: they
// scale its cross products directly as distances. A zero vector is refused before anything
// changes.
void OdDbDimension::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
  touched();
}
bool OdDbDimension::getArrowFirstIsFlipped() const { assertReadEnabled(); return m_flip1; }
void OdDbDimension::setArrowFirstIsFlipped(bool on)
{
  assertWriteEnabled();
  m_flip1 = on;
  touched();
}
bool OdDbDimension::getArrowSecondIsFlipped() const { assertReadEnabled(); return m_flip2; }
void OdDbDimension::setArrowSecondIsFlipped(bool on)
{
  assertWriteEnabled();
  m_flip2 = on;
  touched();
}

OdGePoint3d OdDbDimension::shownTextPosition() const
{
  return m_userTextPosition ? m_textPosition : computedTextPosition();
}

std::vector<OdGePoint3d> OdDbDimension::definitionPointValues() const
{
  std::vector<OdGePoint3d> out;
  // definitionPoints gives pointers to the members for editing, hence the const_cast. Only their
  // values are copied out here, so the object stays unchanged.
  for (OdGePoint3d* p : const_cast<OdDbDimension*>(this)->definitionPoints())
    out.push_back(*p);
  return out;
}

// Gives the text to show: dimText if it is given, else the dimension's own text, else the bare
// number. A "<>" in the text stands for the number, so 12.5 with "<> mm" gives "12.5 mm"; text
// without "<>" hides the measurement altogether.
OdString OdDbDimension::formatMeasurement(double value, const OdString& dimText) const
{
  OdString number = OdString::format(L"%.4f", value);
  // Trims trailing zeros, and the point if nothing is left behind it: 12.5000 becomes 12.5 and
  // 100.0000 becomes 100. Requiring a point in the string protects the zeros of 100 itself.
  while (number.find(L'.') >= 0 && (number.right(1) == L"0" || number.right(1) == L"."))
  {
    const bool dot = number.right(1) == L".";
    number = number.left(number.getLength() - 1);
    if (dot)
      break;
  }
  // A tiny negative value such as -0.00001 is formatted as -0.0000 and trimmed to -0, so the sign
  // is dropped.
  if (number == L"-0")
    number = L"0";
  const OdString text = dimText.isEmpty() ? m_text : dimText;
  if (text.isEmpty())
    return number;
  OdString out = text;
  out.replace(L"<>", number);
  return out;
}

// Collects the style's sizes already multiplied by its overall scale: a dimtxt of 2.5 with a
// dimscale of 2 gives a text height of 5. A dimension with no style uses the database's standard
// one. If no record opens, the initial values of Sizes stand with scale 1.
OdDbDimension::Sizes OdDbDimension::sizes() const
{
  Sizes s;
  OdDbDatabase* db = database();
  OdDbObjectId styleId = m_style;
  if (styleId.isNull() && db)
    styleId = db->getDimStyleStandardId();
  double scale = 1;
  if (OdDbDimStyleTableRecordPtr st = OdDbDimStyleTableRecord::cast(styleId.openObject().get()))
  {
    // A scale of zero or less counts as 1; otherwise the sizes would vanish or turn negative.
    scale = st->dimscale() > 0 ? st->dimscale() : 1;
    s.arrow = st->dimasz();
    s.textHeight = st->dimtxt();
    s.extOffset = st->dimexo();
    s.extBeyond = st->dimexe();
    s.gap = st->dimgap();
    s.textStyle = st->dimtxsty();
  }
  s.arrow *= scale;
  // The floor keeps the text height above zero, whatever the style holds.
  s.textHeight = std::max(s.textHeight * scale, 1e-6);
  s.extOffset *= scale;
  s.extBeyond *= scale;
  s.gap *= scale;
  if (s.textStyle.isNull() && db)
    s.textStyle = db->getTextStyleStandardId();
  return s;
}

void OdDbDimension::getDimstyleData(OdDbDimStyleTableRecord* r) const
{
  assertReadEnabled();
  if (!r)
    throw OdError(eNullPtr);
  const Sizes s = sizes();
  // The sizes below already include the style's scale, so the record must have scale 1. With an
  // arrow of 2.5 and a scale of 2, setDimasz gets 5; keeping the 2 would make it 10 when sizes are
  // next worked out.
  r->setDimscale(1);
  r->setDimasz(s.arrow);
  r->setDimtxt(s.textHeight);
  r->setDimtxsty(s.textStyle);
}

void OdDbDimension::setDimstyleData(const OdDbDimStyleTableRecord* r)
{
  if (!r)
    throw OdError(eNullPtr);
  assertWriteEnabled();
  // The record's own id when it is in the drawing; values of a record in memory are not kept
  // per dimension.
  if (!r->objectId().isNull())
    m_style = r->objectId();
  touched();
}

OdDbEntityPtr OdDbDimension::makeLine(const OdGePoint3d& a, const OdGePoint3d& b) const
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  l->setNormal(m_normal);
  return l;
}

// Makes a filled triangle whose point is at tip and whose body lies behind it, against dir. It is
// a third as wide as it is long: size 3 puts the base 3 behind the tip and 0.5 to either side. A
// null pointer comes back for no size or no direction, so callers test for it.
OdDbEntityPtr OdDbDimension::makeArrow(const OdGePoint3d& tip, const OdGeVector3d& dir, double size) const
{
  if (size <= 0 || dir.isZeroLength())
    return OdDbEntityPtr();
  const OdGeVector3d u = dir.normal(), w = m_normal.crossProduct(u) * (size / 6);
  const OdGePoint3d back = tip - u * size;
  OdDbSolidPtr s = OdDbSolid::createObject();
  s->setPointAt(0, tip);
  s->setPointAt(1, back + w);
  s->setPointAt(2, back - w);
  // A solid has four corners; repeating the third makes it a triangle.
  s->setPointAt(3, back - w);
  return s;
}

// Gives a unit vector in the dimension's plane along dir or against it, whichever reads properly.
// With a Z normal, (-1,0,0) becomes (1,0,0) and (0,-1,0) becomes (0,1,0). A direction with no part
// in the plane falls back to the plane's X axis.
OdGeVector3d OdDbDimension::readable(OdGeVector3d dir) const
{
  dir = dir.orthoProject(m_normal);
  if (dir.isZeroLength())
    dir = odDbOcsXAxis(m_normal);
  dir.normalize();
  // Text reads left to right and bottom to top in its plane.
  const OdGeVector3d x = odDbOcsXAxis(m_normal), y = m_normal.crossProduct(x);
  // The tolerance treats a nearly vertical direction as vertical, so rounding noise in its X part
  // does not decide which way the text runs.
  if (dir.dotProduct(x) < -1e-9 || (std::fabs(dir.dotProduct(x)) <= 1e-9 && dir.dotProduct(y) < 0))
    dir = -dir;
  return dir;
}

// Appends extension lines, dimension line, arrows and text, in that order. The measured points are
// projected onto the line through dimLine along dir: with p1 (0,0), p2 (10,4), dimLine (5,8) and
// dir along X, the feet f1 and f2 are (0,8) and (10,8).
void OdDbDimension::buildLinear(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine,
                                const OdGeVector3d& dir, std::vector<OdDbEntityPtr>& parts) const
{
  const Sizes s = sizes();
  const OdGeVector3d u = readable(dir);
  const OdGePoint3d f1 = dimLine + u * (p1 - dimLine).dotProduct(u);
  const OdGePoint3d f2 = dimLine + u * (p2 - dimLine).dotProduct(u);
  for (const auto& ext : {std::make_pair(p1, f1), std::make_pair(p2, f2)})
  {
    const OdGeVector3d v = ext.second - ext.first;
    const double len = v.length();
    // A point on or very near the dimension line gets no extension line, as the starting offset
    // would use up its whole length. This also keeps the division below away from zero.
    if (len <= s.extOffset + 1e-12)
      continue;
    const OdGeVector3d vn = v / len;
    // Starts a little off the measured point and runs past the dimension line. For p1 (0,0) and
    // foot (0,8), an offset of 0.625 and an overrun of 1.25 give a line from (0,0.625) to
    // (0,9.25).
    parts.push_back(makeLine(ext.first + vn * s.extOffset, ext.second + vn * s.extBeyond));
  }
  const OdGeVector3d span = f2 - f1;
  // When the feet coincide there is no direction for a line or arrows; the text is still added.
  if (span.length() > 1e-12)
  {
    parts.push_back(makeLine(f1, f2));
    const OdGeVector3d a = span.normal();
    // Unflipped arrows point outwards from the span, so their bodies lie between the feet.
    // Flipping one turns it about its tip and puts its body outside.
    for (OdDbEntityPtr arrow : {makeArrow(f1, m_flip1 ? a : -a, s.arrow), makeArrow(f2, m_flip2 ? -a : a, s.arrow)})
      if (arrow)
        parts.push_back(arrow);
  }
  parts.push_back(makeText(shownTextPosition(), u));
}

// The default text centre: midway between the feet, raised by half the text height plus the gap.
// For feet (0,8) and (10,8), height 2.5 and gap 0.625, the rise is 1.875 and the centre is
// (5,9.875). The projection must stay the same as in buildLinear, or the text would drift from its
// line.
OdGePoint3d OdDbDimension::linearTextPosition(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine,
                                              const OdGeVector3d& dir) const
{
  const Sizes s = sizes();
  const OdGeVector3d u = readable(dir);
  const OdGePoint3d f1 = dimLine + u * (p1 - dimLine).dotProduct(u);
  const OdGePoint3d f2 = dimLine + u * (p2 - dimLine).dotProduct(u);
  return f1 + (f2 - f1) / 2 + m_normal.crossProduct(u) * (s.textHeight / 2 + s.gap);
}

OdDbEntityPtr OdDbDimension::makeText(const OdGePoint3d& at, OdGeVector3d dir) const
{
  const Sizes s = sizes();
  const OdGeVector3d x = odDbOcsXAxis(m_normal);
  dir = readable(dir);
  // A nonzero rotation is measured from the plane's X axis and replaces the direction passed in,
  // without being turned to read properly. Zero means the text follows the dimension line.
  if (m_textRotation != 0)
    dir = OdGeVector3d(x).rotateBy(m_textRotation, m_normal);
  OdDbMTextPtr t = OdDbMText::createObject();
  t->setNormal(m_normal);
  t->setDirection(dir);
  t->setLocation(at);
  t->setTextHeight(s.textHeight);
  // The position is the middle of the text, as linearTextPosition works it out.
  t->setAttachment(OdDbMText::kMiddleCenter);
  t->setTextStyle(s.textStyle);
  t->setContents(formatMeasurement(measurement()));
  return t;
}

// Needs a database, which both callers check first, and a dimension open for write, since m_block
// is redirected to the new block. The record is returned so the caller can fill it.
OdDbBlockTableRecordPtr OdDbDimension::newDimBlock()
{
  // A new anonymous block of the next free name.
  OdDbBlockTablePtr table = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdString name;
  for (int n = 1;; ++n)
  {
    name = OdString::format(L"*D%d", n);
    if (table->getAt(name, true).isNull())
      break;
  }
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
  btr->setName(name);
  m_block = table->add(btr);
  return btr;
}

// Rebuilds the block in place: an existing block keeps its id and name, and only its entities are
// replaced. Outside a database nothing is built and eNotInDatabase is returned.
OdResult OdDbDimension::recomputeDimBlock(bool)
{
  assertWriteEnabled();
  OdDbDatabase* db = database();
  if (!db)
    return eNotInDatabase;
  if (!computesGeometry())
  {
    // Its block is all there is of its geometry; one lacking gets an empty one, which files
    // need.
    if (!OdDbBlockTableRecord::cast(m_block.openObject().get()))
      newDimBlock();
    return eOk;
  }
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(m_block.openObject(OdDb::kForWrite).get());
  if (!btr)
    btr = newDimBlock();
  for (OdDbObjectId id : btr->entityIds())
    if (OdDbObjectPtr old = id.openObject(OdDb::kForWrite))
      old->erase();
  btr->clearEntityIds();
  std::vector<OdDbEntityPtr> parts;
  buildGeometry(parts);
  for (OdDbEntityPtr& e : parts)
  {
    // What the block shows takes the dimension's properties.
    e->setDatabaseDefaults(db);
    // Entities on layer 0 with ByBlock properties take those of whatever shows the block. These
    // calls follow setDatabaseDefaults because it would overwrite them with the drawing's current
    // settings.
    e->setLayer(db->getLayerZeroId(), false);
    e->setColor(OdCmColor(OdCmColor::kByBlock), false);
    e->setLinetype(db->getLinetypeByBlockId(), false);
    e->setLineWeight(OdDb::kLnWtByBlock, false);
    btr->appendOdDbEntity(e);
  }
  m_stale = false;
  return eOk;
}

void OdDbDimension::subObjectAdded()
{
  // There is no former style to leave. A style set before the dimension had an id could not be
  // followed then, so it is joined now.
  followStyle(OdDbObjectId());
  // The block is made when the caller lets the new dimension go (a file being read gives the
  // dimension its own block before that).
  m_needsBlock = true;
}

void OdDbDimension::onClosed()
{
  // m_recomputing keeps a rebuild from starting another one if the dimension is closed again while
  // it runs.
  if (isWriteEnabled() && database() && !m_recomputing)
  {
    bool recompute = m_stale && !m_block.isNull();
    if (m_needsBlock)
    {
      // A copy that shows the block of another dimension gets a copy of that block.
      if (!m_block.isNull())
        if (OdDbBlockTableRecordPtr shared = OdDbBlockTableRecord::cast(m_block.openObject().get()))
          if (shared->getBlockReferenceIds().size() > 1)
          {
            // newDimBlock points m_block at the new block, while shared still holds the old one
            // for the copying. A stale dimension is then rebuilt in its own block and leaves the
            // other dimension's picture alone.
            OdDbBlockTableRecordPtr own = newDimBlock();
            for (OdDbObjectIteratorPtr it = shared->newIterator(); !it->done(); it->step())
              own->appendOdDbEntity(OdDbEntityPtr(it->entity()->clone()));
          }
      // Tested after the copying, so a dimension that just received its own copy is not rebuilt
      // unless it was stale.
      recompute = recompute || m_block.isNull();
      m_needsBlock = false;
    }
    if (recompute)
    {
      m_recomputing = true;
      recomputeDimBlock();
      m_recomputing = false;
    }
  }
  OdDbEntity::onClosed();
}

namespace
{
std::vector<OdDbEntityPtr> blockContents(OdDbObjectId block);
} // namespace

// Gives the parts to show without changing the dimension. Parts from the block are its resident
// entities, not copies, so a caller that hands them on must clone them, as subExplode does. A type
// that does not compute its geometry reads its block even when stale; an empty result falls back
// to buildGeometry.
std::vector<OdDbEntityPtr> OdDbDimension::shownParts() const
{
  std::vector<OdDbEntityPtr> parts;
  if (!m_stale || !computesGeometry())
    parts = blockContents(m_block);
  if (parts.empty())
    buildGeometry(parts);
  return parts;
}

namespace
{
std::vector<OdDbEntityPtr> blockContents(OdDbObjectId block)
{
  std::vector<OdDbEntityPtr> out;
  // An id that opens no block record gives an empty list, which makes shownParts build the parts
  // instead.
  if (OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(block.openObject().get()))
    for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
      if (OdDbEntityPtr e = it->entity())
        out.push_back(e);
  return out;
}
} // namespace

bool OdDbDimension::subWorldDraw(OdGiWorldDraw* wd) const
{
  std::vector<OdDbEntityPtr> parts = shownParts();
  for (const OdDbEntityPtr& e : parts)
    wd->geometry().draw(e.get());
  // True tells the drawing framework that the picture is complete and needs no drawing per
  // viewport.
  return true;
}

OdUInt32 OdDbDimension::subSetAttributes(OdGiDrawableTraits* traits) const
{
  return OdDbEntity::subSetAttributes(traits) | kDrawableIsCompoundObject;
}

OdResult OdDbDimension::subGetGeomExtents(OdGeExtents3d& ext) const
{
  std::vector<OdDbEntityPtr> parts = shownParts();
  ext = OdGeExtents3d();
  bool any = false;
  for (const OdDbEntityPtr& e : parts)
  {
    OdGeExtents3d part;
    // Parts without extents are passed over; the call fails only if none has any.
    if (e->getGeomExtents(part) == eOk)
    {
      ext.addExt(part);
      any = true;
    }
  }
  return any ? eOk : eInvalidExtents;
}

OdResult OdDbDimension::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdDbEntityPtr> parts;
  // Freshly built parts belong to no block and can be handed over as they are. Where the block is
  // the only source, its entities are cloned so that the originals stay in it.
  if (computesGeometry())
    buildGeometry(parts);
  else
    for (const OdDbEntityPtr& e : shownParts())
      parts.push_back(OdDbEntityPtr(e->clone()));
  for (OdDbEntityPtr& e : parts)
  {
    // Once outside the block, the parts need the dimension's own layer, colour and the like in
    // place of what they had.
    e->setPropertiesFrom(this, false);
    entitySet.push_back(e);
  }
  return eOk;
}

OdResult OdDbDimension::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pick,
                                          const OdGePoint3d& last, const OdGeMatrix3d& worldToEye,
                                          OdGePoint3dArray& points) const
{
  // Node snaps go to the definition points, which need not coincide with any drawn part; other
  // modes are left to the parts.
  if (mode == OdDb::kOsModeNode)
  {
    const std::vector<OdGePoint3d> defs = definitionPointValues();
    points.insert(points.end(), defs.begin(), defs.end());
    return eOk;
  }
  for (const OdDbEntityPtr& e : shownParts())
    e->getOsnapPoints(mode, 0, pick, last, worldToEye, points);
  return eOk;
}

OdResult OdDbDimension::subIntersectWith(const OdDbEntity* other, OdDb::Intersect type, OdGePoint3dArray& points,
                                         OdGsMarker, OdGsMarker) const
{
  for (const OdDbEntityPtr& e : shownParts())
    if (!OdDbMText::cast(e.get()))
      e->intersectWith(other, type, points);
  return eOk;
}

// The order is a contract with subMoveGripPointsAt: definition points first, text last. With three
// definition points, indices 0 to 2 are those and 3 is the text.
OdResult OdDbDimension::subGetGripPoints(OdGePoint3dArray& points) const
{
  const std::vector<OdGePoint3d> defs = definitionPointValues();
  points.insert(points.end(), defs.begin(), defs.end());
  points.push_back(shownTextPosition());
  return eOk;
}

OdResult OdDbDimension::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbDimension::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  std::vector<OdGePoint3d*> defs = definitionPoints();
  // Taken before any point moves, because a computed text position depends on the definition
  // points. Read later, it could already include the offset, which would then be added twice.
  const OdGePoint3d text = shownTextPosition();
  for (int i : indices)
  {
    if (i >= 0 && i < int(defs.size()))
      *defs[size_t(i)] += offset;
    else if (i == int(defs.size()))
    {
      // Dragging the text fixes it in place. If only definition points move, text at its default
      // position keeps following them.
      m_textPosition = text + offset;
      m_userTextPosition = true;
    }
  }
  touched();
  if (database())
    recomputeDimBlock();
  return eOk;
}

OdResult OdDbDimension::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& x)
{
  OdGeVector3d n = m_normal;
  n.transformBy(x);
  // Checked before any member changes, so a transform that flattens the normal leaves the
  // dimension untouched.
  if (n.isZeroLength())
    return eDegenerateGeometry;
  for (OdGePoint3d* p : definitionPoints())
    p->transformBy(x);
  m_textPosition.transformBy(x);
  const OdGeVector3d oldNormal = m_normal;
  m_normal = n.normal();
  // Runs after the points and the normal are updated, and gets the old normal because m_normal no
  // longer holds it.
  transformed(x, oldNormal);
  touched();
  if (database())
    recomputeDimBlock();
  return eOk;
}

// Writes the fields shared by the dimension types. A file leaves out empty or zero values, which
// dxfInBase presets before reading; other filers get them regardless, together with the flips and
// the stale flag.
void OdDbDimension::dxfOutBase(OdDbDxfFiler* f, OdInt16 type, const OdGePoint3d& defPoint) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbDimension");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (file)
    f->wrInt16(280, 0);
  f->wrNameOrId(2, m_block);
  f->wrPoint3d(10, defPoint);
  // The text point is written in the coordinates of the dimension's plane, unlike the definition
  // point above, so dxfInBase has to convert it back.
  f->wrPoint3d(11, OdGeMatrix3d::worldToPlane(m_normal) * shownTextPosition());
  // The type shares this value with flags, 128 marking text placed by the user: type 1 with such
  // text is written as 1 + 32 + 128 = 161.
  f->wrInt16(70, OdInt16(type | 32 | (m_userTextPosition ? 128 : 0)));
  // Middle centre, matching the attachment makeText uses.
  f->wrInt16(71, 5);
  f->wrDouble(42, measurement());
  if (!file || !m_text.isEmpty())
    f->wrString(1, m_text);
  if (!file || m_textRotation != 0)
    f->wrAngle(53, m_textRotation);
  if (!file || m_horizontal != 0)
    f->wrAngle(51, m_horizontal);
  f->wrNormal(210, m_normal);
  if (!file || !m_style.isNull())
    f->wrNameOrId(3, m_style);
  if (!file)
  {
    f->wrBool(290, m_flip1);
    f->wrBool(291, m_flip2);
    f->wrBool(292, m_stale);
  }
}

// Reads what dxfOutBase writes. The type is returned as read, with the flag bits still in it.
OdResult OdDbDimension::dxfInBase(OdDbDxfFiler* f, OdInt16& type, OdGePoint3d& defPoint)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbDimension"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // A dimension being read may not be in a database yet; the filer's database then resolves the
  // block and style names.
  OdDbDatabase* db = database() ? database() : f->database();
  const OdDbObjectId blocks = db ? db->getBlockTableId() : OdDbObjectId();
  const OdDbObjectId styles = db ? db->getDimStyleTableId() : OdDbObjectId();
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  OdGePoint3d text;
  OdGeVector3d n = OdGeVector3d::kZAxis;
  m_text = OdString();
  m_textRotation = m_horizontal = 0;
  type = 0;
  m_stale = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: m_block = f->rdNameOrId(blocks); break;
    case 10: defPoint = f->rdPoint3d(); break;
    case 11: text = f->rdPoint3d(); break;
    case 70: type = f->rdInt16(); break;
    case 1: m_text = f->rdString(); break;
    case 42: m_measured = f->rdDouble(); break;
    case 53: m_textRotation = f->rdAngle(); break;
    case 51: m_horizontal = f->rdAngle(); break;
    case 210: n = f->rdVector3d(); break;
    case 3: m_style = f->rdNameOrId(styles); break;
    case 290: m_flip1 = f->rdBool(); break;
    case 291: m_flip2 = f->rdBool(); break;
    case 292: m_stale = f->rdBool(); break;
    default: break;
    }
  }
  // Done after the loop because the normal can arrive after the text point, as it does in
  // dxfOutBase's order, and the conversion below needs it. A zero normal becomes the Z axis.
  m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
  m_textPosition = OdGeMatrix3d::planeToWorld(m_normal) * text;
  // Files place the text where it was drawn; it stays there.
  m_userTextPosition = file || (type & 128) != 0;
  // The dimension keeps the block the file names, so onClosed neither copies nor creates one for
  // it.
  if (file)
    m_needsBlock = false;
  // With no block to read, a type that computes its geometry is shown from its definition points.
  if (file && m_block.isNull())
    m_stale = true;
  return eOk;
}
