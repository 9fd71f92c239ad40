// The count of hard references to a list of objects, through the fields every object writes.
#include "OdDbDatabase.h"
#include "OdDbDimension.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbMemoryFiler.h"
#include "OdDbSymbolTable.h"

#include <map>

namespace
{
// Hard pointers (340-349, 390-399) and hard owners (360-369) in the codes of a drawing file.
bool isHardReference(int code)
{
  return (code >= 340 && code <= 349) || (code >= 360 && code <= 369) || (code >= 390 && code <= 399);
}
} // namespace

void OdDbDatabase::countHardReferences(const OdDbObjectIdArray& ids, std::vector<OdUInt32>& counts) const
{
  counts.resize(ids.size(), 0);
  std::map<OdDbStub*, std::vector<size_t>> wanted;
  for (size_t i = 0; i < ids.size(); ++i)
    if (!ids[i].isNull())
      wanted[ids[i].stub()].push_back(i);
  if (wanted.empty())
    return;
  auto add = [&](OdDbStub* stub, OdUInt32 n) {
    auto it = wanted.find(stub);
    if (it != wanted.end())
      for (size_t i : it->second)
        counts[i] += n;
  };
  OdDbTagBuffer buffer;
  m_impl->forEachStub([&](OdDbStub* s) {
    if (!s->object || (s->flags & (OdDbStub::kErased | OdDbStub::kNeverAdded)))
      return;
    OdDbObjectPtr object = OdDbObjectId(s).openObject();
    // A table owning its records does not use them.
    if (!object || object->isKindOf(OdDbSymbolTable::desc()))
      return;
    buffer.clear();
    OdDbMemoryFiler out(buffer, const_cast<OdDbDatabase*>(this), OdDbDxfFiler::kCopyFiler);
    object->dxfOutFields(&out);
    for (const OdDbTagBuffer::Tag& tag : buffer.tags)
      if (tag.kind == OdDbTagBuffer::kId && tag.id && isHardReference(tag.code))
        add(tag.id, 1);
    // A dimension names its style (group code 3) but holds it as firmly as a pointer.
    if (const OdDbDimension* dimension = OdDbDimension::cast(object.get()).get())
      add(dimension->dimensionStyle().stub(), 1);
  });
  const OdDbObjectId header[] = {getCLAYER(), getCELTYPE(), getTEXTSTYLE(), getDIMSTYLE()};
  for (OdDbObjectId id : header)
    add(id.stub(), 1);
  add(getCMLSTYLE().stub(), 2);
}
