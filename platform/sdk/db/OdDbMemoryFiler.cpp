/*
 * Writes an object's fields as typed tags to a buffer in memory and reads them back through a
 * cursor. Strings go to a side table, with their index in the tag. A reader first picks a window
 * of tags, by subclass marker or the whole buffer, then steps with nextItem() and fetches the
 * value under the cursor with the rd methods, which give an empty or zero value for a kind they
 * cannot convert.
 */
#include "OdDbMemoryFiler.h"

#include "OdResBuf.h"

#include <QCoreApplication>

#include <cwchar>

// The reference holds only until the next tag is added, so callers set the value at once.
OdDbTagBuffer::Tag& OdDbMemoryFiler::addTag(int code, OdDbTagBuffer::Kind kind)
{
  m_buf.tags.push_back(OdDbTagBuffer::makeTag(code, kind));
  return m_buf.tags.back();
}

void OdDbMemoryFiler::wrString(int code, const OdString& value)
{
  // The index is the table's size before the push below, so the first string gets 0.
  addTag(code, OdDbTagBuffer::kString).stringIndex = m_buf.strings.size();
  m_buf.strings.push_back(value);
}

void OdDbMemoryFiler::wrLiteral(int code, const wchar_t* value)
{
  // Only the pointer is kept: the text must live as long as the buffer, as a string literal does.
  addTag(code, OdDbTagBuffer::kLiteral).literal = value;
}

void OdDbMemoryFiler::wrInt(int code, OdInt64 value)
{
  addTag(code, OdDbTagBuffer::kInt).i = value;
}

void OdDbMemoryFiler::wrDouble(int code, double value)
{
  addTag(code, OdDbTagBuffer::kDouble).d = value;
}

void OdDbMemoryFiler::wrObjectId(int code, OdDbObjectId id)
{
  addTag(code, OdDbTagBuffer::kId).id = id.stub();
}

bool OdDbMemoryFiler::atSubclassData(const wchar_t* name)
{
  const long n = long(m_buf.tags.size());
  // The search for markers runs once per filer, so the tags should be in place before the first
  // read.
  if (!m_scanned)
  {
    m_scanned = true;
    for (const auto& t : m_buf.tags)
      if (t.code == 100)
      {
        m_hasMarkers = true;
        break;
      }
  }
  // Without markers the whole buffer answers to whatever name is asked for.
  if (!m_hasMarkers)
  {
    m_begin = -1;
    m_pos = -1;
    m_end = n;
    return true;
  }
  // Asked again for the marker just read, the next group of that name (TEXT has two).
  const bool again = !m_lastMarker.empty() && m_lastMarker == name && m_end >= 0;
  m_lastMarker = name;
  for (long i = again ? m_end : 0; i < n; ++i)
  {
    const auto& t = m_buf.tags[size_t(i)];
    if (t.code != 100)
      continue;
    const wchar_t* text = t.kind == OdDbTagBuffer::kLiteral ? t.literal : m_buf.strings[t.stringIndex].c_str();
    if (std::wcscmp(text, name) != 0)
      continue;
    long end = i + 1;
    while (end < n && m_buf.tags[size_t(end)].code != 100)
      ++end;
    // The cursor rests on the marker itself, so the next nextItem() gives the first field after
    // it; the window ends before the following marker.
    m_begin = i;
    m_pos = i;
    m_end = end;
    return true;
  }
  return false;
}

bool OdDbMemoryFiler::atAllItems()
{
  m_begin = -1;
  m_pos = -1;
  m_end = long(m_buf.tags.size());
  m_lastMarker.clear();
  return true;
}

int OdDbMemoryFiler::nextItem()
{
  if (m_end < 0)
    atSubclassData(L"");
  if (m_pos + 1 >= m_end)
  {
    m_pos = m_end; // pushBackItem returns to the last item
    return -1;
  }
  ++m_pos;
  return cur().code;
}

void OdDbMemoryFiler::pushBackItem()
{
  // Never steps back past the start of the window, which is the marker or the place before the
  // first tag.
  if (m_pos > m_begin)
    --m_pos;
}

OdString OdDbMemoryFiler::rdString()
{
  const auto& t = cur();
  if (t.kind == OdDbTagBuffer::kLiteral)
    return OdString(t.literal);
  if (t.kind == OdDbTagBuffer::kString)
    return m_buf.strings[t.stringIndex];
  return OdString();
}

OdInt64 OdDbMemoryFiler::rdInt()
{
  const auto& t = cur();
  return t.kind == OdDbTagBuffer::kInt ? t.i : t.kind == OdDbTagBuffer::kDouble ? OdInt64(t.d) : 0;
}

double OdDbMemoryFiler::rdDouble()
{
  const auto& t = cur();
  return t.kind == OdDbTagBuffer::kDouble ? t.d : t.kind == OdDbTagBuffer::kInt ? double(t.i) : 0.0;
}

OdDbObjectId OdDbMemoryFiler::rdObjectId()
{
  const auto& t = cur();
  if (t.kind != OdDbTagBuffer::kId)
    return OdDbObjectId();
  // Ids are translated as they are read; the buffer keeps the ones written.
  OdDbObjectId id(t.id);
  return m_translate ? m_translate(m_ctx, id) : id;
}

void OdDbTagBuffer::dropPointsWithoutY(OdDbDxfFiler* f)
{
  std::vector<Tag> kept;
  kept.reserve(tags.size());
  for (size_t k = 0; k < tags.size(); ++k)
  {
    const int code = tags[k].code;
    // The y must be the very next tag, with a code 10 higher: a 10 needs a 20 after it. A lone x
    // is left out and reported, and the string table stays untouched, so the indices in other tags
    // hold.
    if (OdResBuf::kindOf(code) == OdResBuf::kPoint && (k + 1 >= tags.size() || tags[k + 1].code != code + 10))
      f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "a point of group code %1 without its y was dropped")
                             .arg(code)));
    else
      kept.push_back(tags[k]);
  }
  tags.swap(kept);
}
