#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "OdDbDatabaseImpl.h"
#include "OdRxEventReactor.h"
#include "OdDbDictionary.h"
#include "OdDbDxfReadThreads.h"
#include "OdDbEntity.h"
#include "OdDbFiler.h"
#include "OdDbObjectExtras.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdDbSysVarTable.h"
#include "OdResBuf.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <exception>

namespace
{
// Writes group codes and values as DXF text into one buffer.
class DxfTextWriter : public OdDbDxfFiler
{
public:
  explicit DxfTextWriter(OdDbDatabase* db) : m_db(db) { out.reserve(1 << 20); }
  FilerType filerType() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_db; }

  // The group code right-aligned in three places, as "%3d" gives it.
  void code(int c)
  {
    char b[16];
    auto r = std::to_chars(b, b + sizeof b, c);
    for (std::ptrdiff_t n = r.ptr - b; n < 3; ++n)
      out += ' ';
    out.append(b, size_t(r.ptr - b));
    out += '\n';
  }
  void wrString(int c, const OdString& v) override { text(c, v.c_str(), size_t(v.getLength())); }
  void wrLiteral(int c, const wchar_t* v) override { text(c, v, std::wcslen(v)); }
  void wrInt(int c, OdInt64 v) override
  {
    code(c);
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    out.append(b, size_t(r.ptr - b));
    out += '\n';
  }
  void wrDouble(int c, double v) override
  {
    // No reader takes inf or nan: a value that is none is written as 0 (the entity that holds
    // it is then left out as degenerate, if it must be, when the file is read again).
    if (!std::isfinite(v))
      v = 0.0;
    code(c);
    char b[32];
    auto r = std::to_chars(b, b + sizeof b, v);
    out.append(b, size_t(r.ptr - b));
    // A whole number gets its decimal point.
    if (std::find_if(b, r.ptr, [](char ch) { return ch == '.' || ch == 'e' || ch == 'n'; }) == r.ptr)
      out += ".0";
    out += '\n';
  }
  void wrObjectId(int c, OdDbObjectId id) override
  {
    const bool live = !id.isNull() && !(id.stub()->flags & OdDbStub::kNeverAdded) && id.stub()->object;
    wrHandle(c, live ? id.getHandle() : OdDbHandle());
  }
  void wrHandle(int c, OdDbHandle h) override
  {
    code(c);
    char b[20];
    auto r = std::to_chars(b, b + sizeof b, OdUInt64(h), 16);
    for (char* p = b; p < r.ptr; ++p)
      if (*p >= 'a')
        *p = char(*p - 'a' + 'A');
    out.append(b, size_t(r.ptr - b));
    out += '\n';
  }
  bool atSubclassData(const wchar_t*) override { return false; }
  bool atEOF() override { return true; }
  int nextItem() override { return -1; }
  void pushBackItem() override {}
  int currentCode() const override { return -1; }
  OdString rdString() override { return OdString(); }
  OdInt64 rdInt() override { return 0; }
  double rdDouble() override { return 0; }
  OdDbObjectId rdObjectId() override { return OdDbObjectId(); }

  void pair(int c, const char* v)
  {
    code(c);
    out += v;
    out += '\n';
  }

  std::string out;
  // Texts that come before `out`, written in parts elsewhere and kept as they are.
  std::vector<std::string> before;
  // Ends `out` here: `text` follows it, then what is written next.
  void appendPart(std::string&& text)
  {
    before.push_back(std::move(out));
    before.push_back(std::move(text));
    out = std::string();
  }

private:
  // A value is one line: its line breaks become blanks. Text that is all ASCII, as nearly all
  // is, goes without a copy in UTF-8 first.
  void text(int c, const wchar_t* v, size_t n)
  {
    code(c);
    const size_t start = out.size();
    out.resize(start + n);
    char* to = &out[start];
    for (size_t k = 0; k < n; ++k)
    {
      const wchar_t ch = v[k];
      if (ch >= 0x80)
      {
        out.resize(start);
        std::string s = OdString(std::wstring(v, n)).toUtf8();
        for (char& b : s)
          if (b == '\n' || b == '\r')
            b = ' ';
        out += s;
        break;
      }
      to[k] = ch == '\n' || ch == '\r' ? ' ' : char(ch);
    }
    out += '\n';
  }

