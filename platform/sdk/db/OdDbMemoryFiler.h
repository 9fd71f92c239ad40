#pragma once
#include "OdDbFiler.h"

#include <string>
#include <vector>

// Fields of one object held in memory as group codes and values: undo snapshots and clones.
class OdDbTagBuffer
{
public:
  struct Tag
  {
    OdInt16 code;
    OdUInt8 kind; // Kind
    union
    {
      OdInt64 i;
      double d;
      const wchar_t* literal;
      OdDbStub* id;
      OdUInt64 stringIndex;
    };
  };
  enum Kind : OdUInt8
  {
    kInt,
    kDouble,
    kLiteral,
    kString,
    kId
  };
  // A tag of the code and kind; the caller sets its value.
  static Tag makeTag(int code, Kind kind)
  {
    Tag t;
    t.code = OdInt16(code);
    t.kind = kind;
    return t;
  }

  std::vector<Tag> tags;
  std::vector<OdString> strings;
  void clear()
  {
    tags.clear();
    strings.clear();
  }
  bool empty() const { return tags.empty(); }
  // Kept fields read from a file: the x of a point whose y does not follow it cannot be written
  // back as a point, so it goes, and the filer hears of each.
  void dropPointsWithoutY(OdDbDxfFiler* f);
};

// Writes and reads an OdDbTagBuffer. Ids are kept as ids; a copy filer may translate them.
class OdDbMemoryFiler : public OdDbDxfFiler
{
public:
  OdDbMemoryFiler(OdDbTagBuffer& buffer, OdDbDatabase* db, FilerType type = kUndoFiler)
    : m_buf(buffer), m_db(db), m_type(type)
  {
  }

  FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_db; }

  void wrString(int code, const OdString& value) override;
  void wrLiteral(int code, const wchar_t* value) override;
  void wrInt(int code, OdInt64 value) override;
  void wrDouble(int code, double value) override;
  void wrObjectId(int code, OdDbObjectId id) override;

  bool atSubclassData(const wchar_t* name) override;
  bool atAllItems() override;
  bool atEOF() override { return m_pos + 1 >= m_end; }
  int nextItem() override;
  void pushBackItem() override;
  int currentCode() const override { return m_pos >= 0 && m_pos < m_end ? cur().code : -1; }
  OdString rdString() override;
  OdInt64 rdInt() override;
  double rdDouble() override;
  OdDbObjectId rdObjectId() override;

  // Ids read pass through this, when set (cloning into another database).
  void setIdTranslator(OdDbObjectId (*translate)(void* ctx, OdDbObjectId id), void* ctx)
  {
    m_translate = translate;
    m_ctx = ctx;
  }

private:
  OdDbTagBuffer::Tag& addTag(int code, OdDbTagBuffer::Kind kind);
  const OdDbTagBuffer::Tag& cur() const { return m_buf.tags[size_t(m_pos)]; }
  OdDbTagBuffer& m_buf;
  OdDbDatabase* m_db;
  FilerType m_type;
  long m_pos = -1;
  long m_end = -1;
  long m_begin = -1;
  bool m_hasMarkers = false;
  bool m_scanned = false;
  std::wstring m_lastMarker;
  OdDbObjectId (*m_translate)(void*, OdDbObjectId) = nullptr;
  void* m_ctx = nullptr;
};
