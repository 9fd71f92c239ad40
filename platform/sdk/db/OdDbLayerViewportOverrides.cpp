/*
 * Stores what single viewports change of a layer, with one XRecord for each kind of setting. A
 * record is a flat chain of pairs, the viewport's reference followed by its value. Reading walks
 * the chain and hands out a copy of the value, while setting builds the whole chain anew and
 * writes it back, creating the dictionary and the record when they are missing.
 */
#include "OdDbLayerViewportOverrides.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbXrecord.h"

namespace
{
const wchar_t* keyOf(OdDbLayerViewportOverrides::Kind kind)
{
  switch (kind)
  {
  case OdDbLayerViewportOverrides::kColor: return L"ADSK_XREC_LAYER_COLOR_OVR";
  case OdDbLayerViewportOverrides::kLinetype: return L"ADSK_XREC_LAYER_LINETYPE_OVR";
  case OdDbLayerViewportOverrides::kLineWeight: return L"ADSK_XREC_LAYER_LINEWT_OVR";
  case OdDbLayerViewportOverrides::kTransparency: return L"ADSK_XREC_LAYER_ALPHA_OVR";
  default: return L"ADSK_XREC_LAYER_PLOTSTYLE_OVR";
  }
}

const int kViewportCode = 335;

OdDbXrecordPtr record(const OdDbLayerTableRecord* layer, OdDbLayerViewportOverrides::Kind kind, OdDb::OpenMode mode)
{
  OdDbObjectPtr ext = layer->extensionDictionary().openObject();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(ext.get());
  OdDbObjectPtr object = dictionary ? dictionary->getAt(keyOf(kind), mode) : OdDbObjectPtr();
  return OdDbXrecord::cast(object.get());
}
} // namespace

int OdDbLayerViewportOverrides::codeOf(Kind kind)
{
  // Indexed by Kind, so the order must follow the enum: kLineWeight is 2 and gives 91.
  static const int kCodes[] = {420, 343, 91, 440, 1};
  return kCodes[kind];
}

OdResBufPtr OdDbLayerViewportOverrides::get(const OdDbLayerTableRecord* layer, Kind kind, OdDbObjectId viewport)
{
  OdDbXrecordPtr xrecord = record(layer, kind, OdDb::kForRead);
  if (!xrecord || viewport.isNull())
    return OdResBufPtr();
  OdResBufPtr chain = xrecord->rbChain();
  for (const OdResBuf* rb = chain.get(); rb; rb = rb->next().get())
    if (rb->restype() == kViewportCode && rb->getObjectId() == viewport && rb->next() &&
        rb->next()->restype() == codeOf(kind))
    {
      // copyChain brings along the pairs that follow, so the copy is cut after its first item.
      OdResBufPtr value = rb->next()->copyChain();
      value->setNext(nullptr);
      return value;
    }
  return OdResBufPtr();
}

// The value must not be null, and only its first item is kept.
void OdDbLayerViewportOverrides::set(OdDbLayerTableRecord* layer, Kind kind, OdDbObjectId viewport, OdResBuf* value)
{
  OdDbXrecordPtr xrecord = record(layer, kind, OdDb::kForWrite);
  if (!xrecord)
  {
    OdDbObjectId ext = layer->extensionDictionary();
    if (ext.isNull())
      ext = layer->createExtensionDictionary();
    OdDbObjectPtr object = ext.openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    if (!dictionary)
      return;
    xrecord = OdDbXrecord::createObject();
    dictionary->setAt(keyOf(kind), xrecord.get());
  }
  // The pairs of the other viewports stay; this viewport's is replaced.
  OdResBufPtr kept = xrecord->rbChain();
  OdResBufPtr head, tail;
  auto append = [&](OdResBufPtr item) {
    // Cuts off what a copied value brought with it; otherwise the pairs after it would appear
    // twice.
    item->setNext(nullptr);
    if (!head)
      head = item;
    else
      tail->setNext(item);
    tail = item;
  };
  std::vector<std::pair<OdResBufPtr, OdResBufPtr>> pairs;
  // This viewport's old pair is skipped and the new one goes last: with A=1, B=2, setting A to 3
  // gives B=2, A=3. Items outside a pair are dropped.
  for (const OdResBuf* rb = kept.get(); rb; rb = rb->next().get())
    if (rb->restype() == kViewportCode && rb->next() && rb->getObjectId() != viewport)
    {
      pairs.emplace_back(OdResBuf::newRb(kViewportCode), rb->next()->copyChain());
      pairs.back().first->setObjectId(rb->getObjectId());
    }
  OdResBufPtr ref = OdResBuf::newRb(kViewportCode);
  ref->setObjectId(viewport);
  OdResBufPtr own = value->copyChain();
  pairs.emplace_back(ref, own);
  for (auto& p : pairs)
  {
    append(p.first);
    append(p.second);
  }
  xrecord->setFromRbChain(head.get());
}
