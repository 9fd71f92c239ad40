/*
 * Holds a queue of copied layer settings for each document in one map shared by the process.
 * Saving appends a snapshot, and deleting a layer strips it from the snapshots already taken. The
 * map is keyed by the document's address, so OnDocumentClose has to run when a document goes;
 * otherwise a later document at the same address would find the old history.
 */
#include "CVyLayErpHandler.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbLayerTable.h"

#include <algorithm>
#include <map>

namespace
{
std::map<CVyDocument*, std::deque<CVyLayErpHandler::State>>& histories()
{
  static std::map<CVyDocument*, std::deque<CVyLayErpHandler::State>> all;
  return all;
}

// Copies the values out, so later edits of the layer do not reach a recorded state. The linetype
// is kept by id, the plot style by name.
CVyLayErpHandler::LayerSettings settingsOf(const OdDbLayerTableRecord* layer)
{
  CVyLayErpHandler::LayerSettings s;
  s.name = CVyString(layer->getName());
  s.color = layer->color();
  s.linetype = layer->linetypeObjectId();
  s.lineWeight = layer->lineWeight();
  s.transparency = layer->transparency();
  s.plotStyle = CVyString(layer->plotStyleName());
  s.off = layer->isOff();
  s.frozen = layer->isFrozen();
  s.locked = layer->isLocked();
  s.plottable = layer->isPlottable();
  return s;
}
} // namespace

void CVyLayErpHandler::SaveCurrentLayerState(CVyDocument* document)
{
  OdDbDatabase* db = document ? document->GetDatabase() : nullptr;
  if (!db)
    return;
  State state;
  state.activeLayer = db->getCLAYER();
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = it->getRecord();
    if (layer)
      state.layers.push_back(settingsOf(layer.get()));
  }
  // The index operator makes the queue at a document's first save; the other methods use find, so
  // that asking about a document adds no entry.
  std::deque<State>& history = histories()[document];
  history.push_back(std::move(state));
  // With 50 states held, the 51st pushes out the oldest.
  while (history.size() > kMaxStates)
    history.pop_front();
}

bool CVyLayErpHandler::HasNoLayerStates(CVyDocument* document)
{
  return States(document).empty();
}

const std::deque<CVyLayErpHandler::State>& CVyLayErpHandler::States(CVyDocument* document)
{
  // One shared empty queue lets a reference be returned for a document without history.
  static const std::deque<State> none;
  const auto it = histories().find(document);
  return it == histories().end() ? none : it->second;
}

void CVyLayErpHandler::OnRemoveLayer(CVyDocument* document, const CVyString& name)
{
  const auto it = histories().find(document);
  if (it == histories().end())
    return;
  // The state itself stays, even with no layers left in it, and its activeLayer is not changed.
  for (State& state : it->second)
    state.layers.erase(std::remove_if(state.layers.begin(), state.layers.end(),
                                      [&](const LayerSettings& s) { return s.name.EqualsNoCase(name); }),
                       state.layers.end());
}

void CVyLayErpHandler::OnDocumentClose(CVyDocument* document)
{
  histories().erase(document);
}
