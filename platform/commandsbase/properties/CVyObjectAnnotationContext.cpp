/*
 * Stores an object's annotative flags and its scale names as two separate sets of extended data,
 * each under its own application name. Reading walks the chain and picks items by type; writing
 * builds a whole new chain that replaces the old one. The two sets are tied together by rules
 * here: AddScale refuses an object without the annotative flag, and SetAnnotative clears the
 * scales when it takes the flag away.
 */
#include "CVyObjectAnnotationContext.h"

#include "OdDbDatabase.h"
#include "OdDbObject.h"
#include "OdResBuf.h"

namespace
{
const wchar_t* const kAnnotativeApp = L"AcadAnnotative";
const wchar_t* const kScalesApp = L"VYANNOTATIONSCALES";

// The two flags of the annotative data: annotative, and the second one.
bool readFlags(const OdDbObject* object, bool& second)
{
  second = false;
  OdResBufPtr data = object->xData(kAnnotativeApp);
  // Only the 16-bit integers count; strings and braces are skipped. What SetAnnotative writes with
  // the second flag on reads as 1, 1, 1: flags[1] is the annotative flag and flags[2] the second
  // one.
  std::vector<OdInt32> flags;
  for (const OdResBuf* p = data.get(); p; p = p->next().get())
    if (p->restype() == OdResBuf::kDxfXdInteger16)
      flags.push_back(p->getInt32());
  // Data with just two integers can still be annotative; the second flag then stays false.
  if (flags.size() >= 3)
    second = flags[2] != 0;
  return flags.size() >= 2 && flags[1] != 0;
}

std::vector<CVyString> readScales(const OdDbObject* object)
{
  std::vector<CVyString> names;
  OdResBufPtr data = object->xData(kScalesApp);
  // The leading application name has another type, so it is not taken for a scale. An object
  // without such data gives an empty list.
  for (const OdResBuf* p = data.get(); p; p = p->next().get())
    if (p->restype() == OdResBuf::kDxfXdAsciiString)
      names.push_back(CVyString(p->getString()));
  return names;
}

// Replaces the whole list, so a caller that adds a name must pass the old names too. With no names
// the chain is the application name alone, which removes the data.
void writeScales(OdDbObject* object, const std::vector<CVyString>& names)
{
  // Extended data needs its application name registered in the drawing before it is set.
  object->database()->registerApp(kScalesApp);
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(kScalesApp));
  OdResBuf* tail = head.get();
  for (const CVyString& name : names)
  {
    OdResBufPtr item = OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, name);
    // Once linked, the item is held by its predecessor, so tail stays valid after the local
    // pointer goes.
    tail->setNext(item.get());
    tail = item.get();
  }
  object->setXData(head.get());
}
} // namespace

CVyObjectAnnotationContext::CVyObjectAnnotationContext(const OdDbObjectId& id) : m_id(id) {}

bool CVyObjectAnnotationContext::IsAnnotative(OdDbObjectId id, bool* second)
{
  // An id that cannot be opened counts as not annotative, with the second flag false.
  OdDbObjectPtr object = id.openObject();
  bool flag = false;
  const bool annotative = object && readFlags(object.get(), flag);
  if (second)
    *second = flag;
  return annotative;
}

bool CVyObjectAnnotationContext::SetAnnotative(OdDbObjectId id, bool annotative, bool second)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object || !object->database())
    return false;
  object->database()->registerApp(kAnnotativeApp);
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(kAnnotativeApp));
  // Otherwise the chain stays at the application name alone, which takes both flags off the
  // object.
  if (annotative)
  {
    // As files keep it: annotative, and the second flag.
    const OdResBufPtr items[] = {
      OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(L"AnnotativeData")),
      OdResBuf::newRb(OdResBuf::kDxfXdControlString, OdString(L"{")),
      OdResBuf::newRb(OdResBuf::kDxfXdInteger16, OdInt32(1)),
      OdResBuf::newRb(OdResBuf::kDxfXdInteger16, OdInt32(1)),
      OdResBuf::newRb(OdResBuf::kDxfXdInteger16, OdInt32(second ? 1 : 0)),
      OdResBuf::newRb(OdResBuf::kDxfXdControlString, OdString(L"}")),
    };
    OdResBuf* tail = head.get();
    for (const OdResBufPtr& item : items)
    {
      tail->setNext(item.get());
      tail = item.get();
    }
  }
  // The scales are touched only after the flags were written, so a failure here leaves them as
  // they were.
  if (object->setXData(head.get()) != eOk)
    return false;
  // A plain object is shown at no scale.
  if (!annotative && !readScales(object.get()).empty())
    writeScales(object.get(), {});
  return true;
}

int CVyObjectAnnotationContext::GetScales(std::vector<CVyString>& names, ScaleFilter) const
{
  OdDbObjectPtr object = m_id.openObject();
  // Replaces what the caller had in names; an object that cannot be opened gives none.
  names = object ? readScales(object.get()) : std::vector<CVyString>();
  return int(names.size());
}

int CVyObjectAnnotationContext::AddScale(const CVyString& name)
{
  if (!IsAnnotative(m_id))
    return 0;
  OdDbObjectPtr object = m_id.openObject(OdDb::kForWrite);
  std::vector<CVyString> names = readScales(object.get());
  // Names are compared without regard to case, so "Plan" is not added beside "plan".
  for (const CVyString& n : names)
    if (n.iCompare(name) == 0)
      return 0;
  names.push_back(name);
  writeScales(object.get(), names);
  return 1;
}