  OdDbDatabase* m_db;
};

bool isLive(OdDbObjectId id)
{
  return !id.isNull() && id.stub()->object && !id.isErased();
}

// Whether the chain of owners leads to the drawing's root without a gap.
bool reachable(OdDbObjectId id, OdDbDatabaseImpl& d, int depth = 0)
{
  if (id == d.m_nod)
    return true;
  if (!isLive(id) || depth > 64)
    return false;
  OdDbObject* o = id.stub()->object;
  if (o->isKindOf(OdDbEntity::desc()) || o->isKindOf(OdDbSymbolTableRecord::desc()) || o->isKindOf(OdDbSymbolTable::desc()))
    return true;
  if (o->isA()->dxfName().isEmpty())
    return false;
  return reachable(o->ownerId(), d, depth + 1);
}

void writeXData(DxfTextWriter& w, const OdDbObject* o)
{
  const OdDbObjectExtras* ex = o->extras();
  if (!ex)
    return;
  for (const auto& x : ex->xdata)
    for (const OdResBuf* p = x.second.get(); p; p = p->next().get())
    {
      const int c = p->restype();
      switch (p->kind())
      {
      case OdResBuf::kInt: w.wrInt(c, p->getInt64()); break;
      case OdResBuf::kDouble: w.wrDouble(c, p->getDouble()); break;
      case OdResBuf::kPoint:
      {
        double x0, y0, z0;
        p->getPoint(x0, y0, z0);
        w.wrDouble(c, x0);
        w.wrDouble(c + 10, y0);
        w.wrDouble(c + 20, z0);
        break;
      }
      case OdResBuf::kHandle: w.wrString(c, p->getHandle().ascii()); break;
      default: w.wrString(c, p->getString()); break;
      }
    }
}

// The record name: a proxy's is that of the class it stands for.
OdString recordName(const OdDbObject* o)
{
  if (o->isA() == OdDbProxyEntity::desc())
    return static_cast<const OdDbProxyEntity*>(o)->originalDxfName();
  if (o->isA() == OdDbProxyObject::desc())
    return static_cast<const OdDbProxyObject*>(o)->originalDxfName();
  return o->isA()->dxfName();
}

void writeObject(DxfTextWriter& w, const OdDbObject* o)
{
  w.wrString(0, recordName(o));
  o->dxfOutFields(&w);
  writeXData(w, o);
}

void writeEntity(DxfTextWriter& w, OdDbObjectId id)
{
  OdDbEntityPtr ent = OdDbEntityPtr(id.openObject());
  if (!ent || ent->isA()->dxfName().isEmpty())
    return;
  writeObject(w, ent);
  if (!ent->subHasDxfFollowers())
    return;
  for (OdDbObjectId f : ent->subDxfFollowers())
    if (OdDbObjectPtr fo = f.openObject())
      writeObject(w, fo);
  if (OdDbObjectPtr seqEnd = ent->subSeqEndId().openObject())
    writeObject(w, seqEnd);
}

const char* versionName(OdDb::DwgVersion version)
{
  switch (version)
  {
  case OdDb::kDHL_1021:
    return "AC1021";
  case OdDb::kDHL_1024:
    return "AC1024";
  case OdDb::kDHL_1027:
    return "AC1027";
  default:
    return "AC1032";
  }
}

