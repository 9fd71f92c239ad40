#include "OdCmColor.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabaseImpl.h"
#include "OdStreamBuf.h"
#include "OdDbDictionary.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbDxfReadThreads.h"
#include "OdDbEntity.h"
#include "OdDbFiler.h"
#include "OdDbGroup.h"
#include "OdDbLayerTable.h"
#include "OdDbLayout.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMInsertBlock.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbAlignedDimension.h"
#include "OdDbGenericDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRotatedDimension.h"
#include "OdDbObjectExtras.h"
#include "OdDbProxyData.h"
#include "OdDbOtherTables.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdDbRasterImage.h"
#include "OdDbRegAppTable.h"
#include "OdDbSequenceEnd.h"
#include "OdDbSysVarTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbViewport.h"
#include "OdResBuf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <cwchar>
#include <cerrno>
#include <limits>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Handles above this are taken as damage: the handle seed must never come near wrapping.
const OdUInt64 kMaxFileHandle = (OdUInt64(1) << 48) - 1;

struct Tag
{
  // Left unset when made in bulk: the threads that fill them touch their memory first.
  Tag() {}
  Tag(const char* t, OdUInt32 n, int c) : text(t), length(n), code(c) {}
  const char* text; // the value, in the file's buffer
  OdUInt32 length;
  int code;
};

// A damaged file: the reason and the line where it shows, or the tag's value from which the
// line is counted (tags keep no line numbers, to stay small).
struct DxfDamage
{
  OdString reason;
  OdUInt32 line;
  const char* at = nullptr;
};

// The line of the group code whose value starts at `at`.
OdUInt32 lineAt(const QByteArray& data, const char* at)
{
  const char* begin = data.constData();
  if (at < begin || at > begin + data.size())
    return 0;
  return OdUInt32(std::count(begin, at, '\n'));
}

// A group code of up to four plain digits, as nearly every file writes them, without the
// general parser; anything else goes to it.
bool parseCode(const char* s, OdUInt32 n, int& code)
{
  if (n >= 1 && n <= 4)
  {
    int v = 0;
    OdUInt32 k = 0;
    for (; k < n && unsigned(s[k] - '0') < 10; ++k)
      v = v * 10 + (s[k] - '0');
    if (k == n)
    {
      code = v;
      return true;
    }
  }
  auto r = std::from_chars(s, s + n, code);
  return r.ec == std::errc() && r.ptr == s + n;
}

// Eight bytes at a time: a byte of x is 0 where the text has a newline, and the sum below
// sets the top bit of every byte that is not 0, without carries between bytes.
size_t countNewlines(const char* data, size_t size)
{
  const OdUInt64 lows = 0x7F7F7F7F7F7F7F7FULL, newlines = 0x0A0A0A0A0A0A0A0AULL;
  size_t n = 0, k = 0;
  for (; k + 8 <= size; k += 8)
  {
    OdUInt64 w;
    std::memcpy(&w, data + k, 8);
    const OdUInt64 x = w ^ newlines;
    const OdUInt64 nonZero = ((x & lows) + lows) | x;
    // One bit (the top) per newline byte: the multiply adds the bytes up into the top byte.
    n += size_t((((~nonZero & ~lows) >> 7) * 0x0101010101010101ULL) >> 56);
  }
  for (; k < size; ++k)
    n += data[k] == '\n';
  return n;
}

// The tags of lines [data, end), the first being line `firstLine` and a group code; `out`
// has room for them all. Ends at EOF (sets `sawEof`) or at damage (thrown). Returns how many.
size_t tokenizeRange(const char* data, const char* end, OdUInt32 firstLine, Tag* out, bool& sawEof)
{
  Tag* const first = out;
  const char* p = data;
  OdUInt32 line = firstLine;
  // Lines are short (a code, a number): a plain loop beats a call per line.
  auto nextLine = [&](const char*& s, OdUInt32& len) -> bool {
    if (p >= end)
      return false;
    s = p;
    const char* e = p;
    while (e < end && *e != '\n')
      ++e;
    p = e < end ? e + 1 : end;
    if (e > s && e[-1] == '\r')
      --e;
    len = OdUInt32(e - s);
    ++line;
    return true;
  };
  while (p < end)
  {
    const char* cs;
    OdUInt32 clen;
    const OdUInt32 codeLine = line;
    if (!nextLine(cs, clen))
      break;
    while (clen && (*cs == ' ' || *cs == '\t'))
      ++cs, --clen;
    while (clen && (cs[clen - 1] == ' ' || cs[clen - 1] == '\t'))
      --clen;
    if (clen == 0 && p >= end)
      break;
    int code = 0;
    if (!parseCode(cs, clen, code))
      throw DxfDamage{L"a group code is not a number", codeLine};
    const char* vs;
    OdUInt32 vlen;
    if (!nextLine(vs, vlen))
      throw DxfDamage{L"the file ends inside a group", codeLine};
    *out++ = Tag{vs, vlen, code};
    if (code == 0 && vlen >= 3 && std::strncmp(vs, "EOF", 3) == 0)
    {
      sawEof = true; // what follows the end is not part of the drawing
      break;
    }
  }
  return size_t(out - first);
}

std::atomic<int> g_readThreads{0};

// How many parts a text of `size` bytes is split into.
int partsFor(size_t size)
{
  const int set = g_readThreads.load();
  if (set > 0)
    return set;
  const size_t kPartBytes = size_t(4) << 20; // below this a thread costs more than it saves
  const int machine = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
  return int(std::max<size_t>(1, std::min<size_t>(size_t(machine), size / kPartBytes)));
}

// Runs work(k) for k in [0, n) on n threads (the calling one among them).
template <class Work>
void onThreads(int n, const Work& work)
{
  std::vector<std::thread> threads;
  for (int k = 1; k < n; ++k)
    threads.emplace_back([&work, k] { work(k); });
  work(0);
  for (std::thread& t : threads)
    t.join();
}

// Two lines make a tag. Large texts are split into parts at lines of group codes and the
// parts are read at once on several threads; the tags, their order and the damage reported
// (the first in the file, unless EOF comes before it) are those of one pass from the start.
std::vector<Tag> tokenize(const char* data, size_t size)
{
  const char* const end = data + size;
  int parts = partsFor(size);
  // Parts start after a newline, at first evenly by bytes.
  std::vector<const char*> starts{data};
  for (int k = 1; k < parts; ++k)
  {
    const char* at = data + size * size_t(k) / size_t(parts);
    at = at < end ? static_cast<const char*>(std::memchr(at, '\n', size_t(end - at))) : nullptr;
    if (at && at + 1 < end && at + 1 > starts.back())
      starts.push_back(at + 1);
  }
  parts = int(starts.size());
  std::vector<size_t> newlines(size_t(parts), 0);
  onThreads(parts, [&](int k) {
    const char* to = k + 1 < parts ? starts[size_t(k) + 1] : end;
    newlines[size_t(k)] = countNewlines(starts[size_t(k)], size_t(to - starts[size_t(k)]));
  });
  // A part without a newline (inside one long line) joins the part before it.
  for (int k = parts - 1; k > 0; --k)
    if (newlines[size_t(k)] == 0)
    {
      starts.erase(starts.begin() + k);
      newlines.erase(newlines.begin() + k);
    }
  parts = int(starts.size());
  // A part that would start on a value line starts one line later.
  std::vector<size_t> firstLine(size_t(parts), 0); // counted from 0
  size_t before = 0;
  for (int k = 0; k < parts; ++k)
  {
    firstLine[size_t(k)] = before;
    before += newlines[size_t(k)];
    if (k == 0 || firstLine[size_t(k)] % 2 == 0)
      continue;
    const char* to = k + 1 < parts ? starts[size_t(k) + 1] : end;
    // The part holds a newline: it goes on to the next part's start at most.
    starts[size_t(k)] = static_cast<const char*>(std::memchr(starts[size_t(k)], '\n', size_t(to - starts[size_t(k)]))) + 1;
    ++firstLine[size_t(k)];
  }
  // Room for every tag of a part: half its lines (a part before the last holds an even
  // number), and one more in the last for a last line without newline.
  std::vector<size_t> offset(size_t(parts) + 1, 0);
  for (int k = 0; k < parts; ++k)
  {
    const size_t lines = (k + 1 < parts ? firstLine[size_t(k) + 1] : before + 1) - firstLine[size_t(k)];
    offset[size_t(k) + 1] = offset[size_t(k)] + lines / 2 + (k + 1 < parts ? 0 : 1);
  }
  std::vector<Tag> tags(offset.back());
  std::vector<size_t> count(size_t(parts), 0);
  std::vector<char> sawEof(size_t(parts), 0);
  std::vector<std::unique_ptr<DxfDamage>> damage{size_t(parts)};
  onThreads(parts, [&](int k) {
    const char* to = k + 1 < parts ? starts[size_t(k) + 1] : end;
    if (starts[size_t(k)] >= to)
      return;
    bool eof = false;
    try
    {
      count[size_t(k)] = tokenizeRange(starts[size_t(k)], to, OdUInt32(firstLine[size_t(k)] + 1), &tags[offset[size_t(k)]], eof);
    }
    catch (const DxfDamage& d)
    {
      damage[size_t(k)] = std::make_unique<DxfDamage>(d);
    }
    sawEof[size_t(k)] = eof;
  });
  // The parts in file order, up to EOF or the first damage.
  size_t kept = 0;
  for (int k = 0; k < parts; ++k)
  {
    if (damage[size_t(k)])
      throw *damage[size_t(k)];
    if (kept != offset[size_t(k)])
      std::copy(tags.begin() + std::ptrdiff_t(offset[size_t(k)]), tags.begin() + std::ptrdiff_t(offset[size_t(k)] + count[size_t(k)]),
                tags.begin() + std::ptrdiff_t(kept));
    kept += count[size_t(k)];
    if (sawEof[size_t(k)])
      break;
  }
  tags.resize(kept);
  return tags;
}

std::string trimmed(const Tag& t)
{
  const char* s = t.text;
  OdUInt32 n = t.length;
  while (n && (*s == ' ' || *s == '\t'))
    ++s, --n;
  while (n && (s[n - 1] == ' ' || s[n - 1] == '\t'))
    --n;
  return std::string(s, n);
}

// The tag's text without the blanks around it.
std::pair<const char*, OdUInt32> bare(const Tag& t)
{
  const char* s = t.text;
  OdUInt32 n = t.length;
  while (n && (*s == ' ' || *s == '\t'))
    ++s, --n;
  while (n && (s[n - 1] == ' ' || s[n - 1] == '\t'))
    --n;
  return {s, n};
}

bool is(const Tag& t, const char* text)
{
  const auto b = bare(t);
  // Most tests fail at the first letter.
  return b.second != 0 && b.first[0] == text[0] && std::strlen(text) == b.second && std::memcmp(b.first, text, b.second) == 0;
}

// Whether the tag's text is the ASCII text `name`.
bool isWide(const Tag& t, const wchar_t* name)
{
  const auto b = bare(t);
  OdUInt32 k = 0;
  for (; k < b.second && name[k]; ++k)
    if (wchar_t(static_cast<unsigned char>(b.first[k])) != name[k])
      return false;
  return k == b.second && !name[k];
}

// A hexadecimal handle; 0 for text that is none.
OdUInt64 handleOf(const Tag& t)
{
  const auto b = bare(t);
  OdUInt64 v = 0;
  if (b.second == 0 || b.second > 16)
    return 0;
  for (OdUInt32 k = 0; k < b.second; ++k)
  {
    const char c = b.first[k];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = unsigned(c - 'A' + 10);
    else
      return 0;
    v = v * 16 + d;
  }
  return v;
}

// A number such as -12.375 with up to 15 digits and no exponent, as files mostly write them:
// the digits and the power of ten are exact doubles, so their quotient is the correctly
// rounded value, the one std::from_chars gives. Like it, reads the number at the start of
// [s, e). False for any other text, which goes to std::from_chars.
bool plainDecimal(const char* s, const char* e, double& value)
{
  static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = s < e && *s == '-';
  if (negative)
    ++s;
  OdUInt64 m = 0;
  int digits = 0, decimals = 0;
  for (; s < e && unsigned(*s - '0') < 10; ++s, ++digits)
    m = m * 10 + unsigned(*s - '0');
  if (s < e && *s == '.')
    for (++s; s < e && unsigned(*s - '0') < 10; ++s, ++digits, ++decimals)
      m = m * 10 + unsigned(*s - '0');
  if (digits == 0 || digits > 15 || (s < e && (*s == 'e' || *s == 'E')))
    return false;
  const double v = double(m) / powers[decimals];
  value = negative ? -v : v;
  return true;
}

// OdDbHandle::parse on the tag's bytes, without making a wide string of them first.
bool parseHandle(const Tag& t, OdUInt64& value)
{
  const auto b = bare(t);
  OdUInt64 v = 0;
  int digits = 0;
  for (OdUInt32 k = 0; k < b.second && b.first[k]; ++k, ++digits)
  {
    const char c = b.first[k];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = unsigned(c - 'A' + 10);
    else if (c == ' ' || c == '\t' || c == '\r')
      break;
    else
      return false;
    if (digits >= 16)
      return false;
    v = (v << 4) | d;
  }
  if (digits == 0)
    return false;
  value = v;
  return true;
}

// Why an entity of the class with this file name was left out, when it gives no reason of its
// own: what the class needs to describe anything.
OdString whatItNeeds(const OdString& dxfName)
{
  static const std::pair<const wchar_t*, const char*> needs[] = {
    {L"CIRCLE", "a circle needs a radius greater than 0"},
    {L"ARC", "an arc needs a radius greater than 0"},
    {L"ELLIPSE", "an ellipse needs axes of a length greater than 0 and a ratio of its axes from 0.000001 up to 1"},
    {L"TEXT", "text needs a height and a width factor greater than 0 and a known alignment"},
    {L"ATTRIB", "an attribute needs a tag, a height and a width factor greater than 0"},
    {L"ATTDEF", "an attribute definition needs a tag, a height and a width factor greater than 0"},
    {L"MTEXT", "text needs a height greater than 0 and a known attachment"},
    {L"LWPOLYLINE", "a polyline needs vertices"},
    {L"POLYLINE", "a polyline needs vertices and a normal of a length greater than 0"},
    {L"VERTEX", "a vertex needs coordinates that are numbers and widths of 0 or more"},
    {L"INSERT", "a block reference needs a block and scale factors other than 0"},
    {L"RAY", "a ray needs a direction of a length greater than 0"},
    {L"XLINE", "a construction line needs a direction of a length greater than 0"},
    {L"3DFACE", "a face needs at least three corners"},
    {L"SOLID", "a filled area needs at least three corners"},
    {L"TRACE", "a trace needs at least three corners"},
    {L"SPLINE", "a spline needs enough control or fit points to make a curve"},
    {L"HATCH", "a hatch needs a boundary whose loops hold the edges they announce"},
    {L"IMAGE", "an image needs an image definition"},
  };
  for (const auto& n : needs)
    if (dxfName == n.first)
      return OdString(QCoreApplication::translate("OdDbDatabase", n.second));
  return OdString(QCoreApplication::translate("OdDbDatabase", "its values do not describe one"));
}

// An entity left out while reading; the line is counted from `at` once the file is read.
struct DxfLeftOut
{
  OdDbReadWarning warning;
  const char* at;
};

