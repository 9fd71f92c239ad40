/*
 * Saves the settings of a drawing's layers under a name and puts them back later. A state is an
 * XRecord in the ACAD_LAYERSTATES dictionary, kept in the layer table's extension dictionary.
 * StateData is the form in between: chainOf turns it into the record's items and parse reads them
 * back, while exportData and parseFile do the same for the text file. Within a drawing layers are
 * known by id; between drawings and in files they go by name, and carriedTo finds the target's
 * ids. New states go through writeNewState, which refuses a name already in use.
 */
#include "OdDbLayerState.h"
#include "OdDbAbstractViewportData.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbXrecord.h"
#include "OdError.h"
#include "OdResBuf.h"
#include "OdStreamBuf.h"

#include <QFile>

#include <algorithm>
#include <QString>
#include <QStringList>

namespace
{
const wchar_t* const kStatesDictionary = L"ACAD_LAYERSTATES";

// One state as its XRecord holds it: the mask, a description, whether it keeps a viewport's
// settings, the active layer's name and the layers.
struct StateData
{
  OdInt32 mask = OdDbLayerStateManager::kAll;
  OdString description;
  bool viewport = false;
  OdString activeLayer;
  std::vector<OdDbLayerStateLayer> layers;
};

// With create false, a missing dictionary gives null and the drawing is left unchanged, so queries
// don't modify it. With create true the missing ones are made, and the owner is upgraded to write
// just for that.
OdDbDictionaryPtr statesDictionary(OdDbDatabase* db, bool create)
{
  if (!db)
    return OdDbDictionaryPtr();
  OdDbLayerTablePtr table = OdDbLayerTablePtr(db->getLayerTableId().openObject());
  if (!table)
    return OdDbDictionaryPtr();
  OdDbObjectId extension = table->extensionDictionary();
  if (extension.isNull())
  {
    if (!create)
      return OdDbDictionaryPtr();
    table->upgradeOpen();
    extension = table->createExtensionDictionary();
  }
  OdDbObjectPtr extObject = extension.openObject();
  OdDbDictionaryPtr ext = OdDbDictionary::cast(extObject.get());
  if (!ext)
    return OdDbDictionaryPtr();
  OdDbObjectId states = ext->getAt(kStatesDictionary);
  if (states.isNull())
  {
    if (!create)
      return OdDbDictionaryPtr();
    ext->upgradeOpen();
    states = ext->setAt(kStatesDictionary, OdDbDictionary::createObject().get());
  }
  OdDbObjectPtr object = states.openObject();
  return OdDbDictionary::cast(object.get());
}

OdDbXrecordPtr stateRecord(OdDbDatabase* db, const OdString& name, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbDictionaryPtr states = statesDictionary(db, false);
  OdDbObjectPtr object = states ? states->getAt(name, mode) : OdDbObjectPtr();
  return OdDbXrecord::cast(object.get());
}

// Items 91, 301, 290 and 302 describe the state. A 330 starts a layer, and the items after it
// belong to that layer until the next 330; layer items ahead of the first 330 are dropped. An
// empty list gives a StateData with its defaults.
StateData parse(const OdResBuf* rb)
{
  StateData data;
  OdDbLayerStateLayer* layer = nullptr;
  for (; rb; rb = rb->next().get())
  {
    switch (rb->restype())
    {
    case 91: data.mask = rb->getInt32(); break;
    case 301: data.description = rb->getString(); break;
    case 290: data.viewport = rb->getBool(); break;
    case 302: data.activeLayer = rb->getString(); break;
    case 330:
      data.layers.emplace_back();
      // Taken anew after each emplace_back, because growth of the vector can move the entries and
      // leave an older pointer dangling.
      layer = &data.layers.back();
      layer->layerId = rb->getObjectId();
      break;
    default:
      if (!layer)
        break;
      switch (rb->restype())
      {
      case 90: layer->flags = rb->getInt32(); break;
      case 62: layer->color.setColorIndex(OdUInt16(rb->getInt16() < 0 ? -rb->getInt16() : rb->getInt16())); break;
      case 92:
      {
        // The color bytes are packed as red, green, blue from the high end: 0xFF8000 gives 255,
        // 128, 0.
        const OdUInt32 rgb = OdUInt32(rb->getInt32());
        layer->color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
        break;
      }
      case 370: layer->lineWeight = rb->getInt16(); break;
      case 331: layer->linetypeId = rb->getObjectId(); break;
      case 1: layer->plotStyle = rb->getString(); break;
      case 440: layer->transparency = OdUInt32(rb->getInt32()); break;
      default: break;
      }
    }
  }
  return data;
}

OdResBufPtr chainOf(const StateData& data)
{
  OdResBufPtr head = OdResBuf::newRb(91, OdInt32(data.mask));
  head->insert(OdResBuf::newRb(301, data.description));
  head->insert(OdResBuf::newRb(290, OdInt32(data.viewport ? 1 : 0)));
  head->insert(OdResBuf::newRb(302, data.activeLayer));
  for (const OdDbLayerStateLayer& layer : data.layers)
  {
    OdResBufPtr ref = OdResBuf::newRb(330);
    ref->setObjectId(layer.layerId);
    head->insert(ref);
    head->insert(OdResBuf::newRb(90, layer.flags));
    head->insert(OdResBuf::newRb(62, OdInt32(layer.color.colorIndex())));
    head->insert(OdResBuf::newRb(370, OdInt32(layer.lineWeight)));
    OdResBufPtr linetype = OdResBuf::newRb(331);
    linetype->setObjectId(layer.linetypeId);
    head->insert(linetype);
    head->insert(OdResBuf::newRb(1, layer.plotStyle));
    head->insert(OdResBuf::newRb(440, OdInt32(layer.transparency)));
    // Put in after the index (62) because parse applies items in order, so the RGB value is the
    // one set last. The mask drops the top byte, leaving the 24 bits that parse unpacks.
    if (layer.color.isByColor())
      head->insert(OdResBuf::newRb(92, OdInt32(layer.color.color() & 0xFFFFFF)));
  }
  return head;
}

bool readState(OdDbDatabase* db, const OdString& name, StateData& data)
{
  OdDbXrecordPtr record = stateRecord(db, name);
  if (!record)
    return false;
  OdResBufPtr chain = record->rbChain();
  data = parse(chain.get());
  return true;
}

// The layers a state holds that still exist in the drawing.
template <class F>
void forLiveLayers(const StateData& data, OdDb::OpenMode mode, F f)
{
  for (const OdDbLayerStateLayer& entry : data.layers)
  {
    OdDbObjectPtr object = entry.layerId.openObject(mode);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object.get());
    if (layer)
      f(entry, layer);
  }
}

