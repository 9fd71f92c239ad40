// VIEWPORTLAYER's choice of layers and viewports, and its listing of one viewport's frozen
// layers.
#include "VyCommandVPLayer.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLayout.h"
#include "OdDbViewport.h"
#include "OdWildcard.h"

#include <QCoreApplication>
#include <memory>

namespace
{
// The context string is part of the lookup key, so it has to stay the same as in the command's
// other source for both to share one set of translations.
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandVPLayer", text, comment);
}

CVyDatabase* databaseOf(CVyCommandContext* context)
{
  return context->getDocument() ? context->getDocument()->GetDatabase() : nullptr;
}

// Objects that are not viewports, and ids that open to nothing, are dropped silently, so callers
// can pass ids unchecked. The viewport is stored open for reading; whoever changes it must upgrade
// it first.
void appendViewport(OdDbObjectId id, CVyCommandVPLayer::Viewports& viewports)
{
  OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
  if (viewport)
    viewports.push_back(viewport);
}
} // namespace

// Adds to the given list and returns kVyNormal once a name or pattern has matched, asking again
// while nothing matches. With allowSelect, Enter moves on to picking entities, and the result may
// then be an empty list with kVyNormal, so callers test for both.
int CVyCommandVPLayer::getLayerNames(CVyCommandContext* context, CVyString prompt, Ids& layers, bool allowSelect)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = databaseOf(context);
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const CVyString entities(tr("Specify entities"));
  // The entity choice is only displayed as a default. GetString below gets no default value, so
  // Enter comes back as an empty answer that can be told from typed text.
  const CVyString shown = allowSelect ? io->FormatStringPrompt(prompt, &entities) : io->FormatPrompt(prompt);
  for (;;)
  {
    CVyString answer;
    const int code = io->GetString(0, shown, nullptr, answer);
    if (code == kVyNormal && !answer.isEmpty())
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
      // The list may already hold entries from the caller, so growth, not emptiness, shows whether
      // this answer matched. An answer such as WALL* adds each visible match, ignoring case.
      const size_t before = layers.size();
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecord().get());
        if (layer && !layer->isHidden() && odutWcMatchNoCase(layer->getName(), answer))
          layers.push_back(layer->objectId());
      }
      if (layers.size() > before)
        return kVyNormal;
      io->PrintMessage(CVyString(tr("No matching layer names found.")));
      continue;
    }
    // Enter takes the default: the layers of selected entities.
    const bool empty = answer.isEmpty() && (code == kVyNone || code == kVyNormal || code == kVyKeyword);
    // Three cases end here. A cancel or error is returned as it is. Without allowSelect, an empty
    // answer with kVyNormal counts as a name that matched nothing and is asked again, while Enter
    // reported as kVyNone is returned and leads back to the options.
    if (!empty || !allowSelect)
    {
      if (empty && code == kVyNormal)
      {
        io->PrintMessage(CVyString(tr("No matching layer names found.")));
        continue;
      }
      return code;
    }
    Ids ids;
    const int selected = getEntities(context, ids, eSelectEntities);
    if (selected == kVyNormal)
      for (OdDbObjectId id : ids)
      {
        // One id is added per entity, so two entities on the same layer put it in the list twice.
        // Hidden layers are not filtered out on this path.
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity)
          layers.push_back(entity->layerId());
      }
    return selected;
  }
}