// Records found by name while reading, by table and the name as the file spells it.
typedef std::unordered_map<std::string, OdDbObjectId> DxfNameCache;

// Reads the group codes of one object of the file for its class.
class DxfTagReader : public OdDbDxfFiler
{
public:
  DxfTagReader(OdDbDatabase* db, const Tag* begin, const Tag* end, bool utf8, DxfNameCache* names = nullptr)
    : m_db(db), m_begin(begin), m_end(end), m_utf8(utf8), m_spelled(names ? names : &m_ownSpelled)
  {
    for (const Tag* t = begin; t < end; ++t)
      if (t->code == 100)
      {
        m_hasMarkers = true;
        break;
      }
  }
  FilerType filerType() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_db; }
  void repaired(const OdString& what) override { m_repairs.push_back(what); }
  std::vector<OdString> takeRepairs() { return std::move(m_repairs); }
  // The blocks made because the object named them.
  std::vector<OdDbObjectId> takeMadeBlocks() { return std::move(m_madeBlocks); }
  void wrString(int, const OdString&) override {}
  void wrInt(int, OdInt64) override {}
  void wrDouble(int, double) override {}
  void wrObjectId(int, OdDbObjectId) override {}

  bool atSubclassData(const wchar_t* name) override
  {
    if (!m_hasMarkers)
    {
      m_from = m_begin;
      m_to = m_end;
      m_pos = m_from - 1;
      return true;
    }
    // Asked again for the marker just read, the next group of that name (TEXT has two).
    const Tag* from = m_lastMarker && std::wcscmp(m_lastMarker, name) == 0 ? m_to : m_begin;
    m_lastMarker = name;
    for (const Tag* t = from; t < m_end; ++t)
      if (t->code == 100 && isWide(*t, name))
      {
        m_from = t + 1;
        m_to = m_from;
        while (m_to < m_end && m_to->code != 100)
          ++m_to;
        m_pos = m_from - 1;
        return true;
      }
    return false;
  }
  // Some writers leave out a class's own marker and put its fields after the last marker they
  // wrote (an ELLIPSE with "AcDbEntity" only). That group is the class's when it holds more
  // than the fields every entity has.
  bool atClassFields(const wchar_t* name) override
  {
    if (atSubclassData(name))
      return true;
    const Tag* last = m_end;
    while (last > m_begin && (last - 1)->code != 100)
      --last;
    if (last == m_begin)
      return false;
    bool own = false;
    for (const Tag* t = last; t < m_end && !own; ++t)
      own = !isCommonEntityCode(t->code);
    if (!own)
      return false;
    m_from = last;
    m_to = m_end;
    m_pos = m_from - 1;
    return true;
  }
  static bool isCommonEntityCode(int code)
  {
    switch (code)
    {
    case 5: case 6: case 8: case 48: case 60: case 62: case 67: case 92: case 102: case 160:
    case 284: case 310: case 330: case 347: case 348: case 360: case 370: case 390: case 410:
    case 420: case 430: case 440:
      return true;
    default:
      return code >= 1000;
    }
  }
  bool atAllItems() override
  {
    m_from = m_begin;
    m_to = m_end;
    m_pos = m_from - 1;
    m_lastMarker = nullptr;
    return true;
  }
  bool atEOF() override { return m_pos + 1 >= m_to; }
  int nextItem() override
  {
    if (m_pos + 1 >= m_to)
    {
      m_pos = m_to;
      return -1;
    }
    ++m_pos;
    return m_pos->code;
  }
  void pushBackItem() override
  {
    if (m_pos >= m_from)
      --m_pos;
  }
  int currentCode() const override { return m_pos >= m_from && m_pos < m_to ? m_pos->code : -1; }
  OdString rdString() override { return decode(m_pos->text, m_pos->length, m_utf8); }
  OdInt64 rdInt() override
  {
    const std::string s = trimmed(*m_pos);
    OdInt64 v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    {
      // A whole number written as a real is taken; one that no integer can hold is damage.
      double d = 0;
      auto r2 = std::from_chars(s.data(), s.data() + s.size(), d);
      if (r2.ec != std::errc() || !(d > -9.2e18 && d < 9.2e18))
        throw DxfDamage{L"an integer was expected", 0, m_pos->text};
      v = OdInt64(d);
    }
    return v;
  }
  double rdDouble() override
  {
    const char* s = m_pos->text;
    const char* e = s + m_pos->length;
    while (s < e && (*s == ' ' || *s == '\t'))
      ++s;
    double v = 0;
    if (!plainDecimal(s, e, v))
    {
      auto r = std::from_chars(s, e, v);
      if (r.ec != std::errc())
        throw DxfDamage{L"a number was expected", 0, m_pos->text};
    }
    if (!std::isfinite(v))
      throw DxfDamage{L"a number was expected", 0, m_pos->text};
    return v;
  }
  OdDbObjectId rdObjectId() override
  {
    const OdUInt64 h = handleOf(*m_pos);
    if (!(h && h <= kMaxFileHandle))
      return OdDbObjectId();
    if (!m_ahead)
      return m_db->getOdDbObjectId(OdDbHandle(h), true);
    OdDbStub* s = m_db->impl()->peekStub(h);
    m_missed = m_missed || !s;
    return OdDbObjectId(s);
  }
  OdDbObjectId rdNameOrId(OdDbObjectId table) override
  {
    const auto raw = bare(*m_pos);
    std::string key(reinterpret_cast<const char*>(&table), sizeof(table));
    key.append(raw.first, raw.second);
    auto hit = m_spelled->find(key);
    if (hit != m_spelled->end())
      return hit->second;
    if (m_ahead)
    {
      auto found = m_ahead->find(key);
      m_missed = m_missed || found == m_ahead->end();
      return found != m_ahead->end() ? found->second : OdDbObjectId();
    }
    const OdDbObjectId id = nameOrId(table);
    m_spelled->emplace(std::move(key), id);
    return id;
  }
  OdDbObjectId nameOrId(OdDbObjectId table)
  {
    const OdString name = rdString();
    auto it = m_names.find(std::make_pair(table.stub(), name.upper().wstr()));
    if (it != m_names.end())
      return it->second;
    OdDbObjectId id = OdDbSymbolTable::findRecord(table, name);
    // Files name layers they never define; such a layer is made, as other programs do, in
    // the colour of new layers.
    if (id.isNull() && !name.isEmpty() && table == m_db->getLayerTableId() && OdDbSymbolTableRecord::isValidName(name))
    {
      OdDbLayerTablePtr layers = table.openObject(OdDb::kForWrite);
      OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
      rec->setName(name);
      OdCmColor white;
      white.setColorIndex(7);
      rec->setColor(white);
      rec->setLinetypeObjectId(m_db->getLinetypeContinuousId());
      id = layers->add(rec);
    }
    // A block named before its definition (or never defined) is made now; its definition
    // fills it, and one never defined is reported once everything is read.
    if (id.isNull() && !name.isEmpty() && table == m_db->getBlockTableId())
    {
      id = blockToCome(table, name);
      if (!id.isNull())
        m_madeBlocks.push_back(id);
    }
    m_names[std::make_pair(table.stub(), name.upper().wstr())] = id;
    return id;
  }
  // A block named before its definition (R12 files give nested anonymous blocks in any
  // order) is made empty now; its BLOCK fills it when it comes.
  static OdDbObjectId blockToCome(OdDbObjectId table, const OdString& name)
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
    try
    {
      rec->setName(name);
    }
    catch (const OdError&)
    {
      return OdDbObjectId();
    }
    OdDbBlockTablePtr blocks = table.openObject(OdDb::kForWrite);
    return blocks ? blocks->add(rec) : OdDbObjectId();
  }
  void reset(const Tag* begin, const Tag* end)
  {
    m_begin = begin;
    m_end = end;
    m_lastMarker = nullptr;
    m_hasMarkers = false;
    for (const Tag* t = begin; t < end; ++t)
      if (t->code == 100)
      {
        m_hasMarkers = true;
        break;
      }
  }
  const Tag* lineTag() const { return m_begin; }
  // Reading ahead on a worker thread, with the database left as it is: references are taken
  // from the stubs there are, names from the spellings seen so far and from `found` (both
  // left unchanged meanwhile). One that would have to be made is missed.
  void readAhead(const DxfNameCache* found) { m_ahead = found; }
  bool missed() const { return m_missed; }

  static OdString decode(const char* s, OdUInt32 n, bool utf8)
  {
    OdString text = utf8 ? OdString::fromUtf8(std::string(s, n)) : OdString(QString::fromLatin1(s, int(n)));
    // Older files spell other characters as \U+XXXX.
    if (text.find(L"\\U+") >= 0)
    {
      std::wstring out;
      const std::wstring& w = text.wstr();
      for (size_t i = 0; i < w.size(); ++i)
      {
        if (w.compare(i, 3, L"\\U+") == 0 && i + 7 <= w.size())
        {
          OdUInt64 v;
          if (OdDbHandle::parse(w.substr(i + 3, 4).c_str(), v))
          {
            out += wchar_t(v);
            i += 6;
            continue;
          }
        }
        out += w[i];
      }
      text = OdString(out);
    }
    return text;
  }

private:
  OdDbDatabase* m_db;
  const Tag* m_begin;
  const Tag* m_end;
  const Tag* m_from = nullptr;
  const Tag* m_to = nullptr;
  const Tag* m_pos = nullptr;
  const wchar_t* m_lastMarker = nullptr;
  bool m_utf8;
  bool m_hasMarkers = false;
  std::map<std::pair<OdDbStub*, std::wstring>, OdDbObjectId> m_names;
  DxfNameCache m_ownSpelled;
  DxfNameCache* m_spelled;
  std::vector<OdString> m_repairs;
  std::vector<OdDbObjectId> m_madeBlocks;
  const DxfNameCache* m_ahead = nullptr;
  bool m_missed = false;
};

OdDbReadWarning strayWarning(const Tag& t)
{
  OdDbReadWarning w;
  w.className = OdString(QString::fromUtf8(t.text, int(t.length)).trimmed());
  w.reason = OdString(QCoreApplication::translate("OdDbDatabase", "it stands outside any section"));
  return w;
}

class DxfLoader
{
public:
  DxfLoader(OdDbDatabase* db, std::vector<Tag>& tags) : m_db(db), d(*db->impl()), m_tags(tags) {}

  void load()
  {
    scanVersionAndHandles();
    size_t i = 0;
    while (i < m_tags.size())
    {
      const Tag& t = m_tags[i];
      if (t.code == 0 && is(t, "EOF"))
        break;
      if (t.code == 999)
      {
        ++i;
        continue;
      }
      if (t.code != 0 || !is(t, "SECTION"))
      {
        if (!lenient)
          throw DxfDamage{L"a section was expected", 0, t.text};
        // Recovery: what stands outside any section is left out, up to the next section.
        leftOut.push_back({strayWarning(t), t.text});
        while (++i < m_tags.size() && !(m_tags[i].code == 0 && (is(m_tags[i], "SECTION") || is(m_tags[i], "EOF"))))
        {
        }
        continue;
      }
      if (i + 1 >= m_tags.size() || m_tags[i + 1].code != 2)
        throw DxfDamage{L"a section has no name", 0, t.text};
      const std::string name = trimmed(m_tags[i + 1]);
      size_t end = i + 2;
      while (end < m_tags.size() && !(m_tags[end].code == 0 && is(m_tags[end], "ENDSEC")))
      {
        if (m_tags[end].code == 0 && (is(m_tags[end], "SECTION") || (lenient && is(m_tags[end], "EOF"))))
        {
          if (!lenient)
            throw DxfDamage{L"a section does not end", 0, t.text};
          break;
        }
        ++end;
      }
      const bool ended = end < m_tags.size() && is(m_tags[end], "ENDSEC");
      if (!ended && !lenient)
        throw DxfDamage{L"a section does not end", 0, t.text};
      if (name == "HEADER")
        readHeader(i + 2, end);
      else if (name == "CLASSES")
        readClasses(i + 2, end);
      else if (name == "TABLES")
        readTables(i + 2, end);
      else if (name == "BLOCKS")
        ensureTables(), readBlocks(i + 2, end);
      else if (name == "ENTITIES")
        ensureTables(), readEntities(i + 2, end, OdDbObjectId());
      else if (name == "OBJECTS")
        ensureTables(), readObjects(i + 2, end);
      i = ended ? end + 1 : end;
    }
    finish();
  }

  OdDb::DwgVersion version = OdDb::kDHL_1009;
  std::vector<DxfLeftOut> leftOut;
  // Recovery reads a damaged file as far as it can: the parts it cannot place are left out
  // and reported instead of refusing the file.
  bool lenient = false;

private:
  bool utf8() const { return version >= OdDb::kDHL_1021; }

  void readVersion(const Tag& t, const Tag& value)
  {
    const std::string v = trimmed(value);
    static const std::pair<const char*, OdDb::DwgVersion> versions[] = {
      {"AC1009", OdDb::kDHL_1009}, {"AC1012", OdDb::kDHL_1009}, {"AC1014", OdDb::kDHL_1009},
      {"AC1015", OdDb::kDHL_1015}, {"AC1018", OdDb::kDHL_1018}, {"AC1021", OdDb::kDHL_1021},
      {"AC1024", OdDb::kDHL_1024}, {"AC1027", OdDb::kDHL_1027}, {"AC1032", OdDb::kDHL_1032}};
    bool known = false;
    for (const auto& p : versions)
      if (v == p.first)
      {
        version = p.second;
        known = true;
      }
    if (!known && v.size() == 6 && v.compare(0, 2, "AC") == 0 && v > "AC1032")
      throw DxfDamage{OdString(L"the drawing version ") + OdString::fromUtf8(v) + L" is newer than this build reads", 0, t.text};
  }

  void scanVersionAndHandles()
  {
    // Handles the file defines and those it names: new objects take none of them. The
    // largest is found in parts at once; the versions stated are taken in file order.
    const int parts = partsFor(m_tags.size() * 16);
    std::vector<OdUInt64> largest(size_t(parts), 0);
    std::vector<std::vector<size_t>> versionTags{size_t(parts)};
    onThreads(parts, [&](int k) {
      const size_t from = m_tags.size() * size_t(k) / size_t(parts), to = m_tags.size() * size_t(k + 1) / size_t(parts);
      OdUInt64 top = 0;
      for (size_t i = from; i < to; ++i)
      {
        const Tag& t = m_tags[i];
        if (t.code == 9 && i + 1 < m_tags.size() && is(t, "$ACADVER") && m_tags[i + 1].code == 1)
          versionTags[size_t(k)].push_back(i);
        if (i + 1 < m_tags.size() && (t.code == 5 || t.code == 105 || OdDbProxyData::isReferenceCode(t.code)))
        {
          OdUInt64 h;
          if (parseHandle(t, h) && h > top && h <= kMaxFileHandle)
            top = h;
        }
      }
      largest[size_t(k)] = top;
    });
    const OdUInt64 maxHandle = *std::max_element(largest.begin(), largest.end());
    for (const std::vector<size_t>& found : versionTags)
      for (size_t i : found)
        readVersion(m_tags[i], m_tags[i + 1]);
    if (maxHandle + 1 > d.m_handseed)
      d.m_handseed = maxHandle + 1;
  }

