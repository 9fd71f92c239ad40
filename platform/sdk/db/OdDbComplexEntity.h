#pragma once
#include "OdDbVertexList.h"

// What the complex entities (2D and 3D polylines, meshes) share: the vertices they own, which
// follow them into the database, a file, a copy and erasure. Base is the class each derives from.
template <class Base>
class OdDbComplexEntity : public Base
{
public:
  void subSetPropertiesToSubents() override { m_vertices.propertiesFrom(this); }
  OdResult subErase(bool erasing) override
  {
    m_vertices.setErased(erasing);
    return eOk;
  }
  bool subHasDxfFollowers() const override { return true; }
  std::vector<OdDbObjectId> subDxfFollowers() const override { return m_vertices.followers(); }
  void subAppendDxfFollower(OdDbObjectId follower) override { m_vertices.appendFollower(follower); }
  OdDbObjectId subSeqEndId() const override { return m_vertices.seqEnd(); }
  void subSetSeqEndId(OdDbObjectId seqEnd) override { m_vertices.setSeqEnd(seqEnd); }
  void subObjectAdded() override { m_vertices.objectAdded(this); }
  void ownedObjects(std::vector<OdDbObjectId>& ids) const override { m_vertices.appendOwned(ids); }
  // The vertices become copies of the source's (the base refuses a source of another class).
  void copyFrom(const OdRxObject* source) override
  {
    const OdDbVertexList previous = m_vertices;
    Base::copyFrom(source);
    const auto* other = dynamic_cast<const OdDbComplexEntity*>(source);
    m_vertices.copyVerticesOf(this, other->m_vertices, previous);
  }

protected:
  OdDbVertexList m_vertices;
};
