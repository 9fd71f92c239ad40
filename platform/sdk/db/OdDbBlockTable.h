#pragma once
#include "OdDbSymbolTable.h"
#include "OdGeExtents3d.h"
#include "OdGePoint3d.h"

class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

VYDB_DECLARE_TABLE(OdDbBlockTable, OdDbBlockTableRecord, L"BLOCK_RECORD")

class OdDbObjectIterator;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

// Walks the entities of a block in drawing order. Entities appended while it walks are met.
class OdDbObjectIterator : public OdRxObject
{
public:
  OdDbObjectIterator(const OdDbBlockTableRecord* block, bool skipErased);
  // Over a fixed list: ids of the database, or objects outside it (the vertices of a complex
  // entity that is not in a database yet).
  OdDbObjectIterator(const std::vector<OdDbObjectId>& ids, const std::vector<OdDbObjectPtr>& objects, bool skipErased);
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId objectId() const;
  OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  bool seek(OdDbObjectId id);

private:
  void skip(bool forward);
  long count() const;
  bool erasedAt(long pos) const;
  OdSmartPtr<OdDbBlockTableRecord> m_block;
  std::vector<OdDbObjectId> m_ids;
  std::vector<OdDbObjectPtr> m_objects;
  long m_pos = 0;
  bool m_skipErased = true;
};

// A block: model space, a paper space or a block definition, with its entities.
class OdDbBlockTableRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbBlockTableRecord);
  static const wchar_t* modelSpaceStr;
  static const wchar_t* paperSpaceStr;

  // Adds a new entity (not yet in a database) at the end and gives its id.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  // Entities of the block, erased ones only when asked.
  std::vector<OdDbObjectId> entityIds(bool withErased = false) const;
  // The block references (inserts) of the database that show this block.
  std::vector<OdDbObjectId> getBlockReferenceIds(bool directOnly = true) const;
  // The draw order table of the block, opened for write; made when missing and asked to,
  // else null.
  OdSmartPtr<class OdDbSortentsTable> getSortentsTable(bool createIfNotFound);

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const;
  void setComments(const OdString& text);
  OdString pathName() const;
  void setPathName(const OdString& path);
  bool isAnonymous() const;
  bool isLayout() const;
  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  bool hasAttributeDefinitions() const;
  void setHasAttributeDefinitions(bool has);
  OdDbObjectId getLayoutId() const;
  void setLayoutId(OdDbObjectId layout);
  bool explodable() const;
  void setExplodable(bool on);
  bool blockScaling() const;
  void setBlockScaling(bool uniform);
  OdInt16 blockInsertUnits() const;
  void setBlockInsertUnits(OdInt16 units);

  // What the block shows, measured once and kept until the drawing changes: the box of its
  // entities in its own coordinates (attribute definitions that are not constant left out)
  // and how many entities that is, those of the blocks it shows counted in. A block shows
  // nothing of itself when it is met again while it is measured (a damaged drawing).
  struct Contents
  {
    OdGeExtents3d extents;
    double entities = 0;
  };
  Contents contents() const;

  // Handles the file gives the BLOCK and ENDBLK items of the block.
  OdDbHandle beginHandle() const { return m_beginHandle; }
  OdDbHandle endHandle() const { return m_endHandle; }
  void setBeginEndHandles(OdDbHandle begin, OdDbHandle end);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  // The fields of the BLOCK item in a file's block section.
  void dxfOutBlockBegin(OdDbDxfFiler* filer) const;
  void dxfInBlockBegin(OdDbDxfFiler* filer);
  void ownedObjects(std::vector<OdDbObjectId>& ids) const override;
  void subObjectAdded() override;
  // Internal: for the reader, undo and cloning.
  void appendEntityId(OdDbObjectId id) { m_entities.push_back(id); }
  const std::vector<OdDbObjectId>& rawEntityIds() const { return m_entities; }
  void clearEntityIds() { m_entities.clear(); }

private:
  std::vector<OdDbObjectId> m_entities;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_path;
  OdDbObjectId m_layout;
  OdDbHandle m_beginHandle, m_endHandle;
  OdInt16 m_insertUnits = 0;
  bool m_explodable = true;
  bool m_scaleUniformly = false;
  mutable Contents m_contents;
  mutable OdUInt64 m_contentsStamp = 0; // the drawing's change count when measured; 0: never
  mutable bool m_measuring = false;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
