#pragma once
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdGiDrawable.h"

#include <memory>

class OdDbDatabase;
class OdDbDxfFiler;
class OdDbDwgFiler;
class OdDbIdMapping;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
struct OdDbObjectExtras;

// Base of everything a drawing stores. An object of a database is reached through its id and
// opened for read or write; the smart pointers close it when the last one goes. An object
// that is not (yet) in a database may be changed freely.
class OdDbObject : public OdGiDrawable
{
public:
  VYRX_DECLARE_MEMBERS(OdDbObject);
  OdDbObject();
  ~OdDbObject() override;

  void addRef() override;
  void release() override;
  long numRefs() const override { return m_refs; }

  OdDbObjectId objectId() const;
  OdDbStub* id() const override { return m_stub; }
  OdDbHandle getDbHandle() const;
  OdDbDatabase* database() const;
  OdDbObjectId ownerId() const { return m_ownerId; }
  virtual void setOwnerId(OdDbObjectId owner);

  OdDb::OpenMode openMode() const { return OdDb::OpenMode(m_openMode); }
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return m_openMode == OdDb::kForNotify; }
  void assertReadEnabled() const;
  // Raises OdError(eNotOpenForWrite) unless the object may be changed.
  void assertWriteEnabled() const;
  // From read to write; records the state for undo like an open for write.
  void upgradeOpen();
  void downgradeOpen();

  // erase(true) marks the object erased, erase(false) brings it back; both are undoable.
  OdResult erase(bool erasing = true);
  bool isErased() const;
  virtual OdResult subErase(bool erasing) { return eOk; }

  // The new object takes this one's place in the database: its id, handle and owner, and
  // when asked its XData and extension dictionary. This object leaves the database.
  OdResult handOverTo(OdDbObject* newObject, bool keepXData = true, bool keepExtDict = true);
  // This object and the other object of the same database exchange their ids and handles
  // (each keeps its own fields, owner, XData and extension dictionary), so that references to
  // either id now lead to the other object. Both must be open for write. Undoable.
  OdResult swapIdWith(OdDbObjectId otherId, bool swapXdata = false, bool swapExtDict = false);

  // XData, one result-buffer chain per registered application; the chain starts with the
  // 1001 item of the application's name.
  OdResBufPtr xData(const OdString& appName = OdString()) const;
  OdResult setXData(const OdResBuf* xdata);
  std::vector<OdString> xDataApplications() const;
  // Whether setXData changed the extended data since the object was opened.
  bool isModifiedXData() const { return m_xdataModified; }

  OdDbObjectId extensionDictionary() const;
  OdDbObjectId createExtensionDictionary();
  OdResult releaseExtensionDictionary();

  // Persistent reactors: objects of the database that are told when this one changes.
  void addPersistentReactor(OdDbObjectId reactor);
  void removePersistentReactor(OdDbObjectId reactor);
  std::vector<OdDbObjectId> getPersistentReactors() const;
  // Called on a persistent reactor when an object it follows was changed or erased.
  virtual void modified(const OdDbObject* object) {}
  virtual void erased(const OdDbObject* object, bool erasing) {}

  // Changes made while disabled are not recorded for undo.
  void disableUndoRecording(bool disable) { m_noUndo = disable; }
  bool isUndoRecordingDisabled() const { return m_noUndo; }

  // A copy of this object outside any database, with the same fields; references kept.
  OdRxObjectPtr clone() const override;
  void copyFrom(const OdRxObject* source) override;

  // The field I/O of the class. Each override calls its parent's first, then writes its
  // subclass marker and fields. dxfInFields gives eOk or eBadDxfFile.
  virtual void dxfOutFields(OdDbDxfFiler* filer) const;
  virtual OdResult dxfInFields(OdDbDxfFiler* filer);
  // Writes the fields into a typed filer, each reference by its kind (group codes 340-349 and
  // 390-399 hard pointers, 330-339 soft pointers, 350-359 soft and 360-369 hard ownership).
  // An error of the object's write goes to the caller; what was written before it stays.
  void dwgOut(OdDbDwgFiler* filer) const;
  // Ids of other objects this one owns (written as hard owner references); cloning follows them.
  virtual void ownedObjects(std::vector<OdDbObjectId>& ids) const {}
  // Called after this object was added to a database, cloned or read.
  virtual void subObjectAdded() {}

  // Cloning into the same or another database: see OdDbDatabase::deepCloneObjects.
  virtual OdDbObjectPtr deepClone(OdDbIdMapping& mapping, OdDbObject* owner, bool primary = true) const;
  virtual OdDbObjectPtr wblockClone(OdDbIdMapping& mapping, OdDbObject* owner, bool primary = true) const;

  // Internal: the database's bookkeeping.
  OdDbStub* stub() const { return m_stub; }
  void setStub(OdDbStub* stub) { m_stub = stub; }
  void setOpenMode(OdDb::OpenMode mode) { m_openMode = OdInt8(mode); }
  OdDbObjectExtras* extras() const { return m_extras.get(); }
  OdDbObjectExtras& extrasForWrite();
  void swapExtras(std::unique_ptr<OdDbObjectExtras>& other) { m_extras.swap(other); }
  void copyExtrasFrom(const OdDbObject& other);
  void setErasedQuiet(bool erased);

  friend class OdDbDatabaseImpl;
  friend class OdDbObjectStateEntry;

protected:
  // Called when the last smart pointer to an object of the database goes.
  virtual void onClosed();
  OdDbObjectId m_ownerId;

private:
  void eraseOwned(bool erasing);

  OdDbStub* m_stub = nullptr;
  std::unique_ptr<OdDbObjectExtras> m_extras;
  OdInt32 m_refs = 0;
  OdInt8 m_openMode = OdDb::kNotOpen;
  bool m_noUndo = false;
  bool m_xdataModified = false;
};
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;