  void readHeader(size_t i, size_t end)
  {
    while (i < end)
    {
      if (m_tags[i].code != 9)
      {
        ++i;
        continue;
      }
      const std::string name = trimmed(m_tags[i]);
      size_t j = i + 1;
      while (j < end && m_tags[j].code != 9)
        ++j;
      const int index = name.size() > 1 ? OdDbSysVarTable::find(OdString::fromUtf8(name.substr(1))) : -1;
      if (index >= 0 && j > i + 1)
      {
        const OdDbSysVarDesc& desc = OdDbSysVarTable::at(index);
        DxfTagReader r(m_db, &m_tags[i + 1], &m_tags[0] + j, utf8());
        r.atSubclassData(L"");
        OdDbSysVarValue& v = d.m_sysVars[size_t(index)];
        while (!r.atEOF())
        {
          const int c = r.nextItem();
          switch (desc.type)
          {
          case OdDbSysVarDesc::kString: v.s = r.rdString(); break;
          case OdDbSysVarDesc::kDouble: v.d[0] = r.rdDouble(); break;
          case OdDbSysVarDesc::kPoint3d:
          case OdDbSysVarDesc::kPoint2d:
            if (c >= 10 && c <= 39)
              v.d[(c / 10) - 1] = r.rdDouble();
            break;
          default: v.i = r.rdInt(); break;
          }
        }
        for (size_t k = i + 1; k < j && desc.dxfCode == 350; ++k)
          if (m_tags[k].code == 350)
          {
            m_headerHandles.emplace_back(index, handleOf(m_tags[k]));
            break;
          }
      }
      i = j;
    }
  }

  // The entries are kept as they are; the class names name what proxies stand for.
  void readClasses(size_t i, size_t end)
  {
    while (i < end)
    {
      const size_t j = objectEnd(i, end);
      if (m_tags[i].code == 0 && is(m_tags[i], "CLASS"))
      {
        OdDbClassEntry entry;
        OdString className;
        int isEntity = -1;
        for (size_t k = i + 1; k < j; ++k)
        {
          const auto b = bare(m_tags[k]);
          const OdString value = DxfTagReader::decode(b.first, b.second, utf8());
          // A class record holds its names (1, 2, 3) and whole numbers (90, 91, 280, 281).
          const int code = m_tags[k].code;
          const bool known = code == 1 || code == 2 || code == 3 || code == 90 || code == 91 || code == 280 || code == 281;
          if (!known || !OdResBuf::isValidText(code, value))
            continue;
          entry.tags.emplace_back(code, value);
          if (m_tags[k].code == 1 && entry.dxfName.isEmpty())
            entry.dxfName = value;
          else if (m_tags[k].code == 2 && className.isEmpty())
            className = value;
          else if (m_tags[k].code == 281)
            isEntity = value == L"1" ? 1 : value == L"0" ? 0 : -1;
        }
        if (!entry.dxfName.isEmpty())
        {
          m_classNames[entry.dxfName.toUtf8()] = className;
          m_classIsEntity[entry.dxfName.toUtf8()] = isEntity;
          d.m_classEntries.push_back(std::move(entry));
        }
      }
      i = j;
    }
  }

  // An object of a class this library does not know stands in a proxy of that class.
  void nameProxy(OdDbObject* obj, const Tag& recordName)
  {
    const std::string dxfName = trimmed(recordName);
    auto it = m_classNames.find(dxfName);
    const OdString className = it != m_classNames.end() ? it->second : OdString();
    if (auto* e = dynamic_cast<OdDbProxyEntity*>(obj))
      e->setOriginalNames(className, OdString::fromUtf8(dxfName));
    else if (auto* o = dynamic_cast<OdDbProxyObject*>(obj))
      o->setOriginalNames(className, OdString::fromUtf8(dxfName));
  }

  // One object: [i, j) starting with its 0 tag.
  size_t objectEnd(size_t i, size_t end) const
  {
    size_t j = i + 1;
    while (j < end && m_tags[j].code != 0)
      ++j;
    return j;
  }

  // Entities whose fields were read ahead, by the tag each starts at, in file order.
  struct ReadAhead
  {
    struct Read
    {
      size_t at;        // the record's first tag
      size_t fieldsEnd; // the tag its fields were read up to
      OdDbObjectPtr object;
    };
    std::vector<std::vector<Read>> parts;
    size_t part = 0, next = 0;
    // What was read ahead for the record at tag i, if anything; asked for in rising order.
    Read* take(size_t i)
    {
      for (; part < parts.size(); ++part, next = 0)
      {
        auto& list = parts[part];
        while (next < list.size() && list[next].at < i)
          ++next;
        if (next < list.size())
          return list[next].at == i ? &list[next] : nullptr;
      }
      return nullptr;
    }
  };

  // Creates the object of the tags [i, j) and adds it with its handle, owner and extras. An
  // object whose fields were read ahead (`read`) is taken as it is, when they end where the
  // fields end here.
  OdDbObjectPtr makeObject(size_t i, size_t j, OdRxClass* cls, OdDbObjectId owner, ReadAhead::Read* read = nullptr)
  {
    OdDbObjectPtr ahead = read ? std::move(read->object) : OdDbObjectPtr();
    OdDbObjectPtr obj = ahead ? ahead : OdDbObjectPtr(static_cast<OdDbObject*>(cls->create().get()));
    if (cls == OdDbProxyEntity::desc() || cls == OdDbProxyObject::desc())
      nameProxy(obj, m_tags[i]);
    OdUInt64 handle = 0;
    OdDbObjectId fileOwner;
    if (!m_extras)
      m_extras = std::make_unique<OdDbObjectExtras>();
    auto& extras = m_extras;
    size_t xdataStart = j;
    bool reactorsRead = false, dictionaryRead = false, marked = false;
    DxfTagReader r(m_db, &m_tags[i + 1], &m_tags[0] + j, utf8(), &m_spelled);
    for (size_t k = i + 1; k < j; ++k)
    {
      const Tag& t = m_tags[k];
      if ((t.code == 5 || t.code == 105) && handle == 0)
        handle = handleOf(t);
      // Each list is the first of its name before the first subclass marker; another (a group
      // strayed from its place) is the class's to read or keep.
      else if (t.code == 100)
        marked = true;
      else if (t.code == 102 && !reactorsRead && !marked && is(t, "{ACAD_REACTORS"))
      {
        reactorsRead = true;
        for (; k + 1 < j && m_tags[k + 1].code == 330; ++k)
          extras->reactors.push_back(idOf(m_tags[k + 1]));
        closeList(k, j, r, "{ACAD_REACTORS");
      }
      else if (t.code == 102 && !dictionaryRead && !marked && is(t, "{ACAD_XDICTIONARY"))
      {
        dictionaryRead = true;
        for (; k + 1 < j && m_tags[k + 1].code == 360; ++k)
          extras->extensionDictionary = idOf(m_tags[k + 1]);
        closeList(k, j, r, "{ACAD_XDICTIONARY");
      }
      else if (t.code == 330 && fileOwner.isNull())
        fileOwner = idOf(t);
      else if (t.code == 1001 && onlyXDataFrom(k, j))
      {
        xdataStart = k;
        break;
      }
    }
    if (ahead && read->fieldsEnd != xdataStart)
    {
      ahead = nullptr;
      obj = OdDbObjectPtr(static_cast<OdDbObject*>(cls->create().get()));
    }
    const OdUInt64 fileHandle = handle;
    // Handles that are missing, zero or taken get new ones; so do those too big to count on.
    bool tooBig = false, givenAgain = false;
    if (handle != 0)
    {
      OdDbStub* s = d.findStub(handle);
      tooBig = handle > kMaxFileHandle;
      givenAgain = s && s->object;
      if (givenAgain || tooBig)
        handle = 0;
    }
    m_db->addOdDbObject(obj, owner.isNull() ? fileOwner : owner, OdDbHandle(handle));
    if (givenAgain)
      m_givenAgain.emplace(obj->objectId().stub(), i);
    if (tooBig)
      r.repaired(OdString(QCoreApplication::translate("OdDbDatabase", "its handle %1 is too big; it has the handle %2")
                            .arg(OdDbHandle(fileHandle).ascii().toQString(), obj->getDbHandle().ascii().toQString())));
    r.reset(&m_tags[i + 1], &m_tags[0] + xdataStart);
    // An entity that describes nothing is left out; other objects hold the drawing together.
    const bool entity = cls->isDerivedFrom(OdDbEntity::desc());
    OdString why;
    try
    {
      if (!ahead && obj->dxfInFields(&r) != eOk)
      {
        if (!entity)
          throw DxfDamage{OdString(L"the ") + cls->dxfName() + L" is not valid", 0, m_tags[i].text};
        why = whatItNeeds(cls->dxfName());
      }
    }
    catch (const OdError& e)
    {
      if (!entity)
        throw;
      why = e.description();
    }
    // A record kept as it is that others cannot read as its kind goes.
    if (why.isEmpty() && cls == OdDbProxyObject::desc())
      why = static_cast<const OdDbProxyObject*>(obj.get())->missingParts();
    else if (why.isEmpty() && cls == OdDbProxyEntity::desc())
      why = static_cast<const OdDbProxyEntity*>(obj.get())->missingParts();
    if (!why.isEmpty())
    {
      leaveOut(obj, i, fileHandle, why);
      return OdDbObjectPtr();
    }
    for (const OdString& what : r.takeRepairs())
      reportRepair(i, fileHandle, what);
    for (OdDbObjectId block : r.takeMadeBlocks())
      m_namedBlocks.emplace(block.stub(), std::make_pair(i, fileHandle));
    readXData(xdataStart, j, *extras, i, fileHandle);
    if (!extras->empty())
    {
      obj->swapExtras(extras);
      extras.reset();
    }
    if (cls->isDerivedFrom(OdDbLayerTableRecord::desc()))
      static_cast<OdDbLayerTableRecord*>(obj.get())->takeFileXData();
    return obj;
  }

  // Steps over the closing brace of the list whose last item is at k. A list that lost its
  // brace ends at its first group of another code.
  void closeList(size_t& k, size_t j, DxfTagReader& r, const char* list)
  {
    if (k + 1 < j && m_tags[k + 1].code == 102)
      ++k;
    else
      r.repaired(OdString(QCoreApplication::translate("OdDbDatabase", "its list \"%1\" lacked its closing brace").arg(list)));
  }

  // Extended data ends a record: a 1001 group followed by other fields is a stray one.
  bool onlyXDataFrom(size_t k, size_t j) const
  {
    for (; k < j; ++k)
      if (m_tags[k].code < 1000)
        return false;
    return true;
  }

  // Takes back the object read from the tags at i and reports it.
  void leaveOut(OdDbObject* obj, size_t i, OdUInt64 handle, const OdString& why)
  {
    m_extras.reset(); // reactors and dictionary of the object, read before its fields
    DxfLeftOut out{OdDbReadWarning(), m_tags[i].text};
    out.warning.className = OdString::fromUtf8(trimmed(m_tags[i]));
    out.warning.handle = handle;
    out.warning.reason = why;
    leftOut.push_back(out);
    d.takeBack(obj);
  }

  // Reports what was set right in the object read from the tags at i.
  void reportRepair(size_t i, OdUInt64 handle, const OdString& what)
  {
    DxfLeftOut out{OdDbReadWarning(), m_tags[i].text};
    out.warning.className = OdString::fromUtf8(trimmed(m_tags[i]));
    out.warning.handle = handle;
    out.warning.reason = what;
    out.warning.repaired = true;
    leftOut.push_back(out);
  }

  OdDbObjectId idOf(const Tag& t)
  {
    const OdUInt64 h = handleOf(t);
    return h && h <= kMaxFileHandle ? m_db->getOdDbObjectId(OdDbHandle(h), true) : OdDbObjectId();
  }

  // The XData of the object read from the tags at `at`, from tag k to j.
  void readXData(size_t k, size_t j, OdDbObjectExtras& ex, size_t at, OdUInt64 handle)
  {
    if (k >= j)
      return;
    DxfTagReader r(m_db, &m_tags[0] + k, &m_tags[0] + j, utf8());
    r.atSubclassData(L"");
    OdResBufPtr tail;
    while (!r.atEOF())
    {
      const int c = r.nextItem();
      if (c < 1000)
        continue;
      if (c == OdResBuf::kDxfXdBinaryChunk && !OdResBuf::isValidText(c, r.rdString()))
      {
        reportRepair(at, handle, OdString(QCoreApplication::translate("OdDbDatabase", "XData binary data that is no hexadecimal was dropped")));
        continue;
      }
      OdResBufPtr rb = OdResBuf::newRb(c);
      switch (rb->kind())
      {
      case OdResBuf::kInt: rb->setInt64(r.rdInt()); break;
      case OdResBuf::kDouble: rb->setDouble(r.rdDouble()); break;
      case OdResBuf::kPoint:
      {
        const OdGePoint3d p = r.rdPoint3d();
        rb->setPoint(p.x, p.y, p.z);
        break;
      }
      case OdResBuf::kHandle: rb->setHandle(OdDbHandle(r.rdString())); break;
      default: rb->setString(r.rdString()); break;
      }
      if (c == OdResBuf::kDxfRegAppName)
      {
        ex.xdata.emplace_back(rb->getString(), rb);
        m_apps.push_back(rb->getString());
      }
      else if (!ex.xdata.empty())
        tail->setNext(rb);
      else
        continue;
      tail = rb;
    }
  }

  OdRxClass* classOf(const Tag& t) { return classNamed(trimmed(t)); }

  OdRxClass* classNamed(std::string spelled)
  {
    auto it = m_classes.find(spelled);
    if (it != m_classes.end())
      return it->second;
    const OdString name = OdString::fromUtf8(spelled);
    OdRxClass* cls = odrxClassDictionary().findByDxfName(name);
    if (cls && (cls->isAbstract() || !cls->isDerivedFrom(OdDbObject::desc())))
      cls = nullptr;
    m_classes.emplace(std::move(spelled), cls);
    return cls;
  }

  void readTables(size_t i, size_t end)
  {
    while (i < end)
    {
      if (!(m_tags[i].code == 0 && is(m_tags[i], "TABLE")))
      {
        ++i;
        continue;
      }
      size_t j = objectEnd(i, end);
      std::string kind;
      for (size_t k = i + 1; k < j; ++k)
        if (m_tags[k].code == 2)
        {
          kind = trimmed(m_tags[k]);
          break;
        }
      OdDbObjectId* slot = tableSlot(kind);
      OdDbSymbolTablePtr table;
      if (slot)
      {
        if (slot->isNull())
        {
          table = OdDbSymbolTablePtr(makeObject(i, j, tableClass(kind), OdDbObjectId()));
          *slot = table->objectId();
        }
        else
          table = slot->openObject(OdDb::kForWrite);
      }
      i = j;
      while (i < end && !(m_tags[i].code == 0 && is(m_tags[i], "ENDTAB")))
      {
        j = objectEnd(i, end);
        OdRxClass* cls = classOf(m_tags[i]);
        if (table && cls && cls->isDerivedFrom(table->recordClass()))
        {
          OdDbObjectPtr rec = makeObject(i, j, cls, table->objectId());
          table->upgradeOpen();
          // Text styles of shape files have no names; linetypes name them by handle.
          const OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::cast(rec.get()).get();
          if (OdDbSymbolTableRecord::nameOf(rec->objectId()).isEmpty() && !(style && style->isShapeFile()))
            rec->erase();
          table->appendRecordId(rec->objectId());
        }
        i = j;
      }
      ++i;
    }
  }

