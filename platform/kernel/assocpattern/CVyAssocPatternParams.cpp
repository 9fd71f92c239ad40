/*
 * Stores a pattern's parameters as a chain of typed buffers in an xrecord of the object's
 * extension dictionary, and reads them back. Write puts a marker in front of the chain, and both
 * IsKeptBy and Read test for it before accepting the record as a pattern. Values are recognised by
 * their group code and not by their position, except that an override's index has to come before
 * its block.
 */
#include "CVyAssocPatternParams.h"

#include "OdDbDictionary.h"
#include "OdDbXrecord.h"
#include "OdResBuf.h"

#include <cmath>

namespace
{
const wchar_t* const kEntryName = L"VY_ASSOC_PATTERN";
const wchar_t* const kMarker = L"VyAssocPattern";

// These numbers are the stored format. If one is changed, records already written no longer match
// it and the field keeps its default when read.
enum Code
{
  kMarkerCode = 1,
  kBasePoint = 10,
  kCentre = 11,
  kRowSpacing = 40,
  kColumnSpacing = 41,
  kLevelSpacing = 42,
  kAngle = 43,
  kAngleBetween = 44,
  kFillAngle = 45,
  kItemDistance = 46,
  kFifth = 47,
  kKind = 70,
  kMethod = 71,
  kRows = 90,
  kColumns = 91,
  kLevels = 92,
  kCount = 93,
  kOverrideIndex = 94,
  kRotateItems = 290,
  kClockwise = 291,
  kAlign = 292,
  kPathId = 331,
  kSourceBlock = 340,
  kOverrideBlock = 341,
};

// The mode applies to the xrecord alone; the dictionary is opened in the default mode. A null
// result covers a null object and a missing dictionary alike.
OdDbXrecordPtr openRecord(const OdDbObject* object, OdDb::OpenMode mode)
{
  if (!object)
    return OdDbXrecordPtr();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(object->extensionDictionary().openObject().get());
  if (dict.isNull())
    return OdDbXrecordPtr();
  return OdDbXrecord::cast(dict->getAt(kEntryName).openObject(mode).get());
}

OdResBufPtr item(int code)
{
  return OdResBuf::newRb(code);
}

// Builds the linked list in order. The tail is kept so that adding needs no walk, and the head is
// enough to reach the rest.
class Chain
{
public:
  void Add(const OdResBufPtr& rb)
  {
    if (m_head.isNull())
      m_head = rb;
    else
      m_tail->setNext(rb.get());
    m_tail = rb;
  }
  void Int(int code, int value)
  {
    OdResBufPtr rb = item(code);
    rb->setInt32(value);
    Add(rb);
  }
  void Real(int code, double value) { Add(OdResBuf::newRb(code, value)); }
  void Point(int code, const OdGePoint3d& p)
  {
    OdResBufPtr rb = item(code);
    rb->setPoint(p.x, p.y, p.z);
    Add(rb);
  }
  void Id(int code, OdDbObjectId id)
  {
    OdResBufPtr rb = item(code);
    rb->setObjectId(id);
    Add(rb);
  }
  const OdResBufPtr& Head() const { return m_head; }

private:
  OdResBufPtr m_head, m_tail;
};

OdGePoint3d pointOf(const OdResBuf* rb)
{
  OdGePoint3d p;
  rb->getPoint(p.x, p.y, p.z);
  return p;
}
} // namespace

// The first override with the index wins, so a list must not hold two for one item. An index
// without an override shows the source block.
OdDbObjectId CVyAssocPatternParams::BlockOfItem(int index) const
{
  for (const auto& o : overrides)
    if (o.first == index)
      return o.second;
  return sourceBlock;
}

// Widened before multiplying: 100000 rows by 100000 columns are 10000000000 items, too many for an
// int. Polar and path patterns use count in place of columns, so 2 rows of 6 on 3 levels make 36.
long long CVyAssocPatternParams::ItemCount() const
{
  const long long perLevel = kind == kRectangular ? (long long)rows * columns : (long long)rows * count;
  return perLevel * levels;
}

bool CVyAssocPatternParams::IsKeptBy(const OdDbObject* object)
{
  OdDbXrecordPtr record = openRecord(object, OdDb::kForRead);
  if (record.isNull())
    return false;
  OdResBufPtr chain = record->rbChain();
  // Only the marker is checked, so true here does not promise that Read accepts the values behind
  // it.
  return chain && chain->restype() == kMarkerCode && chain->getString() == kMarker;
}

