#include "OdDbProxyData.h"
#include "OdDbFiler.h"
#include "OdDbStub.h"
#include "OdGeExtents3d.h"
#include "OdResBuf.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The fields the entity itself reads from the common entity group; 67 follows the owner.
bool isCommonEntityCode(int code)
{
  switch (code)
  {
  case 6: case 8: case 48: case 60: case 62: case 67: case 370: case 380: case 420: case 440: return true;
  default: return false;
  }
}

bool isHandleText(const OdString& text)
{
  OdUInt64 v;
  return !text.isEmpty() && OdDbHandle::parse(text.c_str(), v);
}

OdDbProxyData::Item readFileItem(OdDbDxfFiler* f, int code)
{
  OdDbProxyData::Item item{code, f->rdString(), OdDbObjectId(), false};
  if (OdDbProxyData::isReferenceCode(code) && isHandleText(item.text))
  {
    item.reference = true;
    item.id = f->rdObjectId();
    item.text = OdString();
  }
  return item;
}

void writeItem(OdDbDxfFiler* f, const OdDbProxyData::Item& item)
{
  if (item.reference)
    f->wrObjectId(item.code, item.id);
  else
    f->wrString(item.code, item.text);
}

// Proxy graphics: a byte count (92, or 160 in newer files) and the chunks of binary data
// (310) that follow it. Chunks that do not hold as many bytes as counted go with the count.
void dropMiscountedGraphics(std::vector<OdDbProxyData::Item>& items, OdDbDxfFiler* f)
{
  for (size_t k = 0; k + 1 < items.size(); ++k)
  {
    if ((items[k].code != 92 && items[k].code != 160) || items[k].reference || items[k + 1].code != 310)
      continue;
    size_t end = k + 1;
    long long bytes = 0;
    for (; end < items.size() && items[end].code == 310; ++end)
      bytes += items[end].text.toQString().trimmed().size() / 2;
    const long long counted = std::atoll(items[k].text.toUtf8().c_str());
    if (counted == bytes)
      continue;
    f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "graphics of %1 bytes counted as %2 were dropped")
                           .arg(bytes).arg(counted)));
    items.erase(items.begin() + std::ptrdiff_t(k), items.begin() + std::ptrdiff_t(end));
    --k;
  }
}

// Values that do not fit their group code go, and then the x of a point without its y; each
// is reported.
void keepValidValues(std::vector<OdDbProxyData::Item>& items, OdDbDxfFiler* f)
{
  std::vector<OdDbProxyData::Item> valid, kept;
  for (const OdDbProxyData::Item& t : items)
    if (t.reference || OdResBuf::isValidText(t.code, t.text))
      valid.push_back(t);
    else
      f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "the value \"%1\" of group code %2 was dropped")
                             .arg(t.text.toQString()).arg(t.code)));
  dropMiscountedGraphics(valid, f);
  for (size_t k = 0; k < valid.size(); ++k)
  {
    const int code = valid[k].code;
    if (OdResBuf::kindOf(code) == OdResBuf::kPoint && (k + 1 >= valid.size() || valid[k + 1].code != code + 10))
      f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "a point of group code %1 without its y was dropped")
                             .arg(code)));
    else
      kept.push_back(valid[k]);
  }
  items.swap(kept);
}

// Kinds other readers take field by field, and the parts they need. A count and the items it
// counts right behind it: `per` of code `item` for each (points counted by their x).
struct Run
{
  int count, item, per;
};
struct Shape
{
  const wchar_t* dxfName;
  bool entity;
  std::vector<const wchar_t*> markers; // in order; an object's first is its first of all
  std::vector<int> codes;              // behind the last marker
  std::vector<Run> runs;
};
const Shape kShapes[] = {
  {L"VISUALSTYLE", false, {L"AcDbVisualStyle"}, {2, 70, 291}, {}},
  {L"ACDBDICTIONARYWDFLT", false, {L"AcDbDictionary", L"AcDbDictionaryWithDefault"}, {340}, {}},
  {L"MESH", true, {L"AcDbSubDMesh"}, {92, 93, 94, 95}, {{92, 10, 1}, {93, 90, 1}, {94, 90, 2}, {95, 140, 1}}},
};

// Other readers split an object by its markers and look for its fields by place: what stands
// between the bookkeeping and the object's own first marker (a marker of another class) goes.
void dropForeignGroups(std::vector<OdDbProxyData::Item>& items, const OdString& dxfName, size_t firstMarker, OdDbDxfFiler* f)
{
  for (const Shape& shape : kShapes)
  {
    if (shape.entity || dxfName != shape.dxfName || firstMarker >= items.size() || items[firstMarker].text == shape.markers[0])
      continue;
    size_t own = firstMarker;
    while (own < items.size() && !(items[own].code == 100 && items[own].text == shape.markers[0]))
      ++own;
    if (own == items.size())
      return; // the record goes for the marker it lacks
    f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "the group codes before its subclass marker %1 were dropped")
                           .arg(QString::fromWCharArray(shape.markers[0]))));
    items.erase(items.begin() + std::ptrdiff_t(firstMarker), items.begin() + std::ptrdiff_t(own));
  }
}