  OdDbObjectId* tableSlot(const std::string& kind)
  {
    if (kind == "BLOCK_RECORD") return &d.m_blockTable;
    if (kind == "LAYER") return &d.m_layerTable;
    if (kind == "LTYPE") return &d.m_linetypeTable;
    if (kind == "STYLE") return &d.m_textStyleTable;
    if (kind == "DIMSTYLE") return &d.m_dimStyleTable;
    if (kind == "UCS") return &d.m_ucsTable;
    if (kind == "VIEW") return &d.m_viewTable;
    if (kind == "VPORT") return &d.m_viewportTable;
    if (kind == "APPID") return &d.m_regAppTable;
    return nullptr;
  }

  static OdRxClass* tableClass(const std::string& kind)
  {
    if (kind == "BLOCK_RECORD") return OdDbBlockTable::desc();
    if (kind == "LAYER") return OdDbLayerTable::desc();
    if (kind == "LTYPE") return OdDbLinetypeTable::desc();
    if (kind == "STYLE") return OdDbTextStyleTable::desc();
    if (kind == "DIMSTYLE") return OdDbDimStyleTable::desc();
    if (kind == "UCS") return OdDbUCSTable::desc();
    if (kind == "VIEW") return OdDbViewTable::desc();
    if (kind == "VPORT") return OdDbViewportTable::desc();
    return OdDbRegAppTable::desc();
  }

  template <class T>
  OdDbObjectId ensureTable(OdDbObjectId& slot)
  {
    if (slot.isNull())
      slot = m_db->addOdDbObject(T::createObject());
    return slot;
  }

  OdDbBlockTableRecordPtr blockNamed(const OdString& name)
  {
    ensureTable<OdDbBlockTable>(d.m_blockTable);
    OdDbBlockTablePtr blocks = d.m_blockTable.openObject(OdDb::kForWrite);
    OdDbObjectId id = blocks->getAt(name);
    if (!id.isNull())
      return id.openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    blocks->add(btr);
    return btr;
  }

  void readBlocks(size_t i, size_t end)
  {
    while (i < end)
    {
      if (!(m_tags[i].code == 0 && is(m_tags[i], "BLOCK")))
      {
        i = objectEnd(i, end);
        continue;
      }
      size_t j = objectEnd(i, end);
      OdString name;
      OdUInt64 begin = 0;
      for (size_t k = i + 1; k < j; ++k)
      {
        if (m_tags[k].code == 2 && name.isEmpty())
          name = DxfTagReader::decode(m_tags[k].text, m_tags[k].length, utf8());
        if (m_tags[k].code == 5)
          OdDbHandle::parse(OdString::fromUtf8(trimmed(m_tags[k])).c_str(), begin);
      }
      if (name.isEmpty())
        throw DxfDamage{L"a block has no name", 0, m_tags[i].text};
      OdDbBlockTableRecordPtr btr = blockNamed(name);
      m_definedBlocks.insert(btr->objectId().stub());
      DxfTagReader r(m_db, &m_tags[i + 1], &m_tags[0] + j, utf8());
      btr->dxfInBlockBegin(&r);
      btr->setName(name);
      OdUInt64 endHandle = 0;
      size_t k = j;
      while (k < end && !(m_tags[k].code == 0 && is(m_tags[k], "ENDBLK")))
        ++k;
      if (k >= end)
        throw DxfDamage{L"a block does not end", 0, m_tags[i].text};
      readEntities(j, k, btr->objectId());
      const size_t e = objectEnd(k, end);
      for (size_t m = k + 1; m < e; ++m)
        if (m_tags[m].code == 5)
          OdDbHandle::parse(OdString::fromUtf8(trimmed(m_tags[m])).c_str(), endHandle);
      const bool freeBegin = begin && !d.findStub(begin);
      const bool freeEnd = endHandle && !d.findStub(endHandle);
      btr->setBeginEndHandles(freeBegin ? OdDbHandle(begin) : btr->beginHandle(),
                              freeEnd ? OdDbHandle(endHandle) : btr->endHandle());
      if (freeBegin)
        d.newStub(begin);
      if (freeEnd)
        d.newStub(endHandle);
      i = e;
    }
  }

  // POLYLINE and VERTEX name several classes; the subclass markers tell which, or in files
  // without markers the flags.
  OdRxClass* complexClassOf(size_t i, size_t j, OdRxClass* cls, const OdDbEntity* owner)
  {
    const bool poly = is(m_tags[i], "POLYLINE");
    if (!poly && !is(m_tags[i], "VERTEX"))
      return cls;
    int flags = 0;
    const wchar_t* name = nullptr;
    for (size_t k = i + 1; k < j && !name; ++k)
    {
      const Tag& t = m_tags[k];
      if (t.code == 70)
        flags = std::atoi(trimmed(t).c_str());
      if (t.code != 100)
        continue;
      static const std::pair<const char*, const wchar_t*> kinds[] = {
          {"AcDb2dPolyline", L"OdDb2dPolyline"},
          {"AcDb3dPolyline", L"OdDb3dPolyline"},
          {"AcDbPolygonMesh", L"OdDbPolygonMesh"},
          {"AcDbPolyFaceMesh", L"OdDbPolyFaceMesh"},
          {"AcDb2dVertex", L"OdDb2dVertex"},
          {"AcDb3dPolylineVertex", L"OdDb3dPolylineVertex"},
          {"AcDbPolygonMeshVertex", L"OdDbPolygonMeshVertex"},
          {"AcDbPolyFaceMeshVertex", L"OdDbPolyFaceMeshVertex"},
          {"AcDbFaceRecord", L"OdDbFaceRecord"}};
      for (const auto& kind : kinds)
        if (is(t, kind.first))
          name = kind.second;
    }
    if (!name && poly)
      name = (flags & 8) ? L"OdDb3dPolyline" : (flags & 16) ? L"OdDbPolygonMesh" : (flags & 64) ? L"OdDbPolyFaceMesh"
                                                                                                : L"OdDb2dPolyline";
    // Without markers a vertex is of the kind its polyline takes (old files leave out the
    // flags too), else of the kind its flags say.
    const OdString ownerClass = owner ? owner->isA()->name() : OdString();
    if (!name && ownerClass == L"OdDb3dPolyline")
      name = L"OdDb3dPolylineVertex";
    else if (!name && ownerClass == L"OdDbPolygonMesh")
      name = L"OdDbPolygonMeshVertex";
    else if (!name && ownerClass == L"OdDbPolyFaceMesh")
      name = (flags & 64) ? L"OdDbPolyFaceMeshVertex" : L"OdDbFaceRecord";
    else if (!name && ownerClass == L"OdDb2dPolyline")
      name = L"OdDb2dVertex";
    if (!name)
      name = (flags & 32)                    ? L"OdDb3dPolylineVertex"
             : (flags & 192) == 192          ? L"OdDbPolyFaceMeshVertex"
             : (flags & 64)                  ? L"OdDbPolygonMeshVertex"
             : (flags & 128)                 ? L"OdDbFaceRecord"
                                             : L"OdDb2dVertex";
    OdRxClass* found = odrxClassDictionary().find(name);
    return found && !found->isAbstract() ? found : nullptr;
  }

  void readEntities(size_t i, size_t end, OdDbObjectId block)
  {
    OdDbEntityPtr collecting; // an entity that takes the entities after it, up to SEQEND
    size_t collectingAt = 0;  // its tag
    size_t followers = 0;     // how many it took
    bool skipping = false;    // the followers of a complex entity this library does not read
    bool droppingFollowers = false; // those of an entity left out
    ReadAhead ahead = readAhead(i, end);
    while (i < end)
    {
      const size_t j = objectEnd(i, end);
      if (m_tags[i].code != 0)
        throw DxfDamage{L"an entity was expected", 0, m_tags[i].text};
      // A record read ahead is of a kind that names no structure and follows nothing: it is of
      // the class it was read as.
      ReadAhead::Read* read = ahead.take(i);
      if (skipping)
      {
        skipping = !is(m_tags[i], "SEQEND");
        i = j;
        continue;
      }
      if (droppingFollowers && (is(m_tags[i], "VERTEX") || is(m_tags[i], "ATTRIB") || is(m_tags[i], "SEQEND")))
      {
        droppingFollowers = !is(m_tags[i], "SEQEND");
        i = j;
        continue;
      }
      droppingFollowers = false;
      for (const char* word : {"BLOCK", "ENDBLK", "CLASS", "TABLE", "ENDTAB", "ENDSEC", "EOF"})
        if (!read && is(m_tags[i], word))
          throw DxfDamage{OdString::fromUtf8(std::string("a ") + word + " record stands among the entities"), 0, m_tags[i].text};
      const bool follower = !read && isFollower(m_tags[i]);
      // A record that is no follower ends the sequence of the entity before, with its end or not.
      if (collecting && !follower)
      {
        endUnendedSequence(collecting, collectingAt, followers);
        collecting = nullptr;
      }
      if (!collecting && follower)
      {
        leaveOutLoneFollower(i, j);
        i = j;
        continue;
      }
      OdRxClass* cls = read ? read->object->isA() : insertClass(complexClassOf(i, j, classOf(m_tags[i]), collecting.get()), i, j);
      if (!cls && is(m_tags[i], "POLYLINE"))
        skipping = true;
      else if (!cls && !collecting && !isFollower(m_tags[i]))
      {
        if (isEntityRecord(i, j) == 0)
        {
          leaveOutUnread(i, j, QCoreApplication::translate("OdDbDatabase", "it is no entity and stands among the entities"));
          i = j;
          continue;
        }
        cls = OdDbProxyEntity::desc();
      }
      if (cls && cls->isDerivedFrom(OdDbEntity::desc()))
      {
        // Followers belong to the entity they follow, whatever their owner field names.
        const OdDbObjectId owner = collecting ? collecting->objectId() : block.isNull() ? ownerInFile(i, j) : block;
        OdDbEntityPtr ent(static_cast<OdDbEntity*>(makeObject(i, j, cls, owner, read).get()));
        const bool seqEnd = collecting && is(m_tags[i], "SEQEND");
        if (!ent && !collecting)
          droppingFollowers = true;
        else if (seqEnd && followers == 0 && is(m_tags[collectingAt], "POLYLINE"))
        {
          dropEmptyPolyline(collecting, collectingAt, ent);
          collecting = nullptr;
        }
        else if (seqEnd)
        {
          if (ent)
            collecting->subSetSeqEndId(ent->objectId());
          collecting = nullptr;
        }
        else if (collecting)
        {
          if (ent)
          {
            collecting->subAppendDxfFollower(ent->objectId());
            ++followers;
          }
        }
        else
        {
          if (owner != m_lastOwner || !m_lastBlock)
          {
            m_lastBlock = OdDbBlockTableRecord::cast(owner.openObject(OdDb::kForWrite).get());
            m_lastOwner = owner;
          }
          if (!m_lastBlock)
            throw DxfDamage{L"an entity belongs to no block", 0, m_tags[i].text};
          m_lastBlock->appendEntityId(ent->objectId());
          if (ent->subHasDxfFollowers())
          {
            collecting = ent;
            collectingAt = i;
            followers = 0;
          }
        }
      }
      else if (collecting && is(m_tags[i], "SEQEND"))
        collecting = nullptr;
      else if (cls)
        leaveOutUnread(i, j, QCoreApplication::translate("OdDbDatabase", "it is no entity and stands among the entities"));
      i = j;
    }
    if (collecting)
      endUnendedSequence(collecting, collectingAt, followers);
    m_lastBlock = nullptr;
  }

  // The kinds of entity whose fields are read from the filer alone, without opening or making
  // anything in the database: theirs can be read on worker threads.
  static constexpr const char* kReadAloneKinds[] = {"LINE", "ARC", "CIRCLE", "POINT", "LWPOLYLINE", "ELLIPSE", "SPLINE",
                                                   "TEXT", "MTEXT", "3DFACE", "SOLID", "TRACE", "RAY", "XLINE"};

  // Where the fields of the record [i, j) end: at its XData, as makeObject finds it (which
  // checks the two agree).
  size_t xdataStartOf(size_t i, size_t j) const
  {
    bool reactorsRead = false, dictionaryRead = false;
    for (size_t k = i + 1; k < j; ++k)
    {
      const Tag& t = m_tags[k];
      for (const auto& list : {std::make_pair("{ACAD_REACTORS", 330), std::make_pair("{ACAD_XDICTIONARY", 360)})
      {
        bool& read = list.second == 330 ? reactorsRead : dictionaryRead;
        if (t.code != 102 || read || !is(t, list.first))
          continue;
        read = true;
        while (k + 1 < j && m_tags[k + 1].code == list.second)
          ++k;
        if (k + 1 < j && m_tags[k + 1].code == 102)
          ++k;
        break;
      }
      if (m_tags[k].code == 1001 && onlyXDataFrom(k, j))
        return k;
    }
    return j;
  }

  // Reads ahead, on several threads, the fields of the entities of [i, end) of the kinds that
  // read them alone, each into an object outside the database. The read below takes such an
  // object in place of reading its record again when the record is of that class there, so
  // that handles, owners, order and reports stay those of one pass. A read that would have to
  // make a stub or a record, that fails or that repairs anything is not kept: the record is
  // read again in its turn.
  ReadAhead readAhead(size_t i, size_t end)
  {
    ReadAhead ahead;
    const int parts = int(std::min<size_t>(size_t(partsFor((end - i) * 16)), (end - i) / 2));
    if (parts < 2)
      return ahead;
    auto range = [&](int k) {
      return std::make_pair(i + (end - i) * size_t(k) / size_t(parts), i + (end - i) * size_t(k + 1) / size_t(parts));
    };
    // The names the entities give (layer, linetype, text style) that the drawing holds now, by
    // the key the read in file order caches them under. Spellings that differ only in blanks
    // around them share a key: such a key is left to that read, which takes the first.
    struct Spelling
    {
      std::string raw;
      bool mixed = false;
    };
    static const std::pair<int, OdDbObjectId OdDbDatabaseImpl::*> namedTables[] = {
      {8, &OdDbDatabaseImpl::m_layerTable}, {6, &OdDbDatabaseImpl::m_linetypeTable}, {7, &OdDbDatabaseImpl::m_textStyleTable}};
    std::vector<std::unordered_map<std::string, Spelling>> spellings{size_t(parts)};
    onThreads(parts, [&](int k) {
      auto& seen = spellings[size_t(k)];
      const auto r = range(k);
      for (size_t t = r.first; t < r.second; ++t)
        for (const auto& table : namedTables)
          if (m_tags[t].code == table.first)
          {
            const OdDbObjectId id = d.*table.second;
            const auto b = bare(m_tags[t]);
            std::string key(reinterpret_cast<const char*>(&id), sizeof(id));
            key.append(b.first, b.second);
            const std::string raw(m_tags[t].text, m_tags[t].length);
            auto it = seen.emplace(std::move(key), Spelling{raw}).first;
            it->second.mixed = it->second.mixed || it->second.raw != raw;
          }
    });
    std::unordered_map<std::string, Spelling> all;
    for (auto& seen : spellings)
      for (auto& sp : seen)
      {
        auto it = all.emplace(sp.first, sp.second).first;
        it->second.mixed = it->second.mixed || sp.second.mixed || it->second.raw != sp.second.raw;
      }
    DxfNameCache found;
    for (const auto& sp : all)
    {
      if (sp.second.mixed || m_spelled.count(sp.first))
        continue;
      OdDbObjectId table;
      std::memcpy(static_cast<void*>(&table), sp.first.data(), sizeof(table));
      const OdString name = DxfTagReader::decode(sp.second.raw.data(), OdUInt32(sp.second.raw.size()), utf8());
      const OdDbObjectId id = OdDbSymbolTable::findRecord(table, name);
      if (!id.isNull())
        found.emplace(sp.first, id);
    }
    std::vector<std::pair<std::string, OdRxClass*>> kinds;
    for (const char* name : kReadAloneKinds)
      if (OdRxClass* cls = classNamed(name))
        kinds.emplace_back(name, cls);
    ahead.parts.resize(size_t(parts));
    onThreads(parts, [&](int k) {
      auto& list = ahead.parts[size_t(k)];
      const auto r = range(k);
      for (size_t t = r.first; t < r.second; ++t)
      {
        if (m_tags[t].code != 0)
          continue;
        const auto name = bare(m_tags[t]);
        OdRxClass* cls = nullptr;
        for (const auto& kind : kinds)
          if (kind.first.size() == name.second && std::memcmp(kind.first.data(), name.first, name.second) == 0)
            cls = kind.second;
        if (!cls)
          continue;
        size_t j = t + 1;
        while (j < end && m_tags[j].code != 0)
          ++j;
        const size_t fieldsEnd = xdataStartOf(t, j);
        if (OdDbObjectPtr obj = readFieldsAhead(t, fieldsEnd, cls, found))
          list.push_back(ReadAhead::Read{t, fieldsEnd, std::move(obj)});
      }
    });
    return ahead;
  }