// The layers frozen in the viewport alone, read through its protocol; none without one.
std::vector<OdDbObjectId> frozenInViewport(OdDbObjectId viewport)
{
  std::vector<OdDbObjectId> frozen;
  OdDbObjectPtr object = viewport.openObject();
  OdDbAbstractViewportDataPtr data = object ? OdDbAbstractViewportDataPtr(object->x(OdDbAbstractViewportData::desc()))
                                            : OdDbAbstractViewportDataPtr();
  if (data)
    data->getFrozenLayers(object.get(), frozen);
  return frozen;
}

OdDbLayerStateLayer entryOf(OdDbDatabase* db, const OdDbLayerTableRecord* layer, const std::vector<OdDbObjectId>& vpFrozen)
{
  OdDbLayerStateLayer entry;
  entry.layerId = layer->objectId();
  const bool frozenHere = std::find(vpFrozen.begin(), vpFrozen.end(), entry.layerId) != vpFrozen.end();
  // One bit per setting: off 1, frozen 2, locked 4, plottable 8, VPDFLT 16, frozen in the given
  // viewport 32. A locked, plottable layer has 4 + 8 = 12. The values are stored in drawings and
  // files, so they must not change.
  entry.flags = (layer->isOff() ? 1 : 0) | (layer->isFrozen() ? 2 : 0) | (layer->isLocked() ? 4 : 0) |
                (layer->isPlottable() ? 8 : 0) | (layer->VPDFLT() ? 16 : 0) | (frozenHere ? 32 : 0);
  entry.color = layer->color();
  entry.lineWeight = OdInt16(layer->lineWeight());
  entry.linetypeId = layer->linetypeObjectId().isNull() ? db->getLinetypeContinuousId() : layer->linetypeObjectId();
  entry.plotStyle = layer->plotStyleName();
  entry.transparency = layer->transparency().serializeOut();
  return entry;
}

