#pragma once
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"

#include <vector>

// The vertices a complex entity (2D and 3D polylines, meshes) owns, and its sequence end.
// While the entity is outside a database its vertices are kept as objects; once it is added
// they become objects of the database owned by it, and the list keeps their ids.
class OdDbVertexList
{
public:
  // Appends (or inserts before index) a new vertex; it takes the owner's properties.
  OdDbObjectId insert(OdDbEntity* owner, size_t index, OdDbEntity* vertex);
  OdDbObjectId append(OdDbEntity* owner, OdDbEntity* vertex) { return insert(owner, size(), vertex); }
  // Inserts the new vertex right after the given one of this list; at the end when it is none.
  OdDbObjectId insertAfter(OdDbEntity* owner, const OdDbEntity* after, OdDbEntity* vertex);
  size_t size() const { return m_objects.empty() ? m_ids.size() : m_objects.size(); }
  // The vertices that are not erased, opened in that mode.
  std::vector<OdDbEntityPtr> open(OdDb::OpenMode mode = OdDb::kForRead) const;
  OdDbObjectIteratorPtr iterator() const;
  // Drops every vertex (erased from the database when there).
  void clear();
  // Removes the given vertex.
  void remove(OdDbObjectId id, OdDbEntity* object);

  // The owner was added to a database: its vertices and sequence end go there too.
  void objectAdded(OdDbEntity* owner);
  // After the owner's fields were copied from another entity (which brought that one's ids
  // along): the vertices become copies of the other list's, in the database when the owner is;
  // `previous` is what the list held before the copy, dropped now.
  void copyVerticesOf(OdDbEntity* owner, const OdDbVertexList& other, const OdDbVertexList& previous);
  void setErased(bool erasing);
  void propertiesFrom(const OdDbEntity* owner);

  // Memory filers carry the ids; files write vertices as followers.
  void dxfOut(OdDbDxfFiler* filer) const;
  // True when the current item belonged to the list.
  bool dxfIn(OdDbDxfFiler* filer, int code);
  void beginDxfIn(OdDbDxfFiler* filer);

  std::vector<OdDbObjectId> followers() const;
  // The vertices and the sequence end, for the owner's list of what it owns.
  void appendOwned(std::vector<OdDbObjectId>& ids) const;

  // Makes the vertices of class V match count entries: existing ones are reused in order,
  // missing ones appended, extra ones (and any of another class) removed; fill(vertex, i)
  // sets each.
  template <class V, class Fill>
  void rewrite(OdDbEntity* owner, size_t count, Fill fill)
  {
    std::vector<OdDbEntityPtr> have;
    for (const OdDbEntityPtr& e : open(OdDb::kForWrite))
    {
      if (e->isKindOf(V::desc()))
        have.push_back(e);
      else
        remove(e->objectId(), e.get());
    }
    for (size_t i = count; i < have.size(); ++i)
      remove(have[i]->objectId(), have[i].get());
    for (size_t i = 0; i < count; ++i)
    {
      OdSmartPtr<V> v;
      if (i < have.size())
        v = OdSmartPtr<V>(have[i]);
      else
      {
        v = V::createObject();
        append(owner, v);
      }
      fill(v.get(), i);
    }
  }
  void appendFollower(OdDbObjectId id) { m_ids.push_back(id); }
  OdDbObjectId seqEnd() const { return m_seqEnd; }
  void setSeqEnd(OdDbObjectId id) { m_seqEnd = id; }

private:
  std::vector<OdDbObjectId> m_ids;
  std::vector<OdDbObjectPtr> m_objects;
  OdDbObjectId m_seqEnd;
};
