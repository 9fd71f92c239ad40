/*
 * Declares a base for symbol table records whose settings are found by group code instead of by a
 * member each, and a macro that stamps out concrete record types. A derived type supplies its
 * subclass name, which the shared reading and writing use to find and mark its data.
 */
#pragma once
#include "OdDbMemoryFiler.h"
#include "OdDbSymbolTable.h"

class OdGePoint3d;
class OdGeVector3d;

// A record whose many settings are kept as group codes and values, read and written as they
// come: view, viewport, coordinate-system and dimension-style records.
class OdDbFieldsRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbFieldsRecord);
  virtual const wchar_t* subclassName() const { return L""; }

  double getDouble(int code, double defaultValue = 0.0) const;
  void setDouble(int code, double value);
  OdInt64 getInt(int code, OdInt64 defaultValue = 0) const;
  void setInt(int code, OdInt64 value);
  OdString getString(int code) const;
  void setString(int code, const OdString& value);
  OdDbObjectId getId(int code) const;
  void setId(int code, OdDbObjectId id);
  OdGePoint3d getPoint(int code) const;
  void setPoint(int code, const OdGePoint3d& p, bool withZ = true);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  // Index into m_fields.tags of the first tag with the code, or -1.
  long find(int code) const;
  void setTag(const OdDbTagBuffer::Tag& tag);
  OdDbTagBuffer m_fields;

private:
  // The tag of the code, opened for reading; null when there is none.
  const OdDbTagBuffer::Tag* readTag(int code) const;
};

// Declares the table and its record class. A macro named VYDB_, the record name and _MEMBERS must
// exist where this is used, since its text becomes the record's extra members; the constructor is
// only declared here and needs its own definition.
#define VYDB_DECLARE_FIELDS_RECORD(Table, Rec, Name, Subclass)                  \
  VYDB_DECLARE_TABLE(Table, Rec, Name)                                          \
  class Rec : public OdDbFieldsRecord                                           \
  {                                                                             \
  public:                                                                       \
    VYRX_DECLARE_MEMBERS(Rec);                                                  \
    Rec();                                                                      \
    const wchar_t* subclassName() const override { return Subclass; }           \
    VYDB_##Rec##_MEMBERS                                                        \
  };                                                                            \
  typedef OdSmartPtr<Rec> Rec##Ptr;