OdResult writeNewState(OdDbDatabase* db, const OdString& name, const StateData& data)
{
  OdDbDictionaryPtr states = statesDictionary(db, true);
  if (!states)
    return eNullPtr;
  if (states->has(name))
    return eDuplicateKey;
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdResBufPtr chain = chainOf(data);
  record->setFromRbChain(chain.get());
  states->upgradeOpen();
  states->setAt(name, record.get());
  return eOk;
}

// Names in another drawing: the layers found there by name, the others left out; linestyles
// found by name, or none.
StateData carriedTo(OdDbDatabase* db, const StateData& from, const std::vector<OdString>& layerNames,
                    const std::vector<OdString>& linetypeNames)
{
  StateData to = from;
  to.layers.clear();
  // layerNames and linetypeNames run parallel to from.layers and must be at least as long. The
  // result can be shorter: of three layers with one unknown to db, two entries remain.
  for (size_t i = 0; i < from.layers.size(); ++i)
  {
    const OdDbObjectId layer = OdDbSymbolTable::findRecord(db->getLayerTableId(), layerNames[i]);
    if (layer.isNull())
      continue;
    OdDbLayerStateLayer entry = from.layers[i];
    entry.layerId = layer;
    entry.linetypeId = linetypeNames[i].isEmpty()
                         ? OdDbObjectId()
                         : OdDbSymbolTable::findRecord(db->getLinetypeTableId(), linetypeNames[i]);
    to.layers.push_back(entry);
  }
  return to;
}

// The layer-state file: group codes and values on lines of their own, as in a drawing file,
// with layers and linestyles by name.
void writePair(std::string& out, int code, const QString& value)
{
  out += std::to_string(code);
  out += '\n';
  out += value.toUtf8().constData();
  out += '\n';
}

// Reads the first LAYERSTATE of the text, with layer and linestyle names in two lists parallel to
// data.layers. False when a code line isn't a number or there is no state name; the outputs may
// then be partly filled.
bool parseFile(const QString& text, StateData& data, OdString& name, std::vector<OdString>& layerNames,
               std::vector<OdString>& linetypeNames)
{
  QStringList lines = text.split('\n');
  for (QString& line : lines)
    if (line.endsWith('\r'))
      line.chop(1);
  bool inState = false;
  bool named = false;
  OdDbLayerStateLayer* layer = nullptr;
  for (int i = 0; i + 1 < lines.size(); i += 2)
  {
    bool ok = false;
    const int code = lines[i].trimmed().toInt(&ok);
    if (!ok)
      return false;
    const QString value = lines[i + 1];
    if (code == 0)
    {
      // The next 0 item ends the state, be it EOF or another state. Before that, a 0 with some
      // other value, such as LAYERSTATEDICT, leaves inState false and its items are passed over.
      if (inState)
        break;
      inState = value.trimmed() == QLatin1String("LAYERSTATE");
      continue;
    }
    if (!inState)
      continue;
    const int number = value.trimmed().toInt();
    switch (code)
    {
    // Some codes differ from the record's: here 1 is the state's name and 2 the plot style, which
    // is 1 in the record. Layers (8) and linestyles (6) come by name in place of the ids in 330
    // and 331.
    case 1: name = OdString(value); named = !value.isEmpty(); break;
    case 91: data.mask = number; break;
    case 301: data.description = OdString(value); break;
    case 290: data.viewport = number != 0; break;
    case 302: data.activeLayer = OdString(value); break;
    case 8:
      data.layers.emplace_back();
      layer = &data.layers.back();
      layerNames.emplace_back(value);
      linetypeNames.emplace_back();
      break;
    default:
      if (!layer)
        break;
      switch (code)
      {
      case 90: layer->flags = number; break;
      // Bounded because a file can hold any number: -7 gives 7, 0 gives 1 and 300 gives 255.
      case 62: layer->color.setColorIndex(OdUInt16(qBound(1, qAbs(number), 255))); break;
      case 92:
      {
        const OdUInt32 rgb = OdUInt32(number);
        layer->color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
        break;
      }
      case 370: layer->lineWeight = OdInt16(number); break;
      case 6: linetypeNames.back() = OdString(value); break;
      case 2: layer->plotStyle = OdString(value); break;
      // Read as 64 bits since the value is unsigned: 3000000000 doesn't fit an int, and toInt
      // would give 0.
      case 440: layer->transparency = OdUInt32(value.trimmed().toLongLong()); break;
      default: break;
      }
    }
  }
  return named;
}
} // namespace