// The viewports are returned open for reading. All replaces what the list held, while Select and
// Current add to it. The list can stay empty with kVyNormal, for example when no sheet viewport is
// active.
int CVyCommandVPLayer::getViewports(CVyCommandContext* context, Viewports& viewports)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = databaseOf(context);
  const char* comment = "[GROUP VIEWPORTS] Command Option: Upper- and Lowercase letters are relevant.";
  const CVyKeywordArray keywords{CVyString(L"_All"), CVyString(tr("All", comment)), CVyString(L"_Select"),
                                 CVyString(tr("Select", comment)), CVyString(L"_Current"),
                                 CVyString(tr("Current", comment))};
  io->SetInputFlagsAndKeywords(0, keywords);
  // Index 2 of the paired names is Current. The default shown and the one handed to GetKeyword
  // must name the same option.
  const CVyString prompt = io->FormatOptionsPrompt(keywords.At(2).local, CVyString());
  CVyString keyword;
  const int code = io->GetKeyword(CVyString(prompt.toQString().trimmed() + ' '), CVyString(L"_Current"), keyword);
  if (code != kVyNormal)
    return code;
  if (keyword.EqualsNoCase(L"_ALL"))
  {
    viewports.clear();
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(true).openObject().get());
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
      // The model layout is skipped: only viewports of sheets are wanted.
      if (!layout || layout->modelType())
        continue;
      Ids ids;
      layout->getViewportArray(ids);
      for (OdDbObjectId id : ids)
        appendViewport(id, viewports);
    }
  }
  else if (keyword.EqualsNoCase(L"_SELECT"))
  {
    Ids ids;
    const int selected = getEntities(context, ids, eSelectViewports);
    if (selected == kVyNormal)
      for (OdDbObjectId id : ids)
        appendViewport(id, viewports);
    return selected;
  }
  else if (keyword.EqualsNoCase(L"_CURRENT"))
    appendViewport(odDbActiveSheetViewport(db), viewports);
  return kVyNormal;
}

// Lets the user pick entities or, by mode, only viewports, and returns the code of the selection.
// With an empty selection ids stays as it was, even when the code is kVyNormal.
int CVyCommandVPLayer::getEntities(CVyCommandContext* context, Ids& ids, SelectMode mode)
{
  CVyUserIO* io = GetVyUserIO(context);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  set->Clear();
  if (mode == eSelectViewports)
    set->AddClassFilter(OdDbViewport::desc());
  else if (mode == eSelectEntities)
    set->AddClassFilter(OdDbEntity::desc());
  // The picks read layers and viewports only, so locked layers do not keep them out.
  set->SetLockedLayersAllowed(true);
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const int code = io->GetSelection(1, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
  if (code == kVyNormal && !set->IsEmpty())
    ids = set->Ids();
  return code;
}

// Lists the frozen layers of one picked viewport without changing the drawing. Failing to pick a
// viewport is not an error for the command: it returns kVyNormal, so the options come back.
int CVyCommandVPLayer::displayFrozenLayersNames(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  set->Clear();
  set->AddClassFilter(OdDbViewport::desc());
  set->SetLockedLayersAllowed(true);
  io->SetInputFlags(0);
  OdGePoint3d at;
  // The set serves as the filter for the pick and also receives the picked entity, so it has to be
  // prepared before the call.
  const int code = io->GetEntity(io->FormatPrompt(CVyString(tr("Specify viewport"))), set.get(), at, 2, 0x79);
  if (code == kVyError)
    return kVyNormal;
  if (code != kVyNormal)
    return code;
  if (set->Count() != 1)
    return kVyNormal;
  OdDbViewportPtr viewport = OdDbViewport::cast(set->Ids().front().openObject().get());
  if (!viewport)
    return kVyNormal;
  // The list is printed as command messages, so the history is opened first to make it readable.
  if (!GetVySystemServices()->IsCommandHistoryShown())
    GetVySystemServices()->ShowCommandHistory();
  Ids frozen;
  viewport->getFrozenLayerList(frozen);
  io->PrintMessage(CVyString(tr("Layers actively suppressed in viewport")));
  if (frozen.empty())
    io->PrintMessage(CVyUtils::quoteString(CVyString(tr("None")), true));
  for (OdDbObjectId id : frozen)
    io->PrintMessage(CVyString('"' + OdDbSymbolTableRecord::nameOf(id).toQString() + '"'));
  return kVyNormal;
}
