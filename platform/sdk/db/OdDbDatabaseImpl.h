#pragma once
#include "OdDbDatabase.h"
#include "OdDbMemoryFiler.h"
#include "OdDbObjectExtras.h"
#include "OdDbStub.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

class OdDbDatabaseImpl;

// One value of the drawing header.
struct OdDbSysVarValue
{
  OdInt64 i = 0;
  double d[3] = {0, 0, 0};
  OdString s;
  bool operator==(const OdDbSysVarValue& o) const
  {
    return i == o.i && d[0] == o.d[0] && d[1] == o.d[1] && d[2] == o.d[2] && s == o.s;
  }
};

// A record of a file's CLASSES section, kept to be written back: its group codes in order.
struct OdDbClassEntry
{
  OdString dxfName;
  std::vector<std::pair<int, OdString>> tags;
};

// A change that can be reverted; apply() reverts it and gives the change that reverts that.
class OdDbUndoEntry
{
public:
  virtual ~OdDbUndoEntry() = default;
  virtual std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) = 0;
};
typedef std::vector<std::unique_ptr<OdDbUndoEntry>> OdDbUndoEntries;

struct OdDbUndoRecord
{
  OdDbUndoEntries entries; // reverted from back to front
  bool mark = false;
  OdString name; // the display name, when the record was opened with one
};

// The inside of OdDbDatabase, shared by the classes of the database.
class OdDbDatabaseImpl
{
public:
  explicit OdDbDatabaseImpl(OdDbDatabase* owner);
  ~OdDbDatabaseImpl();

  // Objects and handles.
  OdDbStub* newStub(OdUInt64 handle);
  OdDbStub* findStub(OdUInt64 handle) const;
  // findStub without remembering the lookup: safe on several threads while nothing is added.
  OdDbStub* peekStub(OdUInt64 handle) const;
  OdDbObjectId add(OdDbObject* object, OdDbObjectId owner, OdUInt64 handle);
  // Takes back an object just added that is not to stay: its handle is then one that nothing
  // defines, and references to it point nowhere.
  void takeBack(OdDbObject* object);
  void releaseAllObjects();
  template <class F>
  void forEachStub(F f) const
  {
    mergeLateStubs();
    for (OdDbStub* s : m_byHandle)
      f(s);
  }
  std::size_t stubCount() const { return m_byHandle.size() + m_lateStubs.size(); }
  OdUInt64 topHandle() const { return m_byHandle.empty() ? 0 : m_byHandle.back()->handle; }
  bool inGapAfterLastAdded(OdUInt64 handle) const;
  void mergeLateStubs() const;
  OdDbStub* lateStub(OdUInt64 handle) const;

  // Undo bookkeeping, called by objects and the header.
  bool isRecording() const;
  void recordWrite(OdDbObject* object);
  void recordAdded(OdDbStub* stub);
  void recordEntry(std::unique_ptr<OdDbUndoEntry> entry, bool forTransaction);
  // A header change inside a transaction, given back when it is aborted.
  void recordTransactionEntry(std::unique_ptr<OdDbUndoEntry> entry);
  void applyRecord(OdDbUndoEntries& entries, OdDbUndoEntries* inverses);
  OdDbUndoRecord& currentRecord();
  OdUInt32 currentSerial() const { return m_currentSerial; }

  // Notifications.
  void fireAppended(const OdDbObject* o);
  void fireModified(const OdDbObject* o);
  void fireErased(const OdDbObject* o, bool erased);
  void fireUnAppended(const OdDbObject* o, bool unappended);
  void fireSysVarChanged(const OdString& name);

  OdDbDatabase* m_self;
  std::deque<OdDbStub> m_stubPool;
  mutable std::vector<OdDbStub*> m_byHandle; // ordered by handle; the highest handle is the last
  // Stubs made below the highest handle wait here, so that a file whose handles come in any
  // order still reads in n log n; they join m_byHandle in batches.
  mutable std::map<OdUInt64, OdDbStub*> m_lateStubs;
  mutable size_t m_lastFound[2] = {0, 0}; // indexes of the last stubs found
  mutable size_t m_lastAdded = 0; // index of the stub made last; new handles often follow it
  OdUInt64 m_handseed = 1;
  // Counts opens for write, closes after them, appends, erases and undo: what is measured from
  // the drawing's objects stays true while it stands still.
  OdUInt64 m_changes = 1;

  OdDbObjectId m_blockTable, m_layerTable, m_linetypeTable, m_textStyleTable, m_dimStyleTable,
    m_ucsTable, m_viewTable, m_viewportTable, m_regAppTable, m_nod;
  OdDbObjectId m_modelSpace, m_paperSpace, m_layer0, m_ltByLayer, m_ltByBlock, m_ltContinuous,
    m_styleStandard, m_dimStyleStandard, m_regAppAcad;

  std::vector<OdDbSysVarValue> m_sysVars;

  std::vector<OdDbUndoRecord> m_undo;
  std::vector<OdDbUndoRecord> m_redo;
  bool m_undoActive = false;
  bool m_needNewRecord = true;
  // What beginOwnUndoRecord put aside.
  struct OwnRecord
  {
    std::vector<OdDbUndoRecord> redo;
    bool undoActive = false;
    bool needNewRecord = true;
    size_t undoSize = 0;
  } m_own;
  bool m_applying = false;
  bool m_undoDisabled = false;
  // Open blocks and command groups, oldest first: where each starts in m_undo.
  struct UndoBlock
  {
    std::size_t start;
    bool command;
  };
  std::vector<UndoBlock> m_blocks;
  OdUInt32 m_serialCounter = 0;
  OdUInt32 m_currentSerial = 0;

  // The erased-objects record, filled anew by each command group that erases.
  void recordErased(OdDbObjectId id);
  std::vector<OdDbObjectId> m_erased;
  bool m_erasedRecording = true;
  OdUInt32 m_commandSerial = 0; // counts command groups begun
  OdUInt32 m_erasedSerial = 0;  // the command group m_erased belongs to

  std::vector<OdDbUndoEntries> m_transactions;
  std::vector<OdUInt32> m_txSerials;

  std::vector<OdDbDatabaseReactor*> m_reactors;
  OdString m_filename;
  std::vector<OdDbReadWarning> m_readWarnings;
  std::vector<OdDbClassEntry> m_classEntries;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
  OdUInt16 m_dbmod = 0;
  OdDbHostAppServices* m_services = nullptr;
};

// The saved state of one object: reverting to it restores fields, extras, owner and flags.
class OdDbObjectStateEntry : public OdDbUndoEntry
{
public:
  // Captures the object's present state; existed false records an object just added.
  static std::unique_ptr<OdDbObjectStateEntry> capture(OdDbStub* stub, bool existed);
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) override;

private:
  OdDbStub* m_stub = nullptr;
  bool m_exists = true;
  OdUInt32 m_flags = 0;
  OdDbObjectId m_owner;
  OdDbTagBuffer m_fields;
  std::unique_ptr<OdDbObjectExtras> m_extras;
};