// A drawing without states gives an empty list and still true. Names with a | count as xref
// states. Leaving out hidden states means reading each record; a name whose mask can't be read is
// listed.
bool OdDbLayerStateManager::getLayerStateNames(std::vector<OdString>& names, bool includeHidden,
                                               bool includeXref) const
{
  names.clear();
  OdDbDictionaryPtr states = statesDictionary(m_db, false);
  if (!states)
    return true;
  for (OdDbDictionaryIteratorPtr it = states->newIterator(); !it->done(); it->next())
  {
    const OdString name = it->name();
    if (!includeXref && name.find(L'|') >= 0)
      continue;
    if (!includeHidden)
    {
      LayerStateMask mask = kNone;
      if (getLayerStateMask(name, mask) == eOk && (mask & kHidden))
        continue;
    }
    names.push_back(name);
  }
  return true;
}

OdResult OdDbLayerStateManager::getLayerStateMask(const OdString& name, LayerStateMask& mask) const
{
  StateData data;
  if (!readState(m_db, name, data))
    return eKeyNotFound;
  mask = LayerStateMask(data.mask);
  return eOk;
}

bool OdDbLayerStateManager::hasLayerState(const OdString& name) const
{
  return stateRecord(m_db, name).get() != nullptr;
}

// A mask given by the caller replaces the stored one; the two are not combined. Layers the state
// doesn't hold, such as those made after it was saved, keep their settings.
OdResult OdDbLayerStateManager::restoreLayerState(const OdString& name, OdDbObjectId viewport, int,
                                                  const LayerStateMask* given)
{
  StateData data;
  if (!readState(m_db, name, data))
    return eKeyNotFound;
  const int mask = given ? *given : data.mask;
  const OdDbObjectId active = m_db->getCLAYER();
  // A state saved with a viewport gives the layers frozen in it to the viewport named here.
  OdDbObjectPtr target = (mask & kCurrentViewport) && data.viewport ? viewport.openObject(OdDb::kForWrite) : OdDbObjectPtr();
  OdDbAbstractViewportDataPtr vpData =
      target ? OdDbAbstractViewportDataPtr(target->x(OdDbAbstractViewportData::desc())) : OdDbAbstractViewportDataPtr();
  std::vector<OdDbObjectId> vpFrozen = vpData ? frozenInViewport(viewport) : std::vector<OdDbObjectId>();
  forLiveLayers(data, OdDb::kForWrite, [&](const OdDbLayerStateLayer& e, const OdDbLayerTableRecordPtr& layer) {
    if (vpData)
    {
      // The list starts as the viewport's present one and changes for the state's layers alone.
      // Removing first avoids a duplicate: with A and B frozen and a state holding B (32 set) and
      // C (32 clear), the list ends as A, B.
      vpFrozen.erase(std::remove(vpFrozen.begin(), vpFrozen.end(), layer->objectId()), vpFrozen.end());
      if (e.flags & 32)
        vpFrozen.push_back(layer->objectId());
    }
    if (mask & kNewViewport)
      layer->setVPDFLT(e.flags & 16);
    if (mask & kOn)
      layer->setIsOff(e.flags & 1);
    // The current layer is left as it is, since a drawing's current layer may not be frozen.
    if ((mask & kFrozen) && layer->objectId() != active)
      layer->setIsFrozen(e.flags & 2);
    if (mask & kLocked)
      layer->setIsLocked(e.flags & 4);
    if (mask & kPlot)
      layer->setIsPlottable(e.flags & 8);
    if (mask & kColor)
      layer->setColor(e.color);
    // The id may be null or its linestyle gone by now; the layer then keeps the one it has.
    if ((mask & kLineType) && OdDbLinetypeTableRecord::cast(e.linetypeId.openObject().get()).get())
      layer->setLinetypeObjectId(e.linetypeId);
    if (mask & kLineWeight)
      layer->setLineWeight(OdDb::validLineWeight(e.lineWeight));
    if ((mask & kPlotStyle) && !e.plotStyle.isEmpty())
      layer->setPlotStyleName(e.plotStyle);
    if (mask & kTransparency)
    {
      OdCmTransparency t;
      t.serializeIn(e.transparency);
      layer->setTransparency(t);
    }
  });
  if (vpData)
    vpData->setFrozenLayers(target.get(), vpFrozen);
  return eOk;
}