void writeHeader(DxfTextWriter& w, OdDbDatabaseImpl& d, OdDb::DwgVersion version)
{
  w.pair(0, "SECTION");
  w.pair(2, "HEADER");
  w.pair(9, "$ACADVER");
  w.pair(1, versionName(version));
  w.pair(9, "$ACADMAINTVER");
  w.pair(70, "105");
  for (int i = 0; i < OdDbSysVarTable::count(); ++i)
  {
    const OdDbSysVarDesc& v = OdDbSysVarTable::at(i);
    if (!v.saved)
      continue;
    const OdDbSysVarValue& val = d.m_sysVars[size_t(i)];
    w.wrString(9, OdString(L"$") + v.name);
    switch (v.type)
    {
    case OdDbSysVarDesc::kString: w.wrString(v.dxfCode, val.s); break;
    case OdDbSysVarDesc::kDouble: w.wrDouble(v.dxfCode, val.d[0]); break;
    case OdDbSysVarDesc::kPoint3d: w.wrDouble(10, val.d[0]); w.wrDouble(20, val.d[1]); w.wrDouble(30, val.d[2]); break;
    case OdDbSysVarDesc::kPoint2d: w.wrDouble(10, val.d[0]); w.wrDouble(20, val.d[1]); break;
    default: w.wrInt(v.dxfCode, val.i); break;
    }
  }
  w.pair(9, "$HANDSEED");
  w.wrString(5, OdDbHandle(d.m_handseed).ascii());
  w.pair(0, "ENDSEC");
}

void writeTables(DxfTextWriter& w, OdDbDatabaseImpl& d)
{
  w.pair(0, "SECTION");
  w.pair(2, "TABLES");
  for (OdDbObjectId tableId : {d.m_viewportTable, d.m_linetypeTable, d.m_layerTable, d.m_textStyleTable, d.m_viewTable,
                               d.m_ucsTable, d.m_regAppTable, d.m_dimStyleTable, d.m_blockTable})
  {
    OdDbSymbolTablePtr table = tableId.openObject();
    if (!table)
      continue;
    w.pair(0, "TABLE");
    w.wrString(2, table->tableName());
    table->dxfOutFields(&w);
    if (tableId == d.m_dimStyleTable)
    {
      w.pair(100, "AcDbDimStyleTable");
      w.pair(71, "0");
    }
    for (OdDbObjectId rid : table->recordIds())
      if (OdDbObjectPtr rec = rid.openObject())
        writeObject(w, rec);
    w.pair(0, "ENDTAB");
  }
  w.pair(0, "ENDSEC");
}

void writeBlocks(DxfTextWriter& w, OdDbDatabaseImpl& d)
{
  w.pair(0, "SECTION");
  w.pair(2, "BLOCKS");
  OdDbSymbolTablePtr table = d.m_blockTable.openObject();
  for (OdDbObjectId bid : table->recordIds())
  {
    OdDbBlockTableRecordPtr btr = bid.openObject();
    if (!btr)
      continue;
    const bool paper = bid == d.m_paperSpace;
    w.pair(0, "BLOCK");
    w.wrString(5, btr->beginHandle().ascii());
    w.wrObjectId(330, bid);
    w.pair(100, "AcDbEntity");
    if (paper)
      w.pair(67, "1");
    w.pair(8, "0");
    btr->dxfOutBlockBegin(&w);
    // Model space and the current layout write their entities in ENTITIES.
    if (bid != d.m_modelSpace && bid != d.m_paperSpace)
      for (OdDbObjectId eid : btr->entityIds())
        writeEntity(w, eid);
    w.pair(0, "ENDBLK");
    w.wrString(5, btr->endHandle().ascii());
    w.wrObjectId(330, bid);
    w.pair(100, "AcDbEntity");
    if (paper)
      w.pair(67, "1");
    w.pair(8, "0");
    w.pair(100, "AcDbBlockEnd");
  }
  w.pair(0, "ENDSEC");
}

