#pragma once
#include "OdDbObject.h"

#include <memory>
#include <vector>

class OdDbSymbolTableRecord;
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;

// A named record of a symbol table (layer, linetype, block...).
class OdDbSymbolTableRecord : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);
  OdString getName() const;
  // Raises OdError(eInvalidInput) for a name a file cannot carry, eDuplicateKey when the
  // table has another record of that name.
  void setName(const OdString& name);
  // Names of an external reference's records carry "xref|name".
  bool isDependent() const;
  bool isResolved() const { return true; }
  OdInt16 flags() const { return m_flags; }
  void setFlags(OdInt16 flags);

  static bool isValidName(const OdString& name);
  // The record's name, or empty for a null id.
  static OdString nameOf(OdDbObjectId record);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  // Takes the name a filer holds (a file, undo, a copy), telling the table it is in.
  void readName(OdDbDxfFiler* filer);

  OdString m_name;
  OdInt16 m_flags = 0;

private:
  void rename(const OdString& name);
};

class OdDbSymbolTableIterator;
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

// Records in the order they were added.
class OdDbSymbolTableIterator : public OdRxObject
{
public:
  OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids, bool skipErased);
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId getRecordId() const;
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  bool seek(OdDbObjectId id);

private:
  void skip(bool forward);
  std::vector<OdDbObjectId> m_ids;
  long m_pos = 0;
  bool m_skipErased = true;
};

// A table of named records; names compare without regard to case.
class OdDbSymbolTable : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSymbolTable);
  OdDbSymbolTable();
  ~OdDbSymbolTable() override;

  // The record id, or null; erased records only when getErased.
  OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const;
  bool has(const OdString& name) const;
  bool has(OdDbObjectId id) const;
  // Adds a new record (not yet in a database) and gives its id. Raises OdError with
  // eDuplicateKey when a record of that name exists, eInvalidInput for a bad name, and
  // eWrongObjectType for a record of another table.
  OdDbObjectId add(OdDbSymbolTableRecord* record);
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  std::vector<OdDbObjectId> recordIds(bool withErased = false) const;
  // Name of the table as files spell it ("LAYER").
  virtual const wchar_t* tableName() const { return L""; }
  virtual OdRxClass* recordClass() const { return OdDbSymbolTableRecord::desc(); }

  // The record of `name` in the table `tableId`, or null.
  static OdDbObjectId findRecord(OdDbObjectId tableId, const OdString& name);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void ownedObjects(std::vector<OdDbObjectId>& ids) const override;
  // Internal: the reader and cloning add records that are already in the database.
  void appendRecordId(OdDbObjectId id);
  void removeRecordId(OdDbObjectId id);
  // Internal: a record of this table changed its name.
  void recordRenamed(OdDbObjectId id, const OdString& before, const OdString& after) const;

protected:
  std::vector<OdDbObjectId> m_records;

private:
  class NameIndex;
  NameIndex& index() const;
  mutable std::unique_ptr<NameIndex> m_index; // made at the first lookup
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

// Declares a table class and its smart pointer; the table's record class is Rec.
#define VYDB_DECLARE_TABLE(Table, Rec, Name)                          \
  class Rec;                                                          \
  class Table : public OdDbSymbolTable                                \
  {                                                                   \
  public:                                                             \
    VYRX_DECLARE_MEMBERS(Table);                                      \
    const wchar_t* tableName() const override { return Name; }        \
    OdRxClass* recordClass() const override;                          \
  };                                                                  \
  typedef OdSmartPtr<Table> Table##Ptr;

#define VYDB_DEFINE_TABLE(Table, Rec)                                 \
  VYRX_DEFINE_MEMBERS2(Table, OdDbSymbolTable, L"TABLE", L"");        \
  OdRxClass* Table::recordClass() const { return Rec::desc(); }