OdResult OdDbLayerStateManager::deleteLayerState(const OdString& name)
{
  OdDbDictionaryPtr states = statesDictionary(m_db, false);
  OdDbObjectPtr record = states ? states->getAt(name, OdDb::kForWrite) : OdDbObjectPtr();
  if (!record)
    return eKeyNotFound;
  states->upgradeOpen();
  // The entry goes before the record is erased, so that the dictionary doesn't point to an erased
  // object.
  states->remove(name);
  record->erase();
  return eOk;
}

OdResult OdDbLayerStateManager::importLayerStateFromDb(const OdString& name, OdDbDatabase* source)
{
  StateData data;
  if (!source || !readState(source, name, data))
    return eKeyNotFound;
  if (hasLayerState(name))
    return eDuplicateKey;
  // The ids belong to the source drawing, so names are taken there first. One name is added per
  // entry, even an empty one, to stay in step with data.layers as carriedTo requires.
  std::vector<OdString> layerNames;
  std::vector<OdString> linetypeNames;
  for (const OdDbLayerStateLayer& entry : data.layers)
  {
    layerNames.push_back(OdDbSymbolTableRecord::nameOf(entry.layerId));
    linetypeNames.push_back(OdDbSymbolTableRecord::nameOf(entry.linetypeId));
  }
  return writeNewState(m_db, name, carriedTo(m_db, data, layerNames, linetypeNames));
}

// With invert, lists the layers the state doesn't hold: for a table of 0, A and B and a state of
// A, that is 0 and B.
OdResult OdDbLayerStateManager::getLayerStateLayers(std::vector<OdString>& layers, const OdString& name,
                                                    bool invert) const
{
  layers.clear();
  StateData data;
  if (!readState(m_db, name, data))
    return eKeyNotFound;
  std::vector<OdDbObjectId> held;
  forLiveLayers(data, OdDb::kForRead, [&](const OdDbLayerStateLayer& e, const OdDbLayerTableRecordPtr& layer) {
    held.push_back(e.layerId);
    if (!invert)
      layers.push_back(layer->getName());
  });
  if (!invert)
    return eOk;
  OdDbLayerTablePtr table = OdDbLayerTablePtr(m_db->getLayerTableId().openObject());
  for (OdDbObjectId id : table->recordIds())
    if (std::find(held.begin(), held.end(), id) == held.end())
      layers.push_back(OdDbSymbolTableRecord::nameOf(id));
  return eOk;
}