// The file's own entries, then one for each class of proxies that has none (proxies copied
// from another drawing).
void writeClasses(DxfTextWriter& w, OdDbDatabaseImpl& d)
{
  w.pair(0, "SECTION");
  w.pair(2, "CLASSES");
  std::vector<OdString> written;
  for (const OdDbClassEntry& entry : d.m_classEntries)
  {
    w.pair(0, "CLASS");
    for (const auto& tag : entry.tags)
      w.wrString(tag.first, tag.second);
    written.push_back(entry.dxfName);
  }
  d.forEachStub([&](OdDbStub* s) {
    const OdDbObject* o = s->object;
    if (!o || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
      return;
    OdString dxfName, className;
    const bool entity = o->isA() == OdDbProxyEntity::desc();
    if (entity)
    {
      dxfName = static_cast<const OdDbProxyEntity*>(o)->originalDxfName();
      className = static_cast<const OdDbProxyEntity*>(o)->originalClassName();
    }
    else if (o->isA() == OdDbProxyObject::desc())
    {
      dxfName = static_cast<const OdDbProxyObject*>(o)->originalDxfName();
      className = static_cast<const OdDbProxyObject*>(o)->originalClassName();
    }
    else
      return;
    if (std::find(written.begin(), written.end(), dxfName) != written.end())
      return;
    written.push_back(dxfName);
    w.pair(0, "CLASS");
    w.wrString(1, dxfName);
    w.wrString(2, className.isEmpty() ? dxfName : className);
    w.wrString(3, L"");
    w.pair(90, "0");
    w.pair(91, "0");
    w.pair(280, "0");
    w.pair(281, entity ? "1" : "0");
  });
  w.pair(0, "ENDSEC");
}

// The kinds of entity that write their fields from their own members and the names of the
// records they name, opening nothing: several threads may write them at once.
std::vector<const OdRxClass*> kindsWrittenAlone()
{
  std::vector<const OdRxClass*> kinds;
  for (const wchar_t* name : {L"LINE", L"ARC", L"CIRCLE", L"POINT", L"LWPOLYLINE", L"ELLIPSE", L"TEXT", L"3DFACE", L"SOLID",
                              L"TRACE", L"RAY", L"XLINE"})
    if (const OdRxClass* c = odrxClassDictionary().findByDxfName(name))
      kinds.push_back(c);
  return kinds;
}

// Writes the entities `ids` in order. In a large drawing those of the kinds above without
// XData are written in parts on several threads, each part into a text of its own, and the
// others one by one here; the texts are then joined in order, so the bytes are those of one
// pass.
void writeEntityList(DxfTextWriter& w, const std::vector<OdDbObjectId>& ids)
{
  const int parts = int(std::min<size_t>(size_t(odDbDxfParts(ids.size() * 130)), ids.size()));
  if (parts < 2)
  {
    for (OdDbObjectId id : ids)
      writeEntity(w, id);
    return;
  }
  // Opened here, one after another: the threads only read them (an entity listed twice too).
  const std::vector<const OdRxClass*> alone = kindsWrittenAlone();
  std::vector<OdDbObjectPtr> opened(ids.size());
  for (size_t n = 0; n < ids.size(); ++n)
  {
    const OdDbObject* o = ids[n].stub()->object;
    const OdDbObjectExtras* ex = o->extras();
    if (std::find(alone.begin(), alone.end(), o->isA()) != alone.end() && (!ex || ex->xdata.empty()))
      opened[n] = ids[n].openObject();
  }
  const size_t count = size_t(parts);
  std::vector<std::string> texts(count);
  std::vector<std::vector<std::pair<size_t, size_t>>> others(count); // the entity, where it goes
  std::vector<std::exception_ptr> failed(count);
  odDbOnThreads(parts, [&](int k) {
    const size_t from = ids.size() * size_t(k) / size_t(parts), to = ids.size() * size_t(k + 1) / size_t(parts);
    DxfTextWriter part(w.database());
    part.out.reserve((to - from) * 130);
    try
    {
      for (size_t n = from; n < to; ++n)
        if (opened[n])
          writeObject(part, opened[n].get());
        else
          others[size_t(k)].emplace_back(n, part.out.size());
    }
    catch (...)
    {
      failed[size_t(k)] = std::current_exception();
    }
    texts[size_t(k)] = std::move(part.out);
  });
  for (size_t k = 0; k < count; ++k)
  {
    if (failed[k])
      std::rethrow_exception(failed[k]);
    if (others[k].empty())
    {
      w.appendPart(std::move(texts[k]));
      continue;
    }
    size_t at = 0;
    for (const auto& other : others[k])
    {
      w.out.append(texts[k], at, other.second - at);
      at = other.second;
      writeEntity(w, ids[other.first]);
    }
    w.out.append(texts[k], at, std::string::npos);
    std::string().swap(texts[k]);
  }
}

void writeEntities(DxfTextWriter& w, OdDbDatabaseImpl& d)
{
  w.pair(0, "SECTION");
  w.pair(2, "ENTITIES");
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectId space : {d.m_modelSpace, d.m_paperSpace})
    if (OdDbBlockTableRecordPtr btr = space.openObject())
      for (OdDbObjectId eid : btr->rawEntityIds())
        if (isLive(eid))
          ids.push_back(eid);
  writeEntityList(w, ids);
  w.pair(0, "ENDSEC");
}

