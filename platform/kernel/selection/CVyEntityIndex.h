#pragma once
#include "OdDbDatabase.h"
#include "OdDbObjectId.h"
#include "OdGeExtents2d.h"

#include <functional>
#include <memory>
#include <vector>

// A spatial index over the plan extents of the entities of one space (model space, a layout
// or a block being edited) of a drawing. It follows the drawing through database reactors:
// appended, changed, erased, unerased, undone and redone entities are kept current, so
// picking and snapping stay fast on drawings of a million entities.
class CVyEntityIndex : public OdDbDatabaseReactor
{
public:
  // Indexes the entities of `space` (model space when null) now, and from then on follows
  // the drawing until the index is destroyed. The index holds a reference to the drawing.
  explicit CVyEntityIndex(OdDbDatabase* database, OdDbObjectId space = OdDbObjectId());
  ~CVyEntityIndex() override;
  CVyEntityIndex(const CVyEntityIndex&) = delete;
  CVyEntityIndex& operator=(const CVyEntityIndex&) = delete;

  OdDbDatabase* database() const { return m_database.get(); }
  OdDbObjectId space() const { return m_space; }
  std::size_t size() const;

  // The entities whose extents meet the box, in no particular order.
  void query(const OdGeExtents2d& box, std::vector<OdDbObjectId>& ids) const;
  // Stops early when visit answers false.
  void visit(const OdGeExtents2d& box, const std::function<bool(OdDbObjectId)>& visit) const;
  // The entities whose extents are nearest to the point, nearest first, at most count.
  void nearest(const OdGePoint2d& point, unsigned count, std::vector<OdDbObjectId>& ids) const;

  // Reactors.
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void goingToDeleteObject(const OdDbDatabase* db, const OdDbObject* object) override;

private:
  void update(const OdDbObject* object);
  void remove(OdDbStub* stub);
  struct Tree;
  OdDbDatabasePtr m_database; // held, so that the index never outlives its drawing
  OdDbObjectId m_space;
  std::unique_ptr<Tree> m_tree;
};