// Takes a layer out of the saved states, hidden and xref ones included. Works on the raw items,
// not through parse and chainOf, so items those two don't know survive.
void OdDbLayerStateManager::removeLayer(OdDbObjectId layer)
{
  std::vector<OdString> names;
  getLayerStateNames(names, true, true);
  for (const OdString& name : names)
  {
    OdDbXrecordPtr record = stateRecord(m_db, name);
    if (!record)
      continue;
    OdResBufPtr chain = record->rbChain();
    // The layer's items run from its reference (330) to the next layer's.
    OdResBufPtr head, tail;
    bool skipping = false, found = false;
    for (OdResBufPtr rb = chain; rb;)
    {
      // Fetched before setNext cuts the link, or the rest of the list would be lost.
      OdResBufPtr next = rb->next();
      // Each 330 decides anew, so the items ahead of the first one are kept. With A removed, 91
      // 301 290 302 330(A) 90 330(B) 90 becomes 91 301 290 302 330(B) 90.
      if (rb->restype() == 330)
        skipping = rb->getObjectId() == layer;
      found = found || skipping;
      if (!skipping)
      {
        rb->setNext(nullptr);
        if (!head)
          head = rb;
        else
          tail->setNext(rb);
        tail = rb;
      }
      rb = next;
    }
    if (!found)
      continue;
    record->upgradeOpen();
    record->setFromRbChain(head.get());
  }
}

bool OdDbLayerState::has(OdDbDatabase* db, const OdString& name)
{
  return OdDbLayerStateManager(db).hasLayerState(name);
}

// A viewport that isn't null marks the state as holding per-viewport freezing, which
// restoreLayerState checks before it touches a viewport. Hidden layers are left out of the state.
OdResult OdDbLayerState::save(OdDbDatabase* db, const OdString& name, int mask, OdDbObjectId viewport)
{
  if (!db || name.isEmpty())
    return eInvalidInput;
  if (has(db, name))
    return eDuplicateKey;
  StateData data;
  data.mask = mask;
  data.viewport = !viewport.isNull();
  const std::vector<OdDbObjectId> vpFrozen = frozenInViewport(viewport);
  data.activeLayer = OdDbSymbolTableRecord::nameOf(db->getCLAYER());
  OdDbLayerTablePtr table = OdDbLayerTablePtr(db->getLayerTableId().openObject());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    if (layer && !layer->isHidden())
      data.layers.push_back(entryOf(db, layer.get(), vpFrozen));
  }
  // Lets go of the table first, because writeNewState may have to open it for write to add the
  // extension dictionary.
  table = nullptr;
  return writeNewState(db, name, data);
}

OdDbLayerStateManager::LayerStateMask OdDbLayerState::mask(OdDbDatabase* db, const OdString& name)
{
  OdDbLayerStateManager::LayerStateMask mask = OdDbLayerStateManager::kNone;
  if (OdDbLayerStateManager(db).getLayerStateMask(name, mask) != eOk)
    throw OdError(eKeyNotFound);
  return mask;
}

OdResult OdDbLayerState::setMask(OdDbDatabase* db, const OdString& name, int mask)
{
  OdDbXrecordPtr record = stateRecord(db, name, OdDb::kForWrite);
  if (!record)
    return eKeyNotFound;
  OdResBufPtr chain = record->rbChain();
  StateData data = parse(chain.get());
  // parse gives kAll for a record without a 91 item, so asking for kAll there returns here and
  // writes nothing.
  if (data.mask == mask)
    return eOk;
  bool found = false;
  // Changes the 91 item in place to keep the record's other items as they are; the list is rebuilt
  // from data when there is no 91.
  for (OdResBuf* rb = chain.get(); rb && !found; rb = rb->next().get())
    if (rb->restype() == 91)
    {
      rb->setInt32(mask);
      found = true;
    }
  if (!found)
  {
    data.mask = mask;
    chain = chainOf(data);
  }
  return record->setFromRbChain(chain.get());
}

OdResult OdDbLayerState::rename(OdDbDatabase* db, const OdString& oldName, const OdString& newName)
{
  OdDbDictionaryPtr states = statesDictionary(db, false);
  if (!states || !states->has(oldName))
    return eKeyNotFound;
  if (newName.isEmpty())
    return eInvalidInput;
  // A new name that leads to the same record is let through, so that a state can be renamed to its
  // own name in other letter case where the dictionary treats the two as equal.
  if (states->has(newName) && states->getAt(newName) != states->getAt(oldName))
    return eDuplicateKey;
  states->upgradeOpen();
  return states->setName(oldName, newName) ? eOk : eInvalidInput;
}