  // The object of class `cls` whose fields the record at i gives up to `fieldsEnd`, or null
  // when the read needs what only the read in file order can give.
  OdDbObjectPtr readFieldsAhead(size_t i, size_t fieldsEnd, OdRxClass* cls, const DxfNameCache& found) const
  {
    try
    {
      OdDbObjectPtr obj(static_cast<OdDbObject*>(cls->create().get()));
      DxfTagReader r(m_db, &m_tags[i + 1], &m_tags[0] + fieldsEnd, utf8(), const_cast<DxfNameCache*>(&m_spelled));
      r.readAhead(&found);
      if (obj->isA() != cls || obj->dxfInFields(&r) != eOk || r.missed() || !r.takeRepairs().empty())
        return OdDbObjectPtr();
      return obj;
    }
    catch (...)
    {
      return OdDbObjectPtr();
    }
  }

  // The records that build the sections, tables and blocks.
  static bool isStructureWord(const Tag& t)
  {
    for (const char* word : {"BLOCK", "ENDBLK", "CLASS", "TABLE", "ENDTAB", "SECTION", "ENDSEC", "EOF"})
      if (is(t, word))
        return true;
    return false;
  }

  static bool isFollower(const Tag& t) { return is(t, "VERTEX") || is(t, "ATTRIB") || is(t, "SEQEND"); }

  // A polyline or block reference whose followers are not closed by a SEQEND keeps them; a
  // polyline that took none goes.
  void endUnendedSequence(const OdDbEntityPtr& entity, size_t at, size_t followers)
  {
    if (followers == 0 && is(m_tags[at], "POLYLINE"))
      return dropEmptyPolyline(entity, at, OdDbEntityPtr());
    OdDbSequenceEndPtr end = OdDbSequenceEnd::createObject();
    m_db->addOdDbObject(end, entity->objectId());
    entity->subSetSeqEndId(end->objectId());
    reportRepair(at, OdUInt64(entity->getDbHandle()),
                 OdString(QCoreApplication::translate("OdDbDatabase", "the sequence of what follows it had no end")));
  }

  // A vertex, attribute or sequence end that follows no polyline or block reference.
  void leaveOutLoneFollower(size_t i, size_t j)
  {
    leaveOutUnread(i, j, QCoreApplication::translate("OdDbDatabase", "it follows no polyline or block reference"));
  }

  // Reports the record [i, j), which is not read.
  void leaveOutUnread(size_t i, size_t j, const QString& why)
  {
    DxfLeftOut out{OdDbReadWarning(), m_tags[i].text};
    out.warning.className = OdString::fromUtf8(trimmed(m_tags[i]));
    for (size_t k = i + 1; k < j && !out.warning.handle; ++k)
      if (m_tags[k].code == 5)
        out.warning.handle = handleOf(m_tags[k]);
    out.warning.reason = OdString(why);
    leftOut.push_back(out);
  }

  // Whether the record [i, j), of a name this library has no class for, is an entity: 1 or 0
  // as the CLASSES section says, else as its subclass markers say (the entity's among them or
  // not); -1 for a record without markers.
  int isEntityRecord(size_t i, size_t j) const
  {
    auto it = m_classIsEntity.find(trimmed(m_tags[i]));
    if (it != m_classIsEntity.end() && it->second >= 0)
      return it->second;
    bool markers = false;
    for (size_t k = i + 1; k < j; ++k)
      if (m_tags[k].code == 100)
      {
        const auto b = bare(m_tags[k]);
        if (b.second == 10 && strncasecmp(b.first, "AcDbEntity", 10) == 0)
          return 1;
        markers = true;
      }
    return markers ? 0 : -1;
  }

  // A polyline whose sequence ends without vertices is left out with its end; it was the
  // last entity its block took.
  void dropEmptyPolyline(const OdDbEntityPtr& polyline, size_t at, const OdDbEntityPtr& seqEnd)
  {
    if (m_lastBlock)
    {
      std::vector<OdDbObjectId> ids = m_lastBlock->rawEntityIds();
      if (!ids.empty() && ids.back() == polyline->objectId())
        ids.pop_back();
      m_lastBlock->clearEntityIds();
      for (OdDbObjectId id : ids)
        m_lastBlock->appendEntityId(id);
    }
    if (seqEnd)
      d.takeBack(seqEnd.get());
    OdUInt64 handle = 0;
    for (size_t k = at + 1; k < m_tags.size() && m_tags[k].code != 0 && !handle; ++k)
      if (m_tags[k].code == 5)
        handle = handleOf(m_tags[k]);
    leaveOut(polyline.get(), at, handle, OdString(QCoreApplication::translate("OdDbDatabase", "a polyline needs vertices")));
  }

  // Inserts and arrays of inserts share their name; the array has a subclass of its own (or,
  // in files without subclasses, more than one row or column).
  OdRxClass* insertClass(OdRxClass* cls, size_t i, size_t j)
  {
    if (cls && cls->isDerivedFrom(OdDbDimension::desc()))
      return dimensionClass(i, j);
    if (!cls || !cls->isDerivedFrom(OdDbBlockReference::desc()))
      return cls;
    bool markers = false, array = false;
    for (size_t k = i + 1; k < j; ++k)
    {
      const Tag& t = m_tags[k];
      if (t.code == 100)
      {
        markers = true;
        array = array || is(t, "AcDbMInsertBlock");
      }
      else if (!markers && (t.code == 70 || t.code == 71) && std::atoi(trimmed(t).c_str()) > 1)
        array = true;
    }
    return array ? OdDbMInsertBlock::desc() : OdDbBlockReference::desc();
  }

  // The kinds of dimension share their name; the subclass (or the type) tells them apart.
  // Kinds without a class of their own are kept as they are.
  OdRxClass* dimensionClass(size_t i, size_t j)
  {
    int type = -1;
    for (size_t k = i + 1; k < j; ++k)
    {
      const Tag& t = m_tags[k];
      if (t.code == 100 && is(t, "AcDbRotatedDimension"))
        return OdDbRotatedDimension::desc();
      if (t.code == 100 && is(t, "AcDbOrdinateDimension"))
        return OdDbOrdinateDimension::desc();
      if (t.code == 70 && type < 0)
        type = std::atoi(trimmed(t).c_str()) & 7;
    }
    switch (type)
    {
    case 0: return OdDbRotatedDimension::desc();
    case 1: return OdDbAlignedDimension::desc();
    case 6: return OdDbOrdinateDimension::desc();
    default: return OdDbGenericDimension::desc();
    }
  }

  OdDbObjectId ownerInFile(size_t i, size_t j)
  {
    bool paper = false;
    for (size_t k = i + 1; k < j; ++k)
    {
      if (m_tags[k].code == 102)
      {
        while (++k < j && m_tags[k].code != 102)
        {
        }
        continue;
      }
      if (m_tags[k].code == 330)
      {
        // Entities of a block come one after another, naming the same owner.
        const OdUInt64 h = handleOf(m_tags[k]);
        if (h && h == m_blockHandle)
          return m_blockOfHandle;
        OdDbObjectId id = idOf(m_tags[k]);
        OdDbObjectPtr owner = id.openObject();
        if (owner && owner->isKindOf(OdDbBlockTableRecord::desc()))
        {
          m_blockHandle = h;
          m_blockOfHandle = id;
          return id;
        }
      }
      if (m_tags[k].code == 67)
        paper = trimmed(m_tags[k]) == "1";
    }
    return blockNamed(paper ? OdDbBlockTableRecord::paperSpaceStr : OdDbBlockTableRecord::modelSpaceStr)->objectId();
  }

  void readObjects(size_t i, size_t end)
  {
    bool first = true;
    while (i < end)
    {
      const size_t j = objectEnd(i, end);
      OdRxClass* cls = classOf(m_tags[i]);
      if (!cls && m_tags[i].code == 0)
        cls = isEntityRecord(i, j) == 1 || isStructureWord(m_tags[i]) ? nullptr : OdDbProxyObject::desc();
      if (m_tags[i].code == 0 && (!cls || cls->isDerivedFrom(OdDbEntity::desc())))
        leaveOutUnread(i, j, QCoreApplication::translate("OdDbDatabase", "it is an entity and stands among the objects"));
      else if (cls)
      {
        OdDbObjectPtr obj = makeObject(i, j, cls, OdDbObjectId());
        if (first && obj && obj->isKindOf(OdDbDictionary::desc()))
        {
          d.m_nod = obj->objectId();
          if (!obj->ownerId().isNull())
          {
            obj->setOwnerId(OdDbObjectId());
            repairLater(d.m_nod.stub(),
                        OdString(QCoreApplication::translate("OdDbDatabase", "the root dictionary named an owner; it has none")));
          }
        }
        // The root is the first dictionary the section holds; records left out or of other
        // kinds before it (an object given again) do not count.
        first = first && !(obj && obj->isKindOf(OdDbDictionary::desc()));
      }
      i = j;
    }
  }

  template <class R>
  OdDbObjectId ensureRecord(OdDbObjectId table, const wchar_t* name)
  {
    OdDbSymbolTablePtr t = table.openObject(OdDb::kForWrite);
    OdDbObjectId id = t->getAt(name);
    if (!id.isNull())
      return id;
    OdSmartPtr<R> rec = R::createObject();
    rec->setName(name);
    return t->add(rec);
  }

  // What every drawing has, made when the file lacks it.
  // Entities name records of tables a file may leave out (an R12 file without a LAYER table).
  void ensureTables()
  {
    ensureTable<OdDbBlockTable>(d.m_blockTable);
    ensureTable<OdDbLayerTable>(d.m_layerTable);
    ensureTable<OdDbLinetypeTable>(d.m_linetypeTable);
    ensureTable<OdDbTextStyleTable>(d.m_textStyleTable);
    ensureTable<OdDbDimStyleTable>(d.m_dimStyleTable);
    ensureTable<OdDbUCSTable>(d.m_ucsTable);
    ensureTable<OdDbViewTable>(d.m_viewTable);
    ensureTable<OdDbViewportTable>(d.m_viewportTable);
    ensureTable<OdDbRegAppTable>(d.m_regAppTable);
  }

  // Dictionary entries that name no owner (or one the file never defines) belong to their
  // dictionary.
  // The stubs of dictionaries, blocks and dimensions, found in one pass over the objects with
  // the class tests made once per class.
  struct StubsByKind
  {
    std::vector<OdDbStub*> dictionaries, blocks, dimensions, proxies, withExtensionDictionary, viewports, mlines, images;
    std::vector<OdDbStub*> objects; // of the objects section: no entity, table or record
    bool references = false;       // whether any block reference is there
  };
  StubsByKind stubsByKind()
  {
    struct Kind
    {
      bool dictionary, block, dimension, object, reference;
    };
    StubsByKind found;
    std::unordered_map<const OdRxClass*, Kind> kinds;
    d.forEachStub([&](OdDbStub* s) {
      if (!s->object)
        return;
      const OdRxClass* c = s->object->isA();
      auto it = kinds.find(c);
      if (it == kinds.end())
        it = kinds.emplace(c, Kind{s->object->isKindOf(OdDbDictionary::desc()), s->object->isKindOf(OdDbBlockTableRecord::desc()),
                                   dynamic_cast<OdDbDimension*>(s->object) != nullptr,
                                   !s->object->isKindOf(OdDbEntity::desc()) && !s->object->isKindOf(OdDbSymbolTable::desc()) &&
                                     !s->object->isKindOf(OdDbSymbolTableRecord::desc()),
                                   s->object->isKindOf(OdDbBlockReference::desc())}).first;
      found.references = found.references || it->second.reference;
      if (it->second.dictionary)
        found.dictionaries.push_back(s);
      if (it->second.block)
        found.blocks.push_back(s);
      if (it->second.dimension)
        found.dimensions.push_back(s);
      if (it->second.object)
        found.objects.push_back(s);
      if (c == OdDbProxyEntity::desc() || c == OdDbProxyObject::desc())
        found.proxies.push_back(s);
      if (c == OdDbViewport::desc())
        found.viewports.push_back(s);
      if (c == OdDbMline::desc())
        found.mlines.push_back(s);
      if (c == OdDbRasterImage::desc())
        found.images.push_back(s);
      if (!s->object->extensionDictionary().isNull())
        found.withExtensionDictionary.push_back(s);
    });
    return found;
  }

  // A stub that stands for no object: a handle the file names but never defines.
  static bool isDead(OdDbObjectId id) { return !id.isNull() && (!id.stub()->object || (id.stub()->flags & OdDbStub::kNeverAdded)); }

