/*
 * Keeps a two-dimensional R-tree over the plan extents of one space's entities and answers box and
 * nearest-point queries from it. The constructor fills the tree in one pass and then registers as
 * a database reactor. From there each notification ends either in update, which drops the old
 * entry and files the entity again, or in remove, which just drops it. The containers in Tree must
 * change together: an entity with usable extents is in both the R-tree and the box map, while a
 * ray without them is in the unbounded set instead.
 */
#include "CVyEntityIndex.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbRay.h"
#include "OdError.h"
#include "OdGeExtents3d.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <set>
#include <unordered_map>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace
{
typedef bg::model::point<double, 2, bg::cs::cartesian> Point;
typedef bg::model::box<Point> Box;
typedef std::pair<Box, OdDbStub*> Value;

Box toBox(const OdGeExtents2d& e)
{
  return Box(Point(e.minPoint().x, e.minPoint().y), Point(e.maxPoint().x, e.maxPoint().y));
}

// Writes the box only on success. Invalid extents are refused, and so are NaN and infinite
// coordinates, which would upset the comparisons the R-tree is built and searched by.
bool planExtents(const OdDbEntity* entity, Box& box)
{
  OdGeExtents3d ext;
  if (entity->getGeomExtents(ext) != eOk || !ext.isValidExtents())
    return false;
  const OdGePoint3d& lo = ext.minPoint();
  const OdGePoint3d& hi = ext.maxPoint();
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
    return false;
  box = Box(Point(lo.x, lo.y), Point(hi.x, hi.y));
  return true;
}
// Reactors may be told about an object that is not open; it is read through its id then. A
// failure leaves the entity out of the index rather than out of the drawing.
bool extentsOf(const OdDbEntity* entity, Box& box)
{
  try
  {
    if (entity->isReadEnabled())
      return planExtents(entity, box);
    OdDbEntityPtr opened = OdDbEntity::cast(entity->objectId().openObject().get());
    return opened && planExtents(opened.get(), box);
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

struct CVyEntityIndex::Tree
{
  bgi::rtree<Value, bgi::rstar<16>> tree;
  // Must hold the same entries as `tree`, each with the box it was inserted under; remove looks
  // here to learn whether an id is in the tree.
  std::unordered_map<OdDbStub*, Box> boxes;
  // Rays and construction lines have no extents; every box meets them.
  std::set<OdDbStub*> unbounded;
};

CVyEntityIndex::CVyEntityIndex(OdDbDatabase* database, OdDbObjectId space)
  : m_database(database), m_space(space), m_tree(new Tree())
{
  if (!m_database)
    return;
  if (m_space.isNull())
    m_space = m_database->getModelSpaceId();
  std::vector<Value> values;
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_space.openObject().get()))
  {
    const std::vector<OdDbObjectId> ids = block->entityIds();
    values.reserve(ids.size());
    for (OdDbObjectId id : ids)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      Box box;
      if (entity && extentsOf(entity.get(), box))
      {
        values.emplace_back(box, id.stub());
        m_tree->boxes.emplace(id.stub(), box);
      }
      else if (entity && entity->isKindOf(OdDbRay::desc()))
        m_tree->unbounded.insert(id.stub());
    }
  }
  // The packing constructor builds a better tree than inserting one by one, and faster.
  m_tree->tree = bgi::rtree<Value, bgi::rstar<16>>(values.begin(), values.end());
  // Registered last, so no notification reaches update while the tree is still being filled. A
  // null database returns before this and leaves an empty index.
  m_database->addReactor(this);
}

CVyEntityIndex::~CVyEntityIndex()
{
  if (m_database)
    m_database->removeReactor(this);
}

std::size_t CVyEntityIndex::size() const
{
  return m_tree->tree.size() + m_tree->unbounded.size();
}

void CVyEntityIndex::query(const OdGeExtents2d& box, std::vector<OdDbObjectId>& ids) const
{
  visit(box, [&](OdDbObjectId id) {
    ids.push_back(id);
    return true;
  });
}

