#pragma once
#include "OdDbFiler.h"
#include "OdGePoint3d.h"

#include <list>

// Records what an entity writes of its fields, item by item in write order, so that the
// selection filter can turn them into rows. Points and vectors are kept as one item each;
// references to layers and linestyles are kept as the records' names.
class CVyDlgFilterSelectedFiler : public OdDbDxfFiler
{
public:
  struct RecordedItem
  {
    enum Kind
    {
      kText,
      kInt,
      kReal,
      kPoint,
      kId
    };
    int groupCode = 0;
    Kind kind = kText;
    OdString text;
    OdInt64 integer = 0;
    double real = 0.0;
    OdGePoint3d point;
    OdDbObjectId id;
  };

  explicit CVyDlgFilterSelectedFiler(OdDbDatabase* database) : db(database), position(items.end()) {}

  FilerType filerType() const override { return kCopyFiler; }
  OdDbDatabase* database() const override { return db; }

  void wrString(int code, const OdString& value) override;
  void wrInt(int code, OdInt64 value) override;
  void wrDouble(int code, double value) override;
  void wrObjectId(int code, OdDbObjectId id) override;
  void wrPoint3d(int code, const OdGePoint3d& p) override;
  void wrPoint2d(int code, const OdGePoint2d& p) override;
  void wrVector3d(int code, const OdGeVector3d& v) override;

  // Reading back, from the first item after seek(0) or a subclass marker.
  bool atSubclassData(const wchar_t* name) override;
  bool atEOF() override;
  bool atEndOfObject() const { return position == items.end(); }
  int nextItem() override;
  void pushBackItem() override;
  int currentCode() const override { return m_currentCode; }
  OdString rdString() override;
  OdInt64 rdInt() override;
  double rdDouble() override;
  OdDbObjectId rdObjectId() override;
  // Offset 0 from the start goes back to the first item; anything else does nothing.
  void seek(OdUInt64 offset);

  OdDbDatabase* db;
  std::list<RecordedItem> items;
  std::list<RecordedItem>::iterator position;

private:
  RecordedItem& append(int code, RecordedItem::Kind kind);

  int m_currentCode = 0;
  const RecordedItem* m_current = nullptr;
};