  // A dictionary with a default (kept whole) whose default names nothing cannot stand; a
  // multileader style whose text style names nothing takes the standard one.
  // A multileader style whose text style names nothing takes the standard one.
  void giveTextStyleToMLeaderStyles(const std::vector<OdDbStub*>& objects)
  {
    for (OdDbStub* s : objects)
    {
      OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(OdDbObjectId(s).openObject().get());
      if (!style || !style->hasTextStyle() || !(style->textStyleId().isNull() || isDead(style->textStyleId())))
        continue;
      style->upgradeOpen();
      style->setTextStyleId(d.m_styleStandard);
      repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "its text style named no object; it is \"Standard\"")));
    }
  }

  void dropDefaultlessDictionaries(const std::vector<OdDbStub*>& proxies)
  {
    for (OdDbStub* s : proxies)
    {
      OdDbProxyObjectPtr proxy = OdDbProxyObject::cast(OdDbObjectId(s).openObject().get());
      if (!proxy || proxy->isErased() || proxy->originalDxfName() != L"ACDBDICTIONARYWDFLT")
        continue;
      const OdDbObject* def = proxy->referenceOf(340).isNull() ? nullptr : proxy->referenceOf(340).stub()->object;
      const bool misnamed = def && (def->isKindOf(OdDbEntity::desc()) || def->isKindOf(OdDbSymbolTableRecord::desc()) ||
                                    def->isKindOf(OdDbSymbolTable::desc()));
      if (!proxy->namesNothing(340) && !misnamed)
        continue;
      proxy->upgradeOpen();
      proxy->erase();
      repairLater(s, OdString(misnamed ? QCoreApplication::translate("OdDbDatabase", "its default names an entity or a table record")
                                       : QCoreApplication::translate("OdDbDatabase", "its default names no object of the file")),
                  false);
    }
  }

  // Dictionary entries name objects of the objects section: entries that name nothing the
  // file holds, an entity, a table or a table record go.
  // Why a dictionary entry naming `id` cannot stand (with "%1" for its name); empty if it can.
  QString whyEntryIsStray(OdDbObjectId id, OdDbStub* dictionary) const
  {
    if (id.stub() == dictionary)
      return QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named the dictionary itself");
    const OdDbObject* named = id.isNull() ? nullptr : id.stub()->object;
    if (isDead(id) || id.isNull() || id.isErased())
      return QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named no object of the file");
    if (named && (named->isKindOf(OdDbEntity::desc()) || named->isKindOf(OdDbSymbolTableRecord::desc())))
      return QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named an entity or a table record");
    if (named && named->isKindOf(OdDbSymbolTable::desc()))
      return QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named a table");
    if (id == d.m_nod)
      return QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named the root dictionary");
    return QString();
  }

  void dropStrayEntries(const std::vector<OdDbStub*>& dictionaries, const std::vector<OdDbStub*>& proxies)
  {
    for (OdDbStub* s : dictionaries)
    {
      OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(s).openObject().get());
      if (!dict)
        continue;
      std::vector<std::pair<OdString, QString>> stray;
      for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      {
        const QString why = whyEntryIsStray(it->objectId(), s);
        if (!why.isEmpty())
          stray.emplace_back(it->name(), why);
      }
      if (stray.empty())
        continue;
      dict->upgradeOpen();
      for (const auto& e : stray)
      {
        dict->remove(e.first);
        repairLater(s, OdString(e.second.arg(e.first.toQString())));
      }
    }
    // Dictionaries with a default, kept whole, list their entries as name (3) and object (350).
    for (OdDbStub* s : proxies)
    {
      OdDbProxyObjectPtr proxy = OdDbProxyObject::cast(OdDbObjectId(s).openObject().get());
      if (!proxy || proxy->originalDxfName() != L"ACDBDICTIONARYWDFLT")
        continue;
      std::vector<std::pair<OdString, QString>> stray;
      for (const auto& entry : proxy->entries())
      {
        const QString why = whyEntryIsStray(entry.second, s);
        if (!why.isEmpty())
          stray.emplace_back(entry.first, why);
      }
      if (stray.empty())
        continue;
      proxy->upgradeOpen();
      for (const auto& e : stray)
      {
        proxy->removeEntry(e.first);
        repairLater(s, OdString(e.second.arg(e.first.toQString())));
      }
    }
  }

  // Other readers take the plot style "Normal" of every layer from the dictionary of plot
  // style names: the root's entry of one without it goes (a drawing without one is sound).
  void dropPlotStylesWithoutNormal(OdDbDictionary* nod)
  {
    const OdDbObjectId id = nod->getAt(L"ACAD_PLOTSTYLENAME");
    OdDbObjectPtr named = id.openObject();
    if (!named)
      return;
    if (OdDbDictionary* dict = OdDbDictionary::cast(named.get()))
    {
      if (!dict->getAt(L"Normal").isNull())
        return;
    }
    else if (OdDbProxyObject* kept = OdDbProxyObject::cast(named.get()))
    {
      if (kept->holds(3, L"Normal"))
        return;
    }
    nod->upgradeOpen();
    nod->remove(L"ACAD_PLOTSTYLENAME");
    repairLater(nod->objectId().stub(), OdString(QCoreApplication::translate("OdDbDatabase", "its entry \"ACAD_PLOTSTYLENAME\" "
                                                                                              "named a dictionary without the plot style \"Normal\"")));
  }

  // The root's entry of the layouts names a dictionary of other objects and no layout (a
  // handle changed): it goes, and the dictionary that owns the layouts takes its place.
  void dropForeignLayoutEntry(OdDbDictionary* nod)
  {
    OdDbDictionaryPtr named = OdDbDictionary::cast(nod->getAt(L"ACAD_LAYOUT").openObject().get());
    if (!named)
      return;
    bool layouts = false, others = false;
    for (OdDbDictionaryIteratorPtr it = named->newIterator(); !it->done(); it->next())
      if (OdDbObjectPtr entry = it->objectId().openObject())
        (OdDbLayout::cast(entry.get()) ? layouts : others) = true;
    if (layouts || !others)
      return;
    nod->remove(L"ACAD_LAYOUT");
    repairLater(nod->objectId().stub(), OdString(QCoreApplication::translate("OdDbDatabase", "its entry \"ACAD_LAYOUT\" named a "
                                                                                              "dictionary that holds no layout")));
  }

  // The root has lost its entry of the layouts: the dictionary that owns the file's layouts
  // takes that place again, so they are not left without a home.
  bool adoptLayoutDictionary(OdDbDictionary* nod)
  {
    OdDbObjectId found;
    d.forEachStub([&](OdDbStub* s) {
      if (found.isNull() && s->object && !(s->flags & OdDbStub::kErased) && OdDbLayout::cast(s->object))
      {
        const OdDbObjectId owner = s->object->ownerId();
        if (!owner.isNull() && owner != OdDbObjectId(nod->objectId()) && OdDbDictionary::cast(owner.openObject().get()))
          found = owner;
      }
    });
    if (found.isNull())
      return false;
    OdDbObjectPtr layouts = found.openObject(OdDb::kForWrite);
    nod->remove(L"ACAD_LAYOUT");
    nod->setAt(L"ACAD_LAYOUT", layouts);
    layouts->setOwnerId(nod->objectId());
    repairLater(nod->objectId().stub(),
                OdString(QCoreApplication::translate("OdDbDatabase", "its entry \"ACAD_LAYOUT\" names the dictionary of "
                                                                     "the layouts again")));
    return true;
  }

  // The dictionary of the layouts taken again after the owners were mended: entries of other
  // dictionaries that name it go, and the root's other names for it.
  void dropOtherEntries(OdDbObjectId id, const std::vector<OdDbStub*>& dictionaries)
  {
    for (OdDbStub* s : dictionaries)
    {
      OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(s).openObject().get());
      std::vector<OdString> names;
      for (OdDbDictionaryIteratorPtr it = dict ? dict->newIterator() : OdDbDictionaryIteratorPtr(); it && !it->done(); it->next())
        if (it->objectId() == id && !(OdDbObjectId(s) == d.m_nod && it->name() == L"ACAD_LAYOUT"))
          names.push_back(it->name());
      if (names.empty())
        continue;
      dict->upgradeOpen();
      for (const OdString& name : names)
      {
        dict->remove(name);
        repairLater(s, OdString((OdDbObjectId(s) == d.m_nod
                                   ? QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named the dictionary of the layouts")
                                   : QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named an object of another dictionary"))
                                  .arg(name.toQString())));
      }
    }
  }

  // A layout that the layouts' dictionary owns without an entry for it (the entry lost its
  // handle), or that no dictionary lists, takes an entry of its name again.
  void listUnlistedLayouts(OdDbDictionary* layouts, const std::vector<OdDbStub*>& objects)
  {
    std::vector<OdDbObjectId> unlisted;
    for (OdDbStub* s : objects)
      if (s->object && !(s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)) && s->object->isKindOf(OdDbLayout::desc()))
        unlisted.push_back(OdDbObjectId(s));
    for (OdDbObjectId id : unlisted)
    {
      if (!layouts->nameAt(id).isEmpty())
        continue;
      OdDbLayoutPtr layout = OdDbLayoutPtr(OdDbObjectPtr(id.openObject(OdDb::kForWrite)));
      // Of those another owner holds (one whose dictionary was lost), a layout of a block is
      // listed; one of no block (a record begun amid another's) is none of the drawing.
      if (layout->ownerId() != layouts->objectId())
      {
        OdDbDictionaryPtr owner = OdDbDictionary::cast(layout->ownerId().openObject().get());
        if (owner && !owner->nameAt(id).isEmpty())
          continue;
        if (!OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject().get()))
        {
          layout->erase();
          repairLater(id.stub(), OdString(QCoreApplication::translate("OdDbDatabase", "it belongs to no dictionary and names no block")), false);
          continue;
        }
        layout->setOwnerId(layouts->objectId());
      }
      OdString name = layout->getLayoutName();
      if (name.isEmpty())
        name = L"Layout";
      while (layouts->has(name))
        name += L"_";
      layout->setLayoutName(name);
      layouts->setAt(name, layout);
      repairLater(id.stub(), OdString(QCoreApplication::translate("OdDbDatabase", "the dictionary of the layouts lists it "
                                                                                  "again as \"%1\"")
                                        .arg(name.toQString())));
    }
  }

  // A layout whose name was lost is known by its entry in the layouts' dictionary; the entry
  // of a layout named otherwise takes the layout's name (or, that name taken, the layout the
  // entry's).
  void nameNamelessLayouts(OdDbDictionary* layouts)
  {
    std::vector<std::pair<OdString, OdDbObjectId>> entries;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
      if (OdDbLayout::cast(it->getObject().get()))
        entries.emplace_back(it->name(), it->objectId());
    for (const auto& e : entries)
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(e.second.openObject(OdDb::kForWrite).get());
      const OdString name = layout->getLayoutName();
      if (name == e.first)
        continue;
      if (!name.isEmpty() && !layouts->has(name))
      {
        layouts->remove(e.first);
        layouts->setAt(name, layout);
        repairLater(e.second.stub(), OdString(QCoreApplication::translate("OdDbDatabase", "its dictionary entry \"%1\" is "
                                                                                           "\"%2\" now, as its name")
                                                 .arg(e.first.toQString(), name.toQString())));
        continue;
      }
      layout->setLayoutName(e.first);
      repairLater(e.second.stub(),
                  OdString(name.isEmpty() ? QCoreApplication::translate("OdDbDatabase", "its lost name is \"%1\" again, as its "
                                                                                        "dictionary entry says")
                                              .arg(e.first.toQString())
                                          : QCoreApplication::translate("OdDbDatabase", "its name is \"%1\" now, as its "
                                                                                        "dictionary entry says")
                                              .arg(e.first.toQString())));
    }
  }

  // A dictionary that names one object under two names keeps the first name.
  // Whether the root's entry of this name may name the object: its dictionaries of groups, of
  // multiline styles and of layouts hold nothing else.
  static bool fitsRootEntry(const OdString& name, OdDbStub* entry)
  {
    const OdRxClass* wanted = name == L"ACAD_GROUP"        ? OdDbGroup::desc()
                              : name == L"ACAD_MLINESTYLE" ? OdDbMlineStyle::desc()
                              : name == L"ACAD_LAYOUT"     ? OdDbLayout::desc()
                                                           : nullptr;
    if (!wanted)
      return true;
    OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(entry).openObject().get());
    if (!dict)
      return false;
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      if (OdDbStub* held = it->objectId().stub())
        if (held->object && !held->object->isKindOf(wanted))
          return false;
    return true;
  }

  void dropRepeatedEntries(OdDbStub* s)
  {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(s).openObject().get());
    if (!dict)
      return;
    // The root keeps the name that fits what the object holds (a handle changed to that of
    // the multiline styles' dictionary makes it the groups' too).
    std::unordered_map<OdDbStub*, OdString> kept;
    std::vector<OdString> repeated;
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      if (OdDbStub* entry = it->objectId().stub())
      {
        auto k = kept.emplace(entry, it->name());
        if (k.second)
          continue;
        const bool swap = OdDbObjectId(s) == d.m_nod && !fitsRootEntry(k.first->second, entry) && fitsRootEntry(it->name(), entry);
        repeated.push_back(swap ? k.first->second : it->name());
        if (swap)
          k.first->second = it->name();
      }
    if (repeated.empty())
      return;
    dict = OdDbDictionary::cast(OdDbObjectId(s).openObject(OdDb::kForWrite).get());
    for (const OdString& name : repeated)
    {
      dict->remove(name);
      repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named an object another "
                                                                          "of its entries names")
                                .arg(name.toQString())));
    }
  }

  // An object of the objects section stands in the dictionary that holds it, or in the object
  // whose extension dictionary it is: its owner becomes that one. One that nothing holds and
  // whose owner is nothing the file holds (or itself), or a copy its dictionary does not list,
  // is left out.
  // An image whose definition is not in the file shows nothing; it goes, and what it owns.
  void dropImagesWithoutDefinition(const std::vector<OdDbStub*>& images)
  {
    for (OdDbStub* s : images)
    {
      if (!s->object || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
        continue;
      OdDbObjectPtr image = OdDbObjectId(s).openObject(OdDb::kForWrite);
      const OdDbObjectId def = static_cast<OdDbRasterImage*>(image.get())->imageDefId();
      if (!def.isNull() && !isDead(def) && !def.isErased())
        continue;
      image->erase();
      repairLater(s, whatItNeeds(L"IMAGE"), false);
    }
  }

  // Whether the object `id` names a sound owner other than `s`.
  static bool ownedElsewhere(OdDbObjectId id, OdDbStub* s)
  {
    const OdDbObject* obj = id.stub()->object;
    const OdDbObjectId owner = obj ? obj->ownerId() : OdDbObjectId();
    return !owner.isNull() && owner.stub() != s && owner.stub() != id.stub() && !isDead(owner) && !owner.isErased();
  }

  void mendOwners(const StubsByKind& kinds)
  {
    std::unordered_map<OdDbStub*, OdDbStub*> holder;
    for (OdDbStub* s : kinds.withExtensionDictionary)
      holder.emplace(s->object->extensionDictionary().stub(), s);
    // An object two dictionaries hold stays in the one that owns it (or the first).
    std::vector<std::pair<OdDbStub*, OdDbStub*>> twice;
    for (OdDbStub* s : kinds.dictionaries)
    {
      dropRepeatedEntries(s);
      if (OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(s).openObject().get()))
        for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
          if (OdDbStub* entry = it->objectId().stub())
            if (entry != s && !holder.emplace(entry, s).second)
              twice.emplace_back(entry, s);
    }
    // Objects kept whole hold what they own (the default of a dictionary with a default); one
    // of another kind does not take what another object owns (a swapped group).
    for (OdDbStub* s : kinds.proxies)
    {
      std::vector<OdDbObjectId> owned;
      s->object->ownedObjects(owned);
      const OdDbProxyObject* kept = OdDbProxyObject::cast(s->object);
      const bool dictionary = kept && kept->originalDxfName() == L"ACDBDICTIONARYWDFLT";
      for (OdDbObjectId id : owned)
      {
        if (id.stub() == s || (!dictionary && ownedElsewhere(id, s)))
          continue;
        if (!holder.emplace(id.stub(), s).second)
          twice.emplace_back(id.stub(), s);
      }
    }
    for (const auto& t : twice)
    {
      OdDbStub* keeper = holder[t.first];
      const OdDbObjectId owner = t.first->object ? t.first->object->ownerId() : OdDbObjectId();
      OdDbStub* loser = t.second;
      if (owner.stub() == t.second)
        std::swap(keeper, loser), holder[t.first] = keeper;
      OdDbObjectPtr loserObject = OdDbObjectId(loser).openObject(OdDb::kForWrite);
      OdString name;
      if (OdDbDictionary* dict = OdDbDictionary::cast(loserObject.get()))
      {
        name = dict->nameAt(OdDbObjectId(t.first));
        dict->remove(OdDbObjectId(t.first));
      }
      else if (OdDbProxyObject* kept = OdDbProxyObject::cast(loserObject.get()))
      {
        // A dictionary with a default loses the entry; other objects kept whole keep what they name.
        for (const auto& entry : kept->entries())
          if (entry.second.stub() == t.first)
            name = entry.first;
        if (name.isEmpty())
          continue;
        kept->removeEntry(name);
      }
      else
        continue;
      repairLater(loser, OdString(QCoreApplication::translate("OdDbDatabase", "its entry \"%1\" named an object of another dictionary")
                                    .arg(name.toQString())));
    }
    for (OdDbStub* s : kinds.objects)
    {
      if (!s->object || OdDbObjectId(s) == d.m_nod || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
        continue;
      const OdDbObjectId owner = s->object->ownerId();
      auto held = holder.find(s);
      // A table owns its records alone (a record may own objects: a viewport record its sun).
      const OdDbObject* ownerObject = owner.isNull() ? nullptr : owner.stub()->object;
      const bool ownerSound = !owner.isNull() && owner.stub() != s && !isDead(owner) &&
                              !(ownerObject && ownerObject->isKindOf(OdDbSymbolTable::desc()));
      // The second of an object given twice takes a new handle; its dictionary lists only the
      // first (the layouts' dictionary lists its layouts again later).
      const bool unlisted = held == holder.end() && ownerSound && m_givenAgain.count(s) &&
                            OdDbDictionary::cast(owner.stub()->object) && !OdDbLayout::cast(s->object);
      if (held != holder.end() ? held->second == owner.stub() : ownerSound && !unlisted)
        continue;
      OdDbObjectPtr obj = OdDbObjectId(s).openObject(OdDb::kForWrite);
      if (held != holder.end())
      {
        obj->setOwnerId(OdDbObjectId(held->second));
        repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "its owner is now the object that holds it")));
      }
      else if (unlisted)
      {
        obj->erase();
        repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "the dictionary that owns it does not list it")), false);
      }
      else
      {
        obj->erase();
        repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "it belongs to nothing the drawing holds")), false);
      }
    }
  }

  // A block that shows itself, at once or through others, has no drawing: the reference that
  // closes the circle is left out (found walking the blocks depth first, without recursion).
  void leaveOutBlockCycles(const std::vector<OdDbStub*>& blocks)
  {
    enum State
    {
      kNew,
      kOpen,
      kDone
    };
    std::unordered_map<OdDbStub*, State> state;
    std::vector<std::pair<OdDbObjectId, OdDbStub*>> closing; // the reference, the block it shows
    for (OdDbStub* root : blocks)
    {
      if (state[root] != kNew)
        continue;
      std::vector<std::pair<OdDbStub*, size_t>> path{{root, 0}};
      state[root] = kOpen;
      while (!path.empty())
      {
        auto& top = path.back();
        const OdDbObject* o = top.first->object;
        const auto* block = o && o->isKindOf(OdDbBlockTableRecord::desc()) ? static_cast<const OdDbBlockTableRecord*>(o) : nullptr;
        if (!block || top.second >= block->rawEntityIds().size())
        {
          state[top.first] = kDone;
          path.pop_back();
          continue;
        }
        const OdDbObjectId e = block->rawEntityIds()[top.second++];
        const bool reference = !e.isNull() && e.stub()->object && e.stub()->object->isKindOf(OdDbBlockReference::desc());
        const OdDbBlockReferencePtr ref = reference ? OdDbBlockReference::cast(e.openObject().get()) : OdDbBlockReferencePtr();
        OdDbStub* shown = ref ? ref->blockTableRecord().stub() : nullptr;
        if (!shown || !shown->object)
          continue;
        if (state[shown] == kOpen)
          closing.emplace_back(e, shown);
        else if (state[shown] == kNew)
        {
          state[shown] = kOpen;
          path.emplace_back(shown, 0);
        }
      }
    }
    for (const auto& c : closing)
    {
      OdDbObjectPtr(c.first.openObject(OdDb::kForWrite))->erase();
      repairLater(c.first.stub(),
                  OdString(QCoreApplication::translate("OdDbDatabase", "it shows block \"%1\", which shows it again")
                             .arg(OdDbSymbolTableRecord::nameOf(OdDbObjectId(c.second)).toQString())),
                  false);
    }
  }

  // A group hears of its entities through their reactors; files may leave those out. Its
  // entities share the space of the first (other readers empty a group that spans two), and a
  // group left with none goes.
  void tieGroupsToTheirEntities(const std::vector<OdDbStub*>& objects)
  {
    for (OdDbStub* s : objects)
    {
      OdDbGroupPtr group = OdDbGroup::cast(OdDbObjectId(s).openObject().get());
      if (!group || group->isErased())
        continue;
      OdDbObjectId space;
      for (OdDbObjectId e : group->allEntityIds())
        if (OdDbObjectPtr entity = e.openObject())
        {
          const bool isEntity = entity->isKindOf(OdDbEntity::desc());
          if (isEntity && space.isNull())
            space = entity->ownerId();
          if (!isEntity || entity->ownerId() != space)
          {
            group->upgradeOpen();
            group->remove(e);
            repairLater(s, OdString((isEntity ? QCoreApplication::translate("OdDbDatabase", "it lost %1, which lies in another space than its first entity")
                                              : QCoreApplication::translate("OdDbDatabase", "it lost %1, which is no entity"))
                                      .arg(e.getHandle().ascii().toQString())));
            continue;
          }
          const OdDbObjectExtras* ex = entity->extras();
          if (ex && std::find(ex->reactors.begin(), ex->reactors.end(), group->objectId()) != ex->reactors.end())
            continue;
          entity->upgradeOpen();
          entity->addPersistentReactor(group->objectId());
        }
      if (group->allEntityIds().empty())
      {
        group->upgradeOpen();
        group->erase();
        repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "it holds no entity")), false);
      }
    }
  }

  // Repairs found once everything is read, reported at the objects they concern.
  // A dimension style's text style may name nothing or another kind of object (a handle the
  // file gives twice, or one its style lost): it takes the standard text style.
  void mendDimStyleTextStyles()
  {
    OdDbSymbolTablePtr styles = d.m_dimStyleTable.openObject();
    for (OdDbObjectId id : styles ? styles->recordIds() : std::vector<OdDbObjectId>())
    {
      OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::cast(id.openObject().get());
      if (!rec || rec->dimtxsty().isNull() || OdDbTextStyleTableRecord::cast(rec->dimtxsty().openObject().get()))
        continue;
      rec->upgradeOpen();
      rec->setDimtxsty(d.m_styleStandard);
      repairLater(id.stub(), OdString(QCoreApplication::translate("OdDbDatabase", "its text style names no text style; it takes the standard one")));
    }
    // Its arrow blocks (341 to 344) and linetypes (345 to 347) likewise: those that name another
    // kind of object name none (the default arrow, the linetype by block).
    for (OdDbObjectId id : styles ? styles->recordIds() : std::vector<OdDbObjectId>())
    {
      OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::cast(id.openObject().get());
      for (int code = 341; rec && code <= 347; ++code)
      {
        OdDbObjectPtr named = rec->getId(code).openObject();
        const OdRxClass* wanted = code <= 344 ? OdDbBlockTableRecord::desc() : OdDbLinetypeTableRecord::desc();
        if (!named || named->isKindOf(wanted))
          continue;
        rec->upgradeOpen();
        rec->setId(code, OdDbObjectId());
        repairLater(id.stub(), OdString(QCoreApplication::translate("OdDbDatabase", "its reference of group code %1 named another kind of object; it names none")
                                          .arg(code)));
      }
    }
  }

  // A multiline's style may name nothing the drawing holds (one left out with its dictionary):
  // it takes the drawing's "Standard" style (or its first, or a new standard one), where that
  // has as many elements.
  void mendMlineStyles(const std::vector<OdDbStub*>& mlines)
  {
    OdDbDictionaryPtr styles = OdDbDictionary::cast(m_db->getMLStyleDictionaryId().openObject().get());
    OdDbMlineStylePtr standard;
    for (OdDbDictionaryIteratorPtr it = styles ? styles->newIterator() : OdDbDictionaryIteratorPtr(); it && !it->done(); it->next())
      if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->getObject().get()))
        if (!standard || it->name().iCompare(L"Standard") == 0)
          standard = style;
    for (OdDbStub* s : mlines)
    {
      OdDbMlinePtr mline = OdDbMline::cast(OdDbObjectId(s).openObject().get());
      if (!mline || mline->isErased() || OdDbMlineStyle::cast(mline->style().openObject().get()))
        continue;
      OdMLSegmentArray params;
      if (mline->numVertices() > 0)
        mline->getParametersAt(0, params);
      if (!standard && styles)
      {
        // The drawing lost every style: the standard one is made again, as new drawings hold it.
        standard = OdDbMlineStyle::createObject();
        standard->initMlineStyle();
        standard->setName(L"Standard");
        styles->upgradeOpen();
        styles->setAt(L"Standard", standard);
      }
      if (!standard || (mline->numVertices() > 0 && int(params.size()) != standard->numElements()))
        continue;
      mline->upgradeOpen();
      mline->setStyle(standard->objectId());
      repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "its multiline style named no style of the drawing; it is \"%1\"")
                                .arg(standard->name().toQString())));
    }
  }

  // The layers a viewport freezes may name other objects (a swapped group): those go.
  void thawFrozenNonLayers(const std::vector<OdDbStub*>& viewports)
  {
    for (OdDbStub* s : viewports)
    {
      OdDbViewportPtr vp = OdDbViewport::cast(OdDbObjectId(s).openObject().get());
      std::vector<OdDbObjectId> frozen, others;
      if (vp)
        vp->getFrozenLayerList(frozen);
      for (OdDbObjectId id : frozen)
        if (!id.openObject()->isKindOf(OdDbLayerTableRecord::desc()))
          others.push_back(id);
      if (others.empty())
        continue;
      vp->upgradeOpen();
      vp->thawLayersInViewport(others);
      repairLater(s, OdString(QCoreApplication::translate("OdDbDatabase", "it froze %1 layers that were no layers; they were dropped").arg(others.size())));
    }
  }

  void repairLater(OdDbStub* s, const OdString& what, bool repaired = true)
  {
    m_laterRepairs.push_back(LaterRepair{s, what, repaired});
  }

  // The handle the record at i gives itself.
  OdUInt64 fileHandleAt(size_t i) const
  {
    for (size_t k = i + 1; k < m_tags.size() && m_tags[k].code != 0; ++k)
      if (m_tags[k].code == 5 || m_tags[k].code == 105)
        return handleOf(m_tags[k]);
    return 0;
  }

  void reportLaterRepairs()
  {
    if (m_laterRepairs.empty())
      return;
    std::unordered_map<OdUInt64, size_t> startOf;
    for (const auto& r : m_laterRepairs)
      startOf.emplace(r.stub->handle, size_t(-1));
    size_t objectStart = 0;
    for (size_t k = 0; k < m_tags.size(); ++k)
    {
      if (m_tags[k].code == 0)
        objectStart = k;
      else if (m_tags[k].code == 5 || m_tags[k].code == 105)
      {
        auto it = startOf.find(handleOf(m_tags[k]));
        if (it != startOf.end() && it->second == size_t(-1))
          it->second = objectStart;
      }
    }
    for (const auto& r : m_laterRepairs)
    {
      // An object given again took a handle its file does not spell: its own record tells.
      auto again = m_givenAgain.find(r.stub);
      const size_t at = again != m_givenAgain.end() ? again->second : startOf[r.stub->handle];
      if (at == size_t(-1))
        continue;
      reportRepair(at, again != m_givenAgain.end() ? fileHandleAt(at) : r.stub->handle, r.what);
      leftOut.back().warning.repaired = r.repaired;
    }
  }

  // So do the objects that proxies own (a dictionary of a class this library does not know).
  void adoptDictionaryEntries(const std::vector<OdDbStub*>& dictionaries, const std::vector<OdDbStub*>& proxies)
  {
    std::vector<std::pair<OdDbObjectId, OdDbObjectId>> orphans;
    auto adopt = [&](OdDbObjectId child, OdDbStub* parent) {
      OdDbStub* entry = child.stub();
      const OdDbObjectId owner = entry && entry->object ? entry->object->ownerId() : OdDbObjectId();
      if (entry && entry->object && (owner.isNull() || owner.openObject(OdDb::kForRead, true).isNull()))
        orphans.emplace_back(child, OdDbObjectId(parent));
    };
    for (OdDbStub* s : dictionaries)
    {
      OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbObjectId(s).openObject().get());
      if (!dict)
        continue;
      for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
        adopt(it->objectId(), s);
    }
    for (OdDbStub* s : proxies)
    {
      std::vector<OdDbObjectId> owned;
      s->object->ownedObjects(owned);
      for (OdDbObjectId child : owned)
        adopt(child, s);
    }
    for (const auto& o : orphans)
      o.first.openObject(OdDb::kForWrite, true)->setOwnerId(o.second);
  }

  // The BLOCK and ENDBLK items of a block took handles when the block was read; objects
  // read later may carry the same (files with a wrong handle seed). Those items move.
  void renumberBlockItems(const std::vector<OdDbStub*>& blocks)
  {
    std::unordered_set<OdUInt64> used;
    OdUInt64 top = d.m_byHandle.empty() ? 0 : d.m_byHandle.back()->handle;
    for (OdDbStub* s : blocks)
    {
      auto block = static_cast<const OdDbBlockTableRecord*>(s->object);
      top = std::max({top, OdUInt64(block->beginHandle()), OdUInt64(block->endHandle())});
    }
    d.m_handseed = std::max(d.m_handseed, top + 1);
    for (OdDbStub* s : blocks)
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(OdDbObjectId(s).openObject().get());
      if (!block)
        continue;
      OdDbHandle begin = block->beginHandle(), end = block->endHandle();
      // The handle the block reserved for the item is its own until an object takes it.
      auto taken = [&](OdDbHandle h) {
        const OdDbStub* s = h.isNull() ? nullptr : d.findStub(OdUInt64(h));
        return h.isNull() || (s && s->object) || !used.insert(OdUInt64(h)).second;
      };
      if (taken(begin))
        used.insert(OdUInt64(begin = OdDbHandle(d.m_handseed++)));
      if (taken(end))
        used.insert(OdUInt64(end = OdDbHandle(d.m_handseed++)));
      block->setBeginEndHandles(begin, end);
    }
  }

  // Layouts that name a block the file never defines take a layout block that has no layout
  // (model space for "Model"); when there is none they go.
  void bindStrayLayouts(OdDbDictionary* layouts, const std::vector<OdDbObjectId>& spaces)
  {
    std::vector<OdDbLayoutPtr> stray;
    std::unordered_set<OdDbStub*> bound;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
      if (OdDbLayoutPtr l = OdDbLayout::cast(it->getObject(OdDb::kForWrite).get()))
      {
        if (OdDbBlockTableRecord::cast(l->getBlockTableRecordId().openObject().get()))
          bound.insert(l->getBlockTableRecordId().stub());
        else
          stray.push_back(l);
      }
    for (const OdDbLayoutPtr& l : stray)
    {
      OdDbObjectId target;
      const bool model = l->getLayoutName().iCompare(L"Model") == 0;
      for (OdDbObjectId space : spaces)
        if ((space == d.m_modelSpace) == model && !bound.count(space.stub()))
        {
          target = space;
          break;
        }
      if (target.isNull())
      {
        layouts->remove(l->objectId());
        l->erase();
        continue;
      }
      bound.insert(target.stub());
      l->setBlockTableRecordId(target);
      OdDbBlockTableRecordPtr(target.openObject(OdDb::kForWrite))->setLayoutId(l->objectId());
    }
  }

  // Dimensions whose block the file lacks get one drawn from their points, so that what is
  // written again has the block other readers need.
  void drawBareDimensions(const std::vector<OdDbStub*>& dimensions)
  {
    std::vector<OdDbObjectId> bare;
    for (OdDbStub* s : dimensions)
      if (auto* dim = dynamic_cast<OdDbDimension*>(s->object))
        if (dim->subBlockReference().isNull() && !(s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
          bare.push_back(OdDbObjectId(s));
    for (OdDbObjectId id : bare)
      if (OdDbDimensionPtr dim = OdDbDimension::cast(id.openObject(OdDb::kForWrite).get()))
        dim->recomputeDimBlock();
  }

  void finish()
  {
    ensureTables();
    d.m_ltByBlock = ensureRecord<OdDbLinetypeTableRecord>(d.m_linetypeTable, L"ByBlock");
    d.m_ltByLayer = ensureRecord<OdDbLinetypeTableRecord>(d.m_linetypeTable, L"ByLayer");
    d.m_ltContinuous = ensureRecord<OdDbLinetypeTableRecord>(d.m_linetypeTable, L"Continuous");
    d.m_layer0 = ensureRecord<OdDbLayerTableRecord>(d.m_layerTable, L"0");
    d.m_styleStandard = ensureRecord<OdDbTextStyleTableRecord>(d.m_textStyleTable, L"Standard");
    d.m_dimStyleStandard = ensureRecord<OdDbDimStyleTableRecord>(d.m_dimStyleTable, L"Standard");
    d.m_regAppAcad = ensureRecord<OdDbRegAppTableRecord>(d.m_regAppTable, L"ACAD");
    ensureRecord<OdDbViewportTableRecord>(d.m_viewportTable, L"*Active");
    for (const OdString& app : m_apps)
      if (OdDbSymbolTableRecord::isValidName(app))
        m_db->registerApp(app);
    d.m_modelSpace = blockNamed(OdDbBlockTableRecord::modelSpaceStr)->objectId();
    d.m_paperSpace = blockNamed(OdDbBlockTableRecord::paperSpaceStr)->objectId();
    if (d.m_nod.isNull())
      d.m_nod = m_db->addOdDbObject(OdDbDictionary::createObject());
    OdDbDictionaryPtr nod = d.m_nod.openObject(OdDb::kForWrite);
    dropForeignLayoutEntry(nod);
    if (!nod->has(L"ACAD_LAYOUT"))
      adoptLayoutDictionary(nod);
    for (const wchar_t* name : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_MLINESTYLE"})
      if (!nod->has(name))
        nod->setAt(name, OdDbDictionary::createObject());
    const StubsByKind kinds = stubsByKind();
    dropDefaultlessDictionaries(kinds.proxies);
    giveTextStyleToMLeaderStyles(kinds.objects);
    dropStrayEntries(kinds.dictionaries, kinds.proxies);
    adoptDictionaryEntries(kinds.dictionaries, kinds.proxies);
    dropImagesWithoutDefinition(kinds.images);
    mendOwners(kinds);
    dropImagesWithoutDefinition(kinds.images); // definitions left out as they belonged to nothing
    mendMlineStyles(kinds.mlines);
    dropDefaultlessDictionaries(kinds.proxies); // defaults left out with their owners
    dropPlotStylesWithoutNormal(nod);
    if (kinds.references) // only references close circles
      leaveOutBlockCycles(kinds.blocks);
    tieGroupsToTheirEntities(kinds.objects);
    renumberBlockItems(kinds.blocks);
    mendDimStyleTextStyles();
    thawFrozenNonLayers(kinds.viewports);
    drawBareDimensions(kinds.dimensions);
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(nod->getAt(L"ACAD_LAYOUT", OdDb::kForWrite).get());
    if (!layouts && adoptLayoutDictionary(nod))
    {
      layouts = OdDbDictionary::cast(nod->getAt(L"ACAD_LAYOUT", OdDb::kForWrite).get());
      dropOtherEntries(layouts->objectId(), kinds.dictionaries);
    }
    if (!layouts)
    {
      // The file's entry names no dictionary (or none it defines): a new one takes its place.
      layouts = OdDbDictionary::createObject();
      nod->setAt(L"ACAD_LAYOUT", layouts);
    }
    // Every layout block (model space and each paper space) has its layout.
    std::vector<OdDbObjectId> spaces = {d.m_modelSpace, d.m_paperSpace};
    for (OdDbObjectId id : OdDbBlockTablePtr(d.m_blockTable.openObject())->recordIds())
      if (id != d.m_modelSpace && id != d.m_paperSpace && OdDbBlockTableRecordPtr(id.openObject())->isLayout())
        spaces.push_back(id);
    listUnlistedLayouts(layouts, kinds.objects);
    // Names first: a layout block is bound by whether its layout is "Model".
    nameNamelessLayouts(layouts);
    bindStrayLayouts(layouts, spaces);
    int order = 0;
    for (OdDbObjectId space : spaces)
    {
      OdDbBlockTableRecordPtr btr = space.openObject(OdDb::kForWrite);
      OdDbLayoutPtr layout = OdDbLayoutPtr(OdDbObjectPtr(btr->getLayoutId().openObject()));
      // Two blocks may name one layout (a handle given twice): it is the one's it names.
      if (layout && layout->getBlockTableRecordId() != space)
        layout = nullptr;
      if (!layout)
      {
        // A layout of the file may point at the space without the space pointing back.
        for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
          if (OdDbLayoutPtr l = OdDbLayoutPtr(OdDbObjectPtr(it->getObject())))
            if (l->getBlockTableRecordId() == space)
              layout = l;
      }
      if (!layout)
      {
        OdDbLayoutPtr l = OdDbLayout::createObject();
        OdString name = order == 0 ? OdString(L"Model") : OdString::format(L"Layout%d", order);
        while (layouts->has(name))
          name += L"_";
        l->setLayoutName(name);
        l->setTabOrder(order);
        l->setBlockTableRecordId(space);
        layouts->setAt(name, l);
        layout = l;
      }
      btr->setLayoutId(layout->objectId());
      ++order;
    }
    // References to handles the file never defined (or to entities left out) point nowhere.
    d.forEachStub([](OdDbStub* s) {
      if (!s->object)
        s->flags |= OdDbStub::kNeverAdded;
    });
    for (const auto& named : m_namedBlocks)
      if (!m_definedBlocks.count(named.first))
        reportRepair(named.second.first, named.second.second,
                     OdString(QCoreApplication::translate("OdDbDatabase", "it names block \"%1\", which the file does not define; the block was made empty")
                                .arg(OdDbSymbolTableRecord::nameOf(OdDbObjectId(named.first)).toQString())));
    reportLaterRepairs();
    m_db->getSysVarString(L"CLAYER");
    nameHeaderStyles();
  }

  // The header gives the current table and multileader styles by handle; the drawing keeps
  // the names of their entries (a handle that names no entry: the default name).
  void nameHeaderStyles()
  {
    for (const auto& named : m_headerHandles)
    {
      const OdDbSysVarDesc& desc = OdDbSysVarTable::at(named.first);
      OdString& name = d.m_sysVars[size_t(named.first)].s;
      name = desc.defaultText;
      const OdDbObjectId id = named.second ? m_db->getOdDbObjectId(OdDbHandle(named.second)) : OdDbObjectId();
      OdDbObjectPtr style = id.openObject();
      OdDbDictionaryPtr dict = style ? OdDbDictionary::cast(style->ownerId().openObject().get()) : OdDbDictionaryPtr();
      if (dict && dict->has(id))
        name = dict->nameAt(id);
    }
  }

  OdDbDatabase* m_db;
  OdDbDatabaseImpl& d;
  std::vector<Tag>& m_tags;
  std::vector<std::pair<int, OdUInt64>> m_headerHandles; // header variables given by handle
  DxfNameCache m_spelled;
  std::unique_ptr<OdDbObjectExtras> m_extras;
  OdDbObjectId m_lastOwner;
  OdUInt64 m_blockHandle = 0;
  OdDbObjectId m_blockOfHandle;
  OdDbBlockTableRecordPtr m_lastBlock;
  std::unordered_map<std::string, OdRxClass*> m_classes; // by the name as the file spells it
  struct LaterRepair
  {
    OdDbStub* stub;
    OdString what;
    bool repaired; // or left out
  };
  std::vector<LaterRepair> m_laterRepairs;
  std::unordered_map<OdDbStub*, std::pair<size_t, OdUInt64>> m_namedBlocks; // made when named: by whom
  std::unordered_set<OdDbStub*> m_definedBlocks;
  std::unordered_map<OdDbStub*, size_t> m_givenAgain; // objects whose handle one before them took: their record
  std::unordered_map<std::string, OdString> m_classNames; // class names by record name, from CLASSES
  std::unordered_map<std::string, int> m_classIsEntity;   // 1, 0 or -1 (not said), from CLASSES
  std::vector<OdString> m_apps;
};

// The whole file. A large one is read in parts at once on several threads, each into its
// place, so that the copy and the first touch of the memory are spread; a part that comes
// short (the file changed meanwhile) has the file read again in one pass.
QByteArray readWhole(QFile& file)
{
  const qint64 size = file.size();
  const int parts = size > 0 && size < qint64(std::numeric_limits<int>::max())
                      ? int(std::min<qint64>(partsFor(size_t(size)), size))
                      : 1;
  if (parts < 2 || file.handle() < 0)
    return file.readAll();
  QByteArray data(int(size), Qt::Uninitialized);
  char* const to = data.data();
  const int fd = file.handle();
  std::vector<char> whole(size_t(parts), 0);
  onThreads(parts, [&](int k) {
    qint64 at = size * k / parts;
    const qint64 end = size * (k + 1) / parts;
    while (at < end)
    {
      const ssize_t n = pread(fd, to + at, size_t(end - at), off_t(at));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return;
      at += n;
    }
    whole[size_t(k)] = 1;
  });
  if (std::find(whole.begin(), whole.end(), 0) == whole.end())
    return data;
  file.seek(0);
  return file.readAll();
}

OdError fileError(OdResult code, const char* text, const OdString& path, const QString& extra = QString())
{
  QString message = QCoreApplication::translate("OdDbDatabase", text).arg(path.toQString());
  if (!extra.isEmpty())
    message = message.arg(extra);
  return OdError(code, OdString(message));
}
} // namespace

void odDbSetDxfReadThreads(int threads)
{
  g_readThreads = std::max(0, threads);
}

int odDbDxfParts(std::size_t bytes)
{
  return partsFor(bytes);
}

void odDbOnThreads(int n, const std::function<void(int)>& work)
{
  onThreads(n, work);
}

void OdDbDatabase::readFile(const OdString& path)
{
  readDxf(path, false);
}

void OdDbDatabase::recoverFile(const OdString& path)
{
  readDxf(path, true);
}

void OdDbDatabase::readDxf(const OdString& path, bool recover)
{
  QFile file(path.toQString());
  if (!QFileInfo::exists(path.toQString()))
    throw fileError(eFileNotFound, "%1 does not exist", path);
  if (!file.open(QIODevice::ReadOnly))
    throw fileError(eCantOpenFile, "Cannot open %1: %2", path, file.errorString());
  readDxfData(readWhole(file), path, recover);
}

void OdDbDatabase::readFile(OdStreamBuf* stream)
{
  if (!stream)
    throw OdError(eNullPtr, L"No stream to read a drawing from");
  QByteArray data;
  while (!stream->isEof())
    data.append(char(stream->getByte()));
  readDxfData(data, stream->fileName(), false);
}

void OdDbDatabase::readDxfData(const QByteArray& data, const OdString& path, bool recover)
{
  if (data.startsWith("AutoCAD Binary DXF"))
    throw fileError(eUnsupportedFileFormat, "%1 is a binary DXF file; this build reads DXF text drawings only", path);
  if (data.size() >= 6 && data.startsWith("AC10") && data.left(64).contains('\0'))
    throw fileError(eDwgNotSupported, "%1 is a DWG file; this build reads DXF drawings only", path);
  if (data.left(4096).contains('\0'))
    throw fileError(eNotDxfFile, "%1 is not a DXF file", path);

  // Everything goes into a new database first: a damaged file changes nothing here.
  OdDbDatabasePtr fresh = new OdDbDatabase(false);
  try
  {
    std::vector<Tag> tags = tokenize(data.constData(), size_t(data.size()));
    if (tags.empty())
      throw DxfDamage{L"the file holds no drawing", 1};
    DxfLoader loader(fresh, tags);
    loader.lenient = recover;
    loader.load();
    fresh->impl()->m_version = loader.version;
    // The lines of the entities left out are counted in one pass over the file.
    std::stable_sort(loader.leftOut.begin(), loader.leftOut.end(),
                     [](const DxfLeftOut& a, const DxfLeftOut& b) { return a.at < b.at; });
    const char* counted = data.constData();
    OdUInt32 line = 1;
    for (DxfLeftOut& out : loader.leftOut)
    {
      line += OdUInt32(std::count(counted, out.at, '\n'));
      counted = out.at;
      out.warning.line = line - 1;
      fresh->impl()->m_readWarnings.push_back(out.warning);
    }
  }
  catch (const DxfDamage& damage)
  {
    throw OdError(eBadDxfFile, OdString(QCoreApplication::translate("OdDbDatabase", "%1 is damaged at line %2: %3")
                                          .arg(path.toQString())
                                          .arg(damage.at ? lineAt(data, damage.at) : damage.line)
                                          .arg(damage.reason.toQString())));
  }
  catch (const OdError& e)
  {
    throw OdError(eBadDxfFile, OdString(QCoreApplication::translate("OdDbDatabase", "%1 cannot be read: %2")
                                          .arg(path.toQString(), e.description().toQString())));
  }
  // Take over the new contents; reactors and services stay with this database.
  std::swap(m_impl, fresh->m_impl);
  std::swap(m_impl->m_reactors, fresh->m_impl->m_reactors);
  std::swap(m_impl->m_services, fresh->m_impl->m_services);
  m_impl->m_self = this;
  fresh->m_impl->m_self = fresh.get();
  // Every stub names this database now; a large drawing's are set in parts at once.
  m_impl->mergeLateStubs();
  const std::vector<OdDbStub*>& stubs = m_impl->m_byHandle;
  const int parts = int(std::min<size_t>(size_t(partsFor(stubs.size() * 16)), std::max<size_t>(1, stubs.size())));
  onThreads(parts, [&](int k) {
    const size_t from = stubs.size() * size_t(k) / size_t(parts), to = stubs.size() * size_t(k + 1) / size_t(parts);
    for (size_t n = from; n < to; ++n)
      stubs[n]->database = this;
  });
  fresh->m_impl->forEachStub([&](OdDbStub* s) { s->database = fresh.get(); });
  m_impl->m_filename = path;
  m_impl->m_dbmod = 0;
}