OdResult OdDbLayerState::remove(OdDbDatabase* db, const OdString& name)
{
  return OdDbLayerStateManager(db).deleteLayerState(name);
}

// name is filled in even when the result is eDuplicateKey, so the caller can tell which state is
// in the way. The drawing is not written to until parsing has succeeded.
OdResult OdDbLayerState::importData(OdDbDatabase* db, OdStreamBuf* stream, OdString& name)
{
  if (!db || !stream)
    return eNullPtr;
  std::string bytes;
  while (!stream->isEof())
    bytes += char(stream->getByte());
  StateData data;
  std::vector<OdString> layerNames;
  std::vector<OdString> linetypeNames;
  name = OdString();
  if (!parseFile(QString::fromUtf8(bytes.data(), int(bytes.size())), data, name, layerNames, linetypeNames))
    return eBadDxfFile;
  if (has(db, name))
    return eDuplicateKey;
  return writeNewState(db, name, carriedTo(db, data, layerNames, linetypeNames));
}

// Writes what parseFile reads, in an order it depends on: 8 opens a layer, and 92 follows 62 so
// that the RGB value is applied last. out is unchanged on eKeyNotFound.
OdResult OdDbLayerState::exportData(OdDbDatabase* db, const OdString& name, std::string& out)
{
  StateData data;
  if (!readState(db, name, data))
    return eKeyNotFound;
  out.clear();
  writePair(out, 0, QStringLiteral("LAYERSTATEDICT"));
  writePair(out, 0, QStringLiteral("LAYERSTATE"));
  writePair(out, 1, name.toQString());
  // The hidden mark is stripped, so a state imported from the file shows in the list of names.
  writePair(out, 91, QString::number(data.mask & ~OdDbLayerStateManager::kHidden));
  writePair(out, 301, data.description.toQString());
  writePair(out, 290, QString::number(data.viewport ? 1 : 0));
  writePair(out, 302, data.activeLayer.toQString());
  forLiveLayers(data, OdDb::kForRead, [&](const OdDbLayerStateLayer& e, const OdDbLayerTableRecordPtr& layer) {
    writePair(out, 8, layer->getName().toQString());
    writePair(out, 90, QString::number(e.flags));
    writePair(out, 62, QString::number(e.color.colorIndex()));
    writePair(out, 370, QString::number(e.lineWeight));
    const OdString linetype = OdDbSymbolTableRecord::nameOf(e.linetypeId);
    writePair(out, 6, (linetype.isEmpty() ? OdString(L"Continuous") : linetype).toQString());
    writePair(out, 2, e.plotStyle.toQString());
    writePair(out, 440, QString::number(e.transparency));
    if (e.color.isByColor())
      writePair(out, 92, QString::number(OdInt32(e.color.color() & 0xFFFFFF)));
  });
  writePair(out, 0, QStringLiteral("EOF"));
  return eOk;
}

OdResult OdDbLayerState::exportData(OdDbDatabase* db, const OdString& name, const OdString& path)
{
  std::string text;
  // The text is made before the file is opened, so a missing state doesn't truncate an existing
  // file.
  const OdResult result = exportData(db, name, text);
  if (result != eOk)
    return result;
  QFile file(path.toQString());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return eCantOpenFile;
  if (file.write(text.data(), qint64(text.size())) != qint64(text.size()))
  {
    // A short write removes the file, so no partial state is left to import.
    file.remove();
    return eFileWriteError;
  }
  return eOk;
}

// Gives the entries by the layers' present names, compared without regard to case. A missing state
// and one with no live layers both give an empty map; hasLayerState tells them apart.
std::map<OdString, OdDbLayerStateLayer, OdStringLessNoCase> vyGetLayerStateProperties(OdDbDatabase* db,
                                                                                      const OdString& stateName)
{
  std::map<OdString, OdDbLayerStateLayer, OdStringLessNoCase> layers;
  StateData data;
  if (!readState(db, stateName, data))
    return layers;
  forLiveLayers(data, OdDb::kForRead, [&](const OdDbLayerStateLayer& e, const OdDbLayerTableRecordPtr& layer) {
    layers[layer->getName()] = e;
  });
  return layers;
}