void writeObjects(DxfTextWriter& w, OdDbDatabaseImpl& d)
{
  w.pair(0, "SECTION");
  w.pair(2, "OBJECTS");
  if (OdDbObjectPtr nod = d.m_nod.openObject())
    writeObject(w, nod);
  d.forEachStub([&](OdDbStub* s) {
    OdDbObject* o = s->object;
    if (!o || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)) || OdDbObjectId(s) == d.m_nod)
      return;
    if (o->isKindOf(OdDbEntity::desc()) || o->isKindOf(OdDbSymbolTable::desc()) ||
        o->isKindOf(OdDbSymbolTableRecord::desc()) || o->isA()->dxfName().isEmpty())
      return;
    // An object whose owner is gone (or of a class this build does not keep) goes with it.
    if (!reachable(OdDbObjectId(s), d))
      return;
    writeObject(w, OdDbObjectPtr(o));
  });
  w.pair(0, "ENDSEC");
}
} // namespace

OdDb::DwgVersion OdDbDatabase::writtenVersion(OdDb::DwgVersion version)
{
  switch (version)
  {
  case OdDb::kDHL_1021:
  case OdDb::kDHL_1024:
  case OdDb::kDHL_1027:
    return version;
  default:
    return OdDb::kDHL_1032;
  }
}

// The applications that layers write their transparency and description under.
void registerLayerApplications(OdDbDatabase* db)
{
  OdDbSymbolTablePtr layers = db->getLayerTableId().openObject();
  if (!layers)
    return;
  for (OdDbObjectId id : layers->recordIds())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(id.openObject());
    if (layer && layer->needsFileApplications())
    {
      db->registerApp(OdDbLayerTableRecord::kTransparencyApp);
      db->registerApp(OdDbLayerTableRecord::kDescriptionApp);
      return;
    }
  }
}

void OdDbDatabase::writeCopy(const OdString& path, OdDb::SaveType, OdDb::DwgVersion version)
{
  registerLayerApplications(this);
  DxfTextWriter w(this);
  OdDbDatabaseImpl& d = *m_impl;
  // About as many bytes as a line or an arc takes: the buffer grows seldom (when the entities
  // are not written in parts, which keep their own).
  if (odDbDxfParts(d.stubCount() * 130) < 2)
    w.out.reserve(d.stubCount() * 160 + (1 << 20));
  writeHeader(w, d, writtenVersion(version));
  writeClasses(w, d);
  writeTables(w, d);
  writeBlocks(w, d);
  writeEntities(w, d);
  writeObjects(w, d);
  w.pair(0, "EOF");

  // The old file stays until the new one is complete.
  QSaveFile file(path.toQString());
  const auto fail = [&](const char* what) {
    throw OdError(eFileWriteError, QCoreApplication::translate("OdDbDatabase", what).arg(path.toQString(), file.errorString()));
  };
  if (!file.open(QIODevice::WriteOnly))
    fail("Cannot write %1: %2");
  w.before.push_back(std::move(w.out));
  for (const std::string& text : w.before)
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
      fail("Cannot write %1: %2");
  if (!file.commit())
    fail("Cannot write %1: %2");
}

void OdDbDatabase::writeFile(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version)
{
  writeCopy(path, type, version);
  m_impl->m_filename = path;
  m_impl->m_dbmod = 0;
  odrxFireEvent([&](OdRxEventReactor* r) { r->saveComplete(this, path); });
}