// Once the marker matches, the struct is reset and filled before the ranges are checked. After
// false its former values may be gone, so callers must not go on using it.
bool CVyAssocPatternParams::Read(const OdDbObject* object)
{
  OdDbXrecordPtr record = openRecord(object, OdDb::kForRead);
  if (record.isNull())
    return false;
  OdResBufPtr chain = record->rbChain();
  if (!chain || chain->restype() != kMarkerCode || chain->getString() != kMarker)
    return false;
  *this = CVyAssocPatternParams();
  // The index waiting for its block; -1 means that none is waiting.
  int overrideIndex = -1;
  for (const OdResBuf* rb = chain->next().get(); rb; rb = rb->next().get())
  {
    switch (rb->restype())
    {
    case kBasePoint: basePoint = pointOf(rb); break;
    case kCentre: centre = pointOf(rb); break;
    case kRowSpacing: rowSpacing = rb->getDouble(); break;
    case kColumnSpacing: columnSpacing = rb->getDouble(); break;
    case kLevelSpacing: levelSpacing = rb->getDouble(); break;
    case kAngle: angle = rb->getDouble(); break;
    case kAngleBetween: angleBetween = rb->getDouble(); break;
    case kFillAngle: fillAngle = rb->getDouble(); break;
    case kItemDistance: itemDistance = rb->getDouble(); break;
    case kFifth: fifth = rb->getDouble(); break;
    case kKind: kind = rb->getInt32(); break;
    case kMethod: method = rb->getInt32(); break;
    case kRows: rows = rb->getInt32(); break;
    case kColumns: columns = rb->getInt32(); break;
    case kLevels: levels = rb->getInt32(); break;
    case kCount: count = rb->getInt32(); break;
    case kRotateItems: rotateItems = rb->getBool(); break;
    case kClockwise: clockwise = rb->getBool(); break;
    case kAlign: align = rb->getBool(); break;
    case kPathId: path = rb->getObjectId(); break;
    case kSourceBlock: sourceBlock = rb->getObjectId(); break;
    case kOverrideIndex: overrideIndex = rb->getInt32(); break;
    case kOverrideBlock:
      // Index 4 followed by block B adds the pair (4, B). A block with no index waiting, or with a
      // null id, adds nothing, and the index is cleared either way so that it cannot attach to a
      // later block.
      if (overrideIndex >= 0 && !rb->getObjectId().isNull())
        overrides.emplace_back(overrideIndex, rb->getObjectId());
      overrideIndex = -1;
      break;
    // Unknown codes are passed over and do not make the read fail.
    default: break;
    }
  }
  // A damaged record must not make a regeneration run away.
  return kind >= kPolar && kind <= kPath && rows >= 1 && columns >= 1 && levels >= 1 && count >= 1;
}

void CVyAssocPatternParams::Write(OdDbObject* object) const
{
  Chain chain;
  chain.Add(OdResBuf::newRb(kMarkerCode, OdString(kMarker)));
  chain.Int(kKind, kind);
  chain.Int(kRows, rows);
  chain.Int(kColumns, columns);
  chain.Int(kLevels, levels);
  chain.Int(kCount, count);
  chain.Int(kMethod, method);
  chain.Real(kRowSpacing, rowSpacing);
  chain.Real(kColumnSpacing, columnSpacing);
  chain.Real(kLevelSpacing, levelSpacing);
  chain.Real(kAngle, angle);
  chain.Real(kAngleBetween, angleBetween);
  chain.Real(kFillAngle, fillAngle);
  chain.Real(kItemDistance, itemDistance);
  chain.Real(kFifth, fifth);
  chain.Point(kBasePoint, basePoint);
  chain.Point(kCentre, centre);
  chain.Int(kRotateItems, rotateItems ? 1 : 0);
  chain.Int(kClockwise, clockwise ? 1 : 0);
  chain.Int(kAlign, align ? 1 : 0);
  chain.Id(kPathId, path);
  chain.Id(kSourceBlock, sourceBlock);
  // Index first, then block: Read pairs them in this order.
  for (const auto& o : overrides)
  {
    chain.Int(kOverrideIndex, o.first);
    chain.Id(kOverrideBlock, o.second);
  }

  OdDbXrecordPtr record = openRecord(object, OdDb::kForWrite);
  if (record.isNull())
  {
    // The object may have a dictionary for other data already, so one is made only when its id is
    // null.
    if (object->extensionDictionary().isNull())
      object->createExtensionDictionary();
    OdDbDictionaryPtr dict = OdDbDictionary::cast(object->extensionDictionary().openObject(OdDb::kForWrite).get());
    record = OdDbXrecord::createObject();
    dict->setAt(kEntryName, record);
  }
  record->setFromRbChain(chain.Head().get());
}
