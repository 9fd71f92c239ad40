/*
 * Keeps the fields an entity writes as a list of coded items and plays them back through the
 * reading half of the same interface. The wr methods add at the end through append; nextItem then
 * makes one item current, and the rd methods return that item's value without moving on. Once
 * nextItem has returned an item, `position` stands just after it. Pointers to items stay good
 * while more are added, because a std::list does not move its elements.
 */
#include "VyDlgFilterSelectedFiler.h"
#include "OdDbSymbolTable.h"
#include "OdGePoint2d.h"
#include "OdGeVector3d.h"

// The caller fills the one value field that belongs to `kind`; the others keep their defaults.
CVyDlgFilterSelectedFiler::RecordedItem& CVyDlgFilterSelectedFiler::append(int code, RecordedItem::Kind kind)
{
  const bool atEnd = position == items.end();
  items.emplace_back();
  RecordedItem& item = items.back();
  item.groupCode = code;
  item.kind = kind;
  // Writing leaves the read position where it is; at the end it stays at the end.
  if (atEnd)
    position = items.end();
  return item;
}

void CVyDlgFilterSelectedFiler::wrString(int code, const OdString& value)
{
  append(code, RecordedItem::kText).text = value;
}

void CVyDlgFilterSelectedFiler::wrInt(int code, OdInt64 value)
{
  append(code, RecordedItem::kInt).integer = value;
}

void CVyDlgFilterSelectedFiler::wrDouble(int code, double value)
{
  append(code, RecordedItem::kReal).real = value;
}

void CVyDlgFilterSelectedFiler::wrObjectId(int code, OdDbObjectId id)
{
  // Layers and linestyles are filtered by name.
  if (code == 8 || code == 6)
  {
    // Such an item reads back through rdString, while rdObjectId gives a default id for it.
    append(code, RecordedItem::kText).text = OdDbSymbolTableRecord::nameOf(id);
    return;
  }
  append(code, RecordedItem::kId).id = id;
}

void CVyDlgFilterSelectedFiler::wrPoint3d(int code, const OdGePoint3d& p)
{
  append(code, RecordedItem::kPoint).point = p;
}

void CVyDlgFilterSelectedFiler::wrPoint2d(int code, const OdGePoint2d& p)
{
  append(code, RecordedItem::kPoint).point = OdGePoint3d(p.x, p.y, 0.0);
}

void CVyDlgFilterSelectedFiler::wrVector3d(int code, const OdGeVector3d& v)
{
  append(code, RecordedItem::kPoint).point = OdGePoint3d(v.x, v.y, v.z);
}

// On a marker, a different name fails without moving; otherwise the list is searched from its
// start. On success the first item after the marker is already current: with 100, 10, 11 the
// current code is 10 and `position` stands at 11.
bool CVyDlgFilterSelectedFiler::atSubclassData(const wchar_t* name)
{
  if (m_current && m_current->groupCode == 100)
  {
    if (m_current->text != name)
      return false;
    if (position != items.end())
      nextItem();
    return true;
  }
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->groupCode == 100 && it->text == name)
    {
      position = std::next(it);
      if (position != items.end())
        nextItem();
      return true;
    }
  return false;
}

// A current subclass marker (100) or extended data name (1001) also counts as the end, even with
// items left; atEndOfObject looks at `position` alone.
bool CVyDlgFilterSelectedFiler::atEOF()
{
  return m_currentCode == 100 || m_currentCode == 1001 || position == items.end();
}

int CVyDlgFilterSelectedFiler::nextItem()
{
  if (position == items.end())
  {
    // Past the last item nothing is current.
    m_current = nullptr;
    m_currentCode = 0;
    return m_currentCode;
  }
  m_current = &*position;
  m_currentCode = position->groupCode;
  ++position;
  return m_currentCode;
}

void CVyDlgFilterSelectedFiler::pushBackItem()
{
  if (!m_current || items.empty())
    return;
  // Compares addresses, since codes may repeat, and starts at the second item so that std::prev
  // exists. With A, B, C and B current, A becomes current and the next nextItem returns B again.
  for (auto it = std::next(items.begin()); it != items.end(); ++it)
    if (&*it == m_current)
    {
      position = it;
      m_current = &*std::prev(it);
      m_currentCode = m_current->groupCode;
      return;
    }
  position = items.end();
}

OdString CVyDlgFilterSelectedFiler::rdString()
{
  return m_current ? m_current->text : OdString();
}

OdInt64 CVyDlgFilterSelectedFiler::rdInt()
{
  if (!m_current)
    return 0;
  // A real is cut toward zero, so 2.7 reads as 2; an item that is not a number gives the default
  // 0.
  return m_current->kind == RecordedItem::kReal ? OdInt64(m_current->real) : m_current->integer;
}

double CVyDlgFilterSelectedFiler::rdDouble()
{
  if (!m_current)
    return 0.0;
  return m_current->kind == RecordedItem::kInt ? double(m_current->integer) : m_current->real;
}

OdDbObjectId CVyDlgFilterSelectedFiler::rdObjectId()
{
  return m_current ? m_current->id : OdDbObjectId();
}

// Moves the read position alone; the first item becomes current with the next nextItem.
void CVyDlgFilterSelectedFiler::seek(OdUInt64 offset)
{
  if (offset == 0)
    position = items.begin();
}