// They read the fields of its last marker up to the next marker: the marker of a class it is
// not (a swapped group), or one of its own given again, goes.
void dropForeignMarkers(std::vector<OdDbProxyData::Item>& items, const OdString& dxfName, OdDbDxfFiler* f)
{
  for (const Shape& shape : kShapes)
  {
    if (shape.entity || dxfName != shape.dxfName)
      continue;
    std::vector<OdString> seen;
    std::vector<OdDbProxyData::Item> kept;
    for (const OdDbProxyData::Item& t : items)
    {
      if (t.code == 100 && !t.reference)
      {
        const bool own = std::any_of(shape.markers.begin(), shape.markers.end(), [&](const wchar_t* m) { return t.text == m; });
        const bool again = std::find(seen.begin(), seen.end(), t.text) != seen.end();
        if (!own || again)
        {
          f->repaired(OdString((own ? QCoreApplication::translate("OdDbProxyData", "its subclass marker %1 given again was dropped")
                                    : QCoreApplication::translate("OdDbProxyData", "the subclass marker %1 of another class was dropped"))
                                 .arg(t.text.toQString())));
          continue;
        }
        seen.push_back(t.text);
      }
      kept.push_back(t);
    }
    items.swap(kept);
  }
}

// Extended data follows the fields; an application name amid them (one strayed from its place)
// would make other readers take what follows for extended data. (Some kinds use the other
// codes of extended data for fields of their own.)
void dropStrayExtendedData(std::vector<OdDbProxyData::Item>& items, OdDbDxfFiler* f)
{
  std::vector<OdDbProxyData::Item> kept;
  for (const OdDbProxyData::Item& t : items)
    if (t.code != 1001)
      kept.push_back(t);
    else
      f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "the value \"%1\" of group code %2 was dropped")
                             .arg(t.reference ? QString() : t.text.toQString())
                             .arg(t.code)));
  items.swap(kept);
}

// An object is no entity: other readers take one with the entity's marker (a swapped group)
// for an entity among the objects, and remove it.
void dropEntityMarker(std::vector<OdDbProxyData::Item>& items, OdDbDxfFiler* f)
{
  const auto marker = [](const OdDbProxyData::Item& t) { return t.code == 100 && !t.reference && t.text == L"AcDbEntity"; };
  const auto end = std::remove_if(items.begin(), items.end(), marker);
  if (end == items.end())
    return;
  items.erase(end, items.end());
  f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "the subclass marker AcDbEntity of an entity was dropped")));
}

// Other readers take the last group of code 300 in a multileader for the start of its context
// data: another one (a swapped group) goes.
void dropStrayContextStarts(std::vector<OdDbProxyData::Item>& items, const OdString& dxfName, OdDbDxfFiler* f)
{
  if (dxfName != L"MULTILEADER")
    return;
  const auto stray = [](const OdDbProxyData::Item& t) { return t.code == 300 && t.text != L"CONTEXT_DATA{"; };
  for (auto it = std::find_if(items.begin(), items.end(), stray); it != items.end(); it = std::find_if(items.begin(), items.end(), stray))
  {
    f->repaired(OdString(QCoreApplication::translate("OdDbProxyData", "the value \"%1\" of group code %2 was dropped")
                           .arg(it->text.toQString())
                           .arg(it->code)));
    items.erase(it);
  }
}

double number(const OdString& text, bool& ok)
{
  const std::string s = text.toUtf8();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  ok = end != s.c_str() && std::isfinite(v);
  return v;
}
} // namespace

OdDbProxyData::Item OdDbProxyData::readItem(OdDbDxfFiler* f, int code)
{
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    return readFileItem(f, code);
  Item item{code, f->rdString(), OdDbObjectId(), false};
  if (isReferenceCode(code) && item.text.isEmpty())
  {
    item.reference = true;
    item.id = f->rdObjectId();
  }
  return item;
}

void OdDbProxyData::dropInvalidValues(std::vector<Item>& items, OdDbDxfFiler* f)
{
  keepValidValues(items, f);
}

void OdDbProxyData::writeItem(OdDbDxfFiler* f, const Item& item)
{
  ::writeItem(f, item);
}

bool OdDbProxyData::isReferenceCode(int code)
{
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
}