void CVyEntityIndex::visit(const OdGeExtents2d& box, const std::function<bool(OdDbObjectId)>& visitor) const
{
  // Written as negated comparisons so that NaN is refused along with an inverted box. A box of no
  // size still passes, as 5 <= 5 holds, and finds the extents that touch its point.
  if (!(box.minPoint().x <= box.maxPoint().x) || !(box.minPoint().y <= box.maxPoint().y))
    return;
  for (auto it = m_tree->tree.qbegin(bgi::intersects(toBox(box))); it != m_tree->tree.qend(); ++it)
    if (!visitor(OdDbObjectId(it->second)))
      return;
  // The loop runs over a copy, so it does not depend on the set staying unchanged while the
  // visitor runs.
  const std::vector<OdDbStub*> unbounded(m_tree->unbounded.begin(), m_tree->unbounded.end());
  for (OdDbStub* stub : unbounded)
    if (!visitor(OdDbObjectId(stub)))
      return;
}

void CVyEntityIndex::nearest(const OdGePoint2d& point, unsigned count, std::vector<OdDbObjectId>& ids) const
{
  if (!std::isfinite(point.x) || !std::isfinite(point.y))
    return;
  std::vector<Value> found;
  m_tree->tree.query(bgi::nearest(Point(point.x, point.y), count), std::back_inserter(found));
  // The tree promises no order among the nearest it returns, hence the sort. Comparable distance
  // is the squared one, which is enough for ordering: from (0,0) a box whose near corner is (3,4)
  // counts as 25. Unbounded entities are not offered here.
  std::sort(found.begin(), found.end(), [&](const Value& a, const Value& b) {
    return bg::comparable_distance(Point(point.x, point.y), a.first) <
           bg::comparable_distance(Point(point.x, point.y), b.first);
  });
  for (const Value& v : found)
    ids.push_back(OdDbObjectId(v.second));
}

void CVyEntityIndex::remove(OdDbStub* stub)
{
  m_tree->unbounded.erase(stub);
  auto it = m_tree->boxes.find(stub);
  if (it == m_tree->boxes.end())
    return;
  // The tree matches an entry by box and id together. A changed entity may already report new
  // extents, so the stored box is the one that finds it.
  m_tree->tree.remove(Value(it->second, stub));
  m_tree->boxes.erase(it);
}

void CVyEntityIndex::update(const OdDbObject* object)
{
  const OdDbObjectId id = object->objectId();
  if (id.isNull())
    return;
  // The old entry goes before the tests, so an entity that was erased, hidden or given another
  // owner leaves the index through the early returns below. It also means that repeated
  // notifications make no duplicates.
  remove(id.stub());
  if (object->ownerId() != m_space || object->isErased())
    return;
  const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object);
  if (entity && entity->tempHiddenFlags())
    return;
  Box box;
  if (entity && extentsOf(entity, box))
  {
    m_tree->tree.insert(Value(box, id.stub()));
    m_tree->boxes.emplace(id.stub(), box);
  }
  else if (entity && entity->isKindOf(OdDbRay::desc()))
    m_tree->unbounded.insert(id.stub());
}

void CVyEntityIndex::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  update(object);
}

void CVyEntityIndex::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
  update(object);
}

// The flag is not needed: update asks the object whether it is erased, so erasing drops the entry
// and unerasing files it again.
void CVyEntityIndex::objectErased(const OdDbDatabase*, const OdDbObject* object, bool)
{
  update(object);
}

void CVyEntityIndex::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
  remove(object->objectId().stub());
}

void CVyEntityIndex::objectReAppended(const OdDbDatabase*, const OdDbObject* object)
{
  update(object);
}

void CVyEntityIndex::goingToDeleteObject(const OdDbDatabase*, const OdDbObject* object)
{
  remove(object->objectId().stub());
}
