// The options of -LAYER that create layers, make one active and switch them on, off, frozen,
// thawed, locked and unlocked.
#include "VyCommandLayerRun.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdWildcard.h"

namespace
{
// New names: the list must pass the layer list check, and so must each name on its own, so
// that a star is no separator here.
bool validNewNames(const CVyString& reply)
{
  // This check cuts at stars too, so "A*B" passes it as A and B. The loop below then tests "A*B"
  // as one name.
  if (!CheckStringList(reply))
    return false;
  // Empty pieces, as in "A,,B", are skipped here; New does not create them.
  for (const QString& name : reply.toQString().split(','))
    if (!name.isEmpty() && !CVyUtils::IsValidLayerName(CVyString(name)))
      return false;
  return true;
}

// The table must be open for write. The name is set before the record is added, because a symbol
// table finds its records by name.
OdDbObjectId addLayer(OdDbLayerTable* table, const CVyString& name)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return table->add(layer);
}

bool confirmsQuestions()
{
  // Zero or a negative SKIPCONFIRM means ask; with a positive value the active layer is switched
  // off without a question.
  return GetVySystemServices()->GetApplicationServices()->GetInt(L"SKIPCONFIRM") <= 0;
}
} // namespace

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Make()
{
  const CVyString active = ActiveLayerName();
  m_io->SetInputFlags(0);
  const CVyString prompt = m_io->FormatStringPrompt(CVyString(VyLayerTr("Specify layer name")), &active);
  int code;
  // Only an invalid name repeats the question. A failing code leaves the loop at once and m_reply
  // is not looked at.
  while ((code = CVyCommandLayer::GetLayerName(m_context, prompt, active, &m_reply)) == kVyNormal &&
         !CVyUtils::IsValidLayerName(m_reply))
    Print(VyLayerTr("Invalid Layer name."));
  if (code != kVyNormal)
    return End(code);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForWrite);
  if (!table)
    return End(kVyNormal);
  // An existing layer is just made active; a null id means the name is new and the layer is
  // created first.
  OdDbObjectId layer = table->getAt(m_reply);
  if (layer.isNull())
    layer = addLayer(table.get(), m_reply);
  m_db->setCLAYER(layer);
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Set()
{
  int code;
  while ((code = ReadLayerList(CVyString(VyLayerTr("Specify layer")), CVyString(VyLayerTr("Enter to select entity")))) ==
           kVyNormal &&
         !CVyUtils::IsValidLayerName(m_reply))
    Print(VyLayerTr("Invalid Layer name."));
  CVyString name = m_reply;
  // The assignment sits inside the test. On kVyKeyword the name becomes the input keyword: if that
  // is empty, Enter was pressed and an entity is picked; if it has text, neither branch runs and
  // the text is used as the layer name.
  if (code == kVyKeyword && (name = m_io->GetInputKeyword()).isEmpty())
  {
    std::vector<CVyString> picked;
    // A pick that hits nothing, an error with the set still empty, is repeated. A cancel or
    // another code leaves the loop.
    while ((code = PickLayers(0x79, false, picked)) == kVyError && m_set->IsEmpty())
      Print(VyLayerTr("No entity found."));
    if (code != kVyNormal)
      return Back(code);
    name = picked.empty() ? CVyString() : picked.front();
  }
  else if (code != kVyNormal && code != kVyKeyword)
    return End(code);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(code);
  OdDbLayerTableRecordPtr layer = table->getAt(name, OdDb::kForRead);
  if (!layer)
  {
    Print(VyLayerTr("No matching Layer name found."));
    return Back(kVyNormal);
  }
  // A hidden layer is passed over without a message and the active layer stays as it is.
  if (!layer->isHidden())
  {
    if (layer->isFrozen())
      Print(VyLayerTr("Layer \"%1\" cannot be current layer as it is frozen.").arg(name.toQString()));
    else
    {
      m_db->setCLAYER(layer->objectId());
      Print(VyLayerTr("Layer \"%1\" has been made active.").arg(name.toQString()));
    }
  }
  // The set lives as long as the run and PickLayers reads it from the front, so the picked entity
  // is dropped once it has served.
  m_set->Clear();
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::New()
{
  int code;
  while ((code = ReadLayerList(CVyString(VyLayerTr("Specify layer(s)")), CVyString())) == kVyNormal &&
         !validNewNames(m_reply))
    Print(VyLayerTr("Invalid Layer name(s)."));
  if (code != kVyNormal)
    return Back(code);
  if (m_reply.isEmpty())
    return Back(kVyNormal);
  m_names.clear();
  CreateStringList(m_reply, m_names);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForWrite);
  if (!table)
    return Back(kVyNormal);
  for (const CVyString& name : m_names)
  {
    // The names are taken literally, not as patterns. The table is asked again for each one, so
    // "A,A" creates A and then reports it as existing. An empty piece gets the same message.
    if (name.isEmpty() || table->has(name))
      Print(VyLayerTr("Layer \"%1\" already exists.").arg(name.toQString()));
    else
      addLayer(table.get(), name);
  }
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::On()
{
  const int code = ReadLayerList(CVyString(VyLayerTr("Specify layer(s)")), CVyString());
  // Text that arrives as a keyword is used as the layer list. An empty keyword ends the run, as
  // there is no entity to pick here: a layer that is off shows none.
  if (code == kVyKeyword && (m_reply = m_io->GetInputKeyword()).isEmpty())
    return End(kVyKeyword);
  if (code != kVyNormal && code != kVyKeyword)
    return End(code);
  m_names.clear();
  CreateStringList(m_reply, m_names);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(code);
  bool found = false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    if (!layer || layer->isHidden())
      continue;
    for (const CVyString& pattern : m_names)
    {
      if (!odutWcMatchNoCase(layer->getName(), pattern))
        continue;
      // Set before the state is tested, so a match that is already on still counts and "no match"
      // is not printed for it.
      found = true;
      if (layer->isOff())
      {
        // The iterator opens records for read, so the record is upgraded before the change. Layers
        // already on are not opened for write.
        layer->upgradeOpen();
        layer->setIsOff(false);
      }
    }
  }
  if (!found)
    NoMatch();
  return Back(kVyNormal);
}

