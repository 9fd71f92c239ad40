/*
 * Carries dimensions of kinds that are not computed as plain lists of group codes and values, so
 * that they can be written back as they were read. Reading gathers the items of each known
 * subclass into a group under its marker. Writing, the class name and the definition points all
 * work from those groups.
 */
#include "OdDbGenericDimension.h"
#include "OdDbBlockTable.h"
#include "OdDbFiler.h"
#include "OdGeMatrix3d.h"

VYRX_DEFINE_MEMBERS2(OdDbGenericDimension, OdDbDimension, L"DIMENSION", L"");

namespace
{
// The subclasses of the kinds kept here, as files name them.
const wchar_t* const kMarkers[] = {L"AcDb3PointAngularDimension", L"AcDb2LineAngularDimension",
                                   L"AcDbRadialDimension",        L"AcDbDiametricDimension",
                                   L"AcDbArcDimension",           L"AcDbRadialDimensionLarge"};

// Reader and writer test a code with these two in the same order, so both must change together: 40
// read as a real has to be written as one. Code 210 is a direction but travels as a point.
bool isPointCode(int c) { return (c >= 10 && c <= 18) || c == 210; }
bool isRealCode(int c) { return (c >= 19 && c <= 59) || (c >= 140 && c <= 149); }
} // namespace

struct OdDbGenericDimension::Fields
{
  // The code tells which one value member is in use: 11 fills the point, 40 the real, 1 the text
  // and 70 the integer.
  struct Item
  {
    int code = 0;
    OdGePoint3d point;
    double real = 0;
    OdInt64 integer = 0;
    OdString text;
  };
  // One subclass after the common fields, with its items in order.
  struct Group
  {
    OdString marker;
    std::vector<Item> items;
  };
  std::vector<Group> groups;
};

OdDbGenericDimension::OdDbGenericDimension() : m_fields(new Fields) {}
OdDbGenericDimension::~OdDbGenericDimension() = default;

// The low three bits are the kind and the higher ones flags: 162 & 7 gives 2.
int OdDbGenericDimension::dimensionKind() const { assertReadEnabled(); return m_type & 7; }
double OdDbGenericDimension::measurement() const { return m_measured; }

// Groups are searched from the last one back. The first four letters of the marker are replaced,
// so AcDbArcDimension gives OdDbArcDimension.
OdString OdDbGenericDimension::kindClassName() const
{
  assertReadEnabled();
  // The subclass marker it was read with names the kind; files call it AcDb..., we OdDb....
  for (auto it = m_fields->groups.rbegin(); it != m_fields->groups.rend(); ++it)
    for (const wchar_t* marker : kMarkers)
      if (it->marker == marker)
        return OdString(L"OdDb") + it->marker.mid(4);
  // Reached when no group is kept, as in a new object, whose type 2 gives the two-line angular
  // class.
  switch (dimensionKind())
  {
  case 2:
    return L"OdDb2LineAngularDimension";
  case 3:
    return L"OdDbDiametricDimension";
  case 4:
    return L"OdDbRadialDimension";
  case 5:
    return L"OdDb3PointAngularDimension";
  default:
    return isA()->name();
  }
}

// The pointers lead into the live fields, so a caller's changes take effect at once, and they
// dangle once the groups are read again. Code 210 is left out because a direction must not be
// moved like a point.
std::vector<OdGePoint3d*> OdDbGenericDimension::definitionPoints()
{
  std::vector<OdGePoint3d*> points = {&m_defPoint};
  for (Fields::Group& g : m_fields->groups)
    for (Fields::Item& it : g.items)
      if (isPointCode(it.code) && it.code != 210)
        points.push_back(&it.point);
  return points;
}

void OdDbGenericDimension::transformed(const OdGeMatrix3d& x, const OdGeVector3d&)
{
  // The block is this dimension's own: what it shows moves with it.
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(dimBlockId().openObject(OdDb::kForWrite).get());
  if (!btr)
    return;
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
    if (OdDbEntityPtr e = it->entity(OdDb::kForWrite))
      e->transformBy(x);
}

void OdDbGenericDimension::dxfOutFields(OdDbDxfFiler* f) const
{
  dxfOutBase(f, m_type, m_defPoint);
  for (const Fields::Group& g : m_fields->groups)
  {
    f->wrString(100, g.marker);
    for (const Fields::Item& it : g.items)
    {
      if (isPointCode(it.code))
        f->wrPoint3d(it.code, it.point);
      else if (isRealCode(it.code))
        f->wrDouble(it.code, it.real);
      else if (it.code < 10)
        f->wrString(it.code, it.text);
      else
        f->wrInt(it.code, it.integer);
    }
  }
}

OdResult OdDbGenericDimension::dxfInFields(OdDbDxfFiler* f)
{
  const OdResult r = dxfInBase(f, m_type, m_defPoint);
  if (r != eOk)
    return r;
  // Cleared only after the common fields were read, so a failure there keeps the old groups. The
  // groups then follow the order of kMarkers.
  m_fields->groups.clear();
  for (const wchar_t* marker : kMarkers)
  {
    if (!f->atSubclassData(marker))
      continue;
    Fields::Group g;
    g.marker = marker;
    while (!f->atEOF())
    {
      Fields::Item it;
      it.code = f->nextItem();
      if (isPointCode(it.code))
        it.point = f->rdPoint3d();
      else if (isRealCode(it.code))
        it.real = f->rdDouble();
      else if (it.code < 10)
        it.text = f->rdString();
      else
        it.integer = f->rdInt();
      g.items.push_back(it);
    }
    m_fields->groups.push_back(g);
  }
  return eOk;
}