void OdDbProxyData::dxfInFile(OdDbDxfFiler* f, bool entity)
{
  entityItems.clear();
  items.clear();
  std::vector<Item> all;
  if (!f->atAllItems())
    return;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code < 0)
      break;
    all.push_back(readFileItem(f, code));
  }
  keepValidValues(all, f);
  dropStrayExtendedData(all, f);
  if (!entity)
    dropEntityMarker(all, f);
  else
    dropStrayContextStarts(all, dxfName, f);
  const auto firstMarkerOf = [](const std::vector<Item>& items) {
    size_t k = 0;
    while (k < items.size() && items[k].code != 100)
      ++k;
    return k;
  };
  size_t firstMarker = firstMarkerOf(all);
  if (!entity)
  {
    dropForeignGroups(all, dxfName, firstMarker, f);
    dropForeignMarkers(all, dxfName, f);
    firstMarker = firstMarkerOf(all);
  }
  const bool markers = firstMarker < all.size();

  // Before the first subclass marker stands the bookkeeping that the database keeps apart.
  bool handle = false, owner = false;
  for (size_t k = 0; k < firstMarker; ++k)
  {
    const Item& t = all[k];
    if ((t.code == 5 || t.code == 105) && !handle)
      handle = true;
    else if (t.code == 102 && (t.text == L"{ACAD_REACTORS" || t.text == L"{ACAD_XDICTIONARY"))
    {
      while (k + 1 < firstMarker && all[k + 1].code != 102)
        ++k;
      ++k; // the closing brace
    }
    else if (t.code == 330 && !owner)
      owner = true;
    else if (!(entity && !markers && isCommonEntityCode(t.code)))
      (entity ? entityItems : items).push_back(t);
  }
  bool inEntityGroup = false, entityGroupSeen = false;
  for (size_t k = firstMarker; k < all.size(); ++k)
  {
    const Item& t = all[k];
    if (t.code == 100)
    {
      inEntityGroup = entity && !entityGroupSeen && t.text == L"AcDbEntity";
      entityGroupSeen = entityGroupSeen || inEntityGroup;
      if (inEntityGroup)
        continue;
    }
    if (!inEntityGroup)
      items.push_back(t);
    else if (!isCommonEntityCode(t.code))
      entityItems.push_back(t);
  }
}

void OdDbProxyData::dxfOutFile(OdDbDxfFiler* f) const
{
  // A reference to nothing (a handle its file never defined, an object erased since) is not
  // written, nor the name of the entry it makes in a dictionary.
  auto dead = [](const Item& item) {
    return item.reference && !item.id.isNull() && (!item.id.stub()->object || item.id.isErased());
  };
  for (const std::vector<Item>* list : {&entityItems, &items})
    for (size_t k = 0; k < list->size(); ++k)
    {
      const Item& item = (*list)[k];
      const bool namesDead = item.code == 3 && k + 1 < list->size() && dead((*list)[k + 1]);
      if (!dead(item) && !namesDead)
        writeItem(f, item);
    }
}

void OdDbProxyData::dxfOutMemory(OdDbDxfFiler* f, const wchar_t* marker) const
{
  f->wrSubclassMarker(marker);
  f->wrString(1, className);
  f->wrString(2, dxfName);
  f->wrInt(90, OdInt64(entityItems.size()));
  // A value of a reference code that is no handle is kept as text; an empty text cannot be
  // told from a reference in memory, and files have none.
  for (const std::vector<Item>* list : {&entityItems, &items})
    for (const Item& item : *list)
      writeItem(f, item);
}

void OdDbProxyData::dxfInMemory(OdDbDxfFiler* f, const wchar_t* marker)
{
  entityItems.clear();
  items.clear();
  if (!f->atAllItems())
    return;
  bool found = false;
  while (!found && !f->atEOF())
    found = f->nextItem() == 100 && f->rdString() == marker;
  if (!found)
    return;
  size_t inEntityGroup = 0;
  for (int field = 0; field < 3 && !f->atEOF(); ++field)
  {
    switch (f->nextItem())
    {
    case 1: className = f->rdString(); break;
    case 2: dxfName = f->rdString(); break;
    case 90: inEntityGroup = size_t(f->rdInt()); break;
    default: break;
    }
  }
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code < 0)
      break;
    Item item{code, f->rdString(), OdDbObjectId(), false};
    if (isReferenceCode(code) && item.text.isEmpty())
    {
      item.reference = true;
      item.id = f->rdObjectId();
    }
    (entityItems.size() < inEntityGroup ? entityItems : items).push_back(item);
  }
}