int CVyCommandLayerRun::AskHideActive(const CVyString& name)
{
  const char* const comment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";
  m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(VyLayerTr("Yes", comment)),
                                                    CVyString(L"_No"), CVyString(VyLayerTr("No", comment))});
  const CVyString prompt =
    m_io->FormatYesNoPrompt(CVyString(VyLayerTr("Hide active Layer \"%1\"?").arg(name.toQString())),
                            CVyString(VyLayerTr("No", comment)));
  CVyString answer;
  // "_No" is the default, so Enter leaves the layer visible. A read that fails, a cancel included,
  // gives -1.
  if (m_io->GetKeyword(prompt, CVyString(L"_No"), answer) != kVyNormal)
    return -1;
  if (answer.EqualsNoCase(L"_Yes"))
    return 1;
  return answer.EqualsNoCase(L"_No") ? 0 : kVyError;
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Off()
{
  const int code = ReadLayerList(CVyString(VyLayerTr("Specify layer(s)")), CVyString(VyLayerTr("Enter to select entity")));
  if (code == kVyKeyword && (m_reply = m_io->GetInputKeyword()).isEmpty())
  {
    std::vector<CVyString> picked;
    const int pick = PickLayers(0x38, false, picked);
    // A missed pick returns to the main prompt, while Set asks for the entity again.
    if (pick != kVyNormal)
      return Back(pick == kVyError ? kVyNormal : pick);
    m_reply = picked.empty() ? CVyString() : picked.front();
  }
  else if (code != kVyNormal && code != kVyKeyword)
    return End(code);
  m_names.clear();
  CreateStringList(m_reply, m_names);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(code);
  const OdDbObjectId active = m_db->getCLAYER();
  bool found = false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    if (!layer || layer->isHidden())
      continue;
    for (const CVyString& pattern : m_names)
    {
      if (!odutWcMatchNoCase(layer->getName(), pattern))
        continue;
      found = true;
      // The question is asked once for each matching pattern. With "0,*" and layer 0 active, a No
      // to the first pattern goes on to "*", which asks again; no answer (-1) breaks off the
      // patterns for this layer and the walk continues with the next layer.
      if (layer->objectId() == active && confirmsQuestions())
      {
        const int answer = AskHideActive(CVyString(layer->getName()));
        if (answer == kVyError)
          return End(kVyError);
        if (answer == -1)
          break;
        if (answer == 0)
          continue;
      }
      if (!layer->isOff())
      {
        layer->upgradeOpen();
        layer->setIsOff(true);
      }
    }
  }
  m_set->Clear();
  if (!found)
    NoMatch();
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::FreezeThawLock(CVyCommandLayer::eOp operation)
{
  using L = CVyCommandLayer;
  const bool thaw = operation == L::eOpThaw;
  // Thaw offers no pick, because entities on a frozen layer are not displayed and cannot be
  // selected.
  const CVyString hint = thaw ? CVyString() : CVyString(VyLayerTr("Select an entity"));
  const int code = ReadLayerList(CVyString(VyLayerTr("Specify layer(s)")), hint);
  bool picked = false;
  if (code == kVyKeyword)
  {
    m_reply = m_io->GetInputKeyword();
    // Unlock also takes the typed keyword for picking, besides Enter.
    const bool pick = m_reply.isEmpty() || (operation == L::eOpUnlock && m_reply.EqualsNoCase(L"_Select object"));
    if (pick && thaw)
      return Back(kVyNormal);
    if (pick)
    {
      // PickLayers appends, so names left by an earlier option must go first or they would be
      // frozen or locked too.
      m_names.clear();
      // Freeze takes the layers of every entity in the set; lock and unlock take only that of the
      // first.
      const int result = PickLayers(operation == L::eOpLock ? 0x79 : 0x38, operation == L::eOpFreeze, m_names);
      if (result != kVyNormal)
        return Back(result == kVyError ? kVyNormal : result);
      picked = true;
    }
  }
  else if (code != kVyNormal)
    return Back(code);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(code);
  // After a pick m_names already holds the layers. Filling it from m_reply would throw them away.
  if (!picked)
  {
    m_names.clear();
    CreateStringList(m_reply, m_names);
  }
  // True for freeze and lock, false for thaw and unlock: the value is the state the layer gets,
  // not whether to act.
  const bool value = operation == L::eOpFreeze || operation == L::eOpLock;
  const bool found = L::opOnLayer(table, m_names, operation, QVariant(value), m_io, m_db);
  m_set->Clear();
  if (!found)
    NoMatch();
  return Back(kVyNormal);
}
