#pragma once
#include "CVyHistoryStack.h"
#include "CVyString.h"
#include "OdDbFullSubentPath.h"
#include "OdDbHandle.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGeVector3d.h"

#include <memory>
#include <vector>

typedef std::vector<OdDbObjectId> OdDbObjectIdArray;

class CVyDatabase;
class CVySelectionSet;
class OdDbObject;

// One in-place editing session (a component, a block in the block editor, the items of a
// pattern): what is edited, through which reference and with which transform, the map from the
// copies in the drawing (the working set) to the entities they came from, and the lists the
// close derives from them. A value, copied whole.
class CVyRefEditSettings : public CVyHistoryItem
{
public:
  CVyRefEditSettings();
  CVyRefEditSettings(const CVyRefEditSettings& other);
  CVyRefEditSettings& operator=(const CVyRefEditSettings& other);
  ~CVyRefEditSettings() override;

  void SetBlockId(const OdDbObjectId& id) { m_blockId = id; }
  OdDbObjectId GetBlockId() const { return m_blockId; }
  void SetBlockReferenceId(const OdDbObjectId& id) { m_referenceId = id; }
  OdDbObjectId GetBlockReferenceId() const { return m_referenceId; }
  void SetXrefBlockId(const OdDbObjectId& id) { m_xrefBlockId = id; }
  OdDbObjectId GetXrefBlockId() const { return m_xrefBlockId; }
  void SetIsXref(bool xref) { m_isXref = xref; }
  bool IsXref() const { return m_isXref; }
  void SetIsDynBlock(bool dynamic) { m_isDynBlock = dynamic; }
  bool IsDynBlock() const { return m_isDynBlock; }
  void SetFullSubentPath(const OdDbFullSubentPath& path) { m_path = path; }
  const OdDbFullSubentPath& GetFullSubentPath() const { return m_path; }
  void SetBlockTransform(const OdGeMatrix3d& transform) { m_transform = transform; }
  const OdGeMatrix3d& GetBlockTransform() const { return m_transform; }
  void SetBaseTranslation(const OdGeVector3d& move) { m_baseTranslation = move; }
  const OdGeVector3d& GetBaseTranslation() const { return m_baseTranslation; }
  void SetSpace(const OdDbObjectId& space) { m_space = space; }
  OdDbObjectId GetSpace() const { return m_space; }
  void SetTempName(const CVyString& name) { m_tempName = name; }
  const CVyString& GetTempName() const { return m_tempName; }

  // The copy `clone` in the drawing stands for `source`; entities are kept with their state
  // as copied, so that the close can tell which ones were changed.
  void AppendToMap(const OdDbObjectId& clone, const OdDbObjectId& source, bool isEntity);
  void RemoveFromMap(const OdDbObjectId& clone);
  // The handle of the entity a working-set entity was copied from; a null handle when none.
  OdDbHandle GetBlockHandle(const OdDbHandle& cloneHandle) const;

  void setIncludeInNestedSelection(const OdDbObjectId& id) { m_include.push_back(id); }
  void setExcludeFromNestedSelection(const OdDbObjectId& id) { m_exclude.push_back(id); }
  void getIncludeInNestedSelection(OdDbObjectIdArray& ids) const { ids = m_include; }
  void getExcludeFromNestedSelection(OdDbObjectIdArray& ids) const { ids = m_exclude; }

  // The selection set that holds the working set (the document's); not owned.
  void SetWorkingSet(CVySelectionSet* set) { m_workingSet = set; }
  CVySelectionSet* GetWorkingSet() const { return m_workingSet; }
  void AppendObject(const OdDbObjectId& id, bool fromDrawing);
  void RemoveObject(const OdDbObjectId& id);

  // The lists of the close.
  void GetClonedEntities(OdDbObjectIdArray& ids) const;
  void GetClonedObjects(OdDbObjectIdArray& ids) const;
  void GetNewEntitiesInSet(OdDbObjectIdArray& ids) const;
  void GetNonBlockEntitiesInSet(OdDbObjectIdArray& ids) const;
  void GetErasedModelEntities(OdDbObjectIdArray& ids) const { ids = m_erasedModel; }
  // Copies of block entities that were changed since they were copied.
  void GetModifiedBlockEntities(OdDbObjectIdArray& ids) const;
  // Block entities whose copies left the working set or were erased.
  void GetRemovedBlockEntities(OdDbObjectIdArray& ids) const;

  void SetBEditModified(bool modified) { m_beditModified = modified; }
  bool IsBEditModified() const { return m_beditModified; }
  void SetCloseDocumentRequirested(bool close) { m_closeDocument = close; }
  bool IsCloseDocumentRequirested() const { return m_closeDocument; }

  // The slot of a drawing's session store under `key` ("REFEDIT", "REFEDITUNDO", "BEDIT",
  // "BEDITUNDO"), made empty when missing.
  static CVyHistoryStack& Slot(CVyDatabase* database, const wchar_t* key);

private:
  struct Entry;
  bool inWorkingSet(const OdDbObjectId& id) const;

  OdDbObjectId m_blockId, m_referenceId, m_xrefBlockId, m_space;
  bool m_isXref = false, m_isDynBlock = false, m_beditModified = false, m_closeDocument = false;
  OdDbFullSubentPath m_path;
  OdGeMatrix3d m_transform;
  OdGeVector3d m_baseTranslation;
  CVyString m_tempName;
  std::vector<std::shared_ptr<const Entry>> m_map;
  OdDbObjectIdArray m_include, m_exclude, m_added, m_erasedModel;
  CVySelectionSet* m_workingSet = nullptr;
};