void OdDbProxyData::ownedIds(std::vector<OdDbObjectId>& ids) const
{
  for (const std::vector<Item>* list : {&entityItems, &items})
    for (const Item& item : *list)
      if (item.reference && item.code >= 350 && item.code <= 369 && !item.id.isNull())
        ids.push_back(item.id);
}

bool OdDbProxyData::pointExtents(OdGeExtents3d& extents) const
{
  bool any = false;
  for (size_t k = 0; k < items.size(); ++k)
  {
    if (items[k].code != 10 || items[k].reference)
      continue;
    bool ok = false;
    OdGePoint3d p;
    p.x = number(items[k].text, ok);
    if (!ok || k + 1 >= items.size() || items[k + 1].code != 20)
      continue;
    p.y = number(items[k + 1].text, ok);
    if (!ok)
      continue;
    if (k + 2 < items.size() && items[k + 2].code == 30)
    {
      p.z = number(items[k + 2].text, ok);
      if (!ok)
        continue;
    }
    if (!any)
      extents.set(p, p);
    else
      extents.addPoint(p);
    any = true;
  }
  return any;
}

std::vector<std::pair<OdString, OdDbObjectId>> OdDbProxyData::entries() const
{
  std::vector<std::pair<OdString, OdDbObjectId>> found;
  for (size_t k = 0; k + 1 < items.size(); ++k)
    if (items[k].code == 3 && !items[k].reference && items[k + 1].code == 350 && items[k + 1].reference)
      found.emplace_back(items[k].text, items[k + 1].id);
  return found;
}

void OdDbProxyData::removeEntry(const OdString& name)
{
  for (size_t k = 0; k + 1 < items.size(); ++k)
    if (items[k].code == 3 && !items[k].reference && items[k].text == name && items[k + 1].code == 350 && items[k + 1].reference)
    {
      items.erase(items.begin() + std::ptrdiff_t(k), items.begin() + std::ptrdiff_t(k + 2));
      return;
    }
}

bool OdDbProxyData::holds(int code, const OdString& text) const
{
  for (const Item& item : items)
    if (item.code == code && !item.reference && item.text == text)
      return true;
  return false;
}

bool OdDbProxyData::namesNothing(int code) const
{
  for (const Item& item : items)
    if (item.code == code && item.reference && (item.id.isNull() || !item.id.stub()->object || item.id.isErased()))
      return true;
  return false;
}

OdDbObjectId OdDbProxyData::referenceOf(int code) const
{
  for (const Item& item : items)
    if (item.code == code && item.reference)
      return item.id;
  return OdDbObjectId();
}

bool OdDbProxyData::renameNullReferences(int code, OdDbObjectId id)
{
  bool renamed = false;
  for (Item& item : items)
    if (item.code == code && item.reference && (item.id.isNull() || !item.id.stub()->object || item.id.isErased()))
    {
      item.id = id;
      renamed = true;
    }
  return renamed;
}

bool OdDbProxyData::countsItsItems(size_t from, int countCode, int itemCode, int per) const
{
  size_t k = from;
  while (k < items.size() && items[k].code != countCode)
    ++k;
  if (k == items.size())
    return true; // a count left out counts nothing
  const long long count = std::atoll(items[k].text.toUtf8().c_str());
  long long found = 0;
  for (++k; k < items.size(); ++k)
  {
    const int code = items[k].code;
    if (itemCode == 10 && (code == 20 || code == 30))
      continue;
    if (code != itemCode)
      break;
    // Indices and counts of faces and edges are never negative.
    if (itemCode == 90 && std::atoll(items[k].text.toUtf8().c_str()) < 0)
      return false;
    ++found;
  }
  return count >= 0 && found == count * per;
}

OdString OdDbProxyData::missingParts() const
{
  for (const Shape& shape : kShapes)
  {
    if (dxfName != shape.dxfName)
      continue;
    size_t k = 0;
    for (const wchar_t* marker : shape.markers)
    {
      while (k < items.size() && !(items[k].code == 100 && items[k].text == marker))
        ++k;
      if (k == items.size())
        return OdString(QCoreApplication::translate("OdDbProxyData", "its subclass marker %1 is missing").arg(QString::fromWCharArray(marker)));
    }
    for (int code : shape.codes)
    {
      bool found = false;
      for (size_t m = k; m < items.size() && !found; ++m)
        found = items[m].code == code;
      if (!found)
        return OdString(QCoreApplication::translate("OdDbProxyData", "its group code %1 is missing").arg(code));
    }
    for (const Run& run : shape.runs)
      if (!countsItsItems(k, run.count, run.item, run.per))
        return OdString(QCoreApplication::translate("OdDbProxyData", "its count of group code %1 does not match what follows it")
                          .arg(run.count));
  }
  return OdString();
}
