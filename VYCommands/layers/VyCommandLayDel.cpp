/*
 * Collects layer names in a prompt loop and, once the user says yes, erases those layers and what
 * lies on them. Run keeps the names and the selection set for a single run: MainPrompt passes
 * control to Picked, Name or Undo, and their return value asks again, moves on to Confirm or ends
 * the command. DeleteLayers does the deletion through findLayer and eraseEntitiesOn and needs no
 * Run, so it can be called without any prompt. It tests for the active layer and layer 0 itself,
 * because picked names reach it untested.
 */
#include "VyCommandLayDel.h"
#include "OdDbLayerState.h"

#include "CVyColorNames.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyLayErpHandler.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "OdWildcard.h"
#include "CVyPropertyInput.h"

#include <QCoreApplication>
#include <memory>


namespace
{
const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";

QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandLayDel", text, comment);
}

// One run: the names collected, and the prompts that collect them.
class Run
{
public:
  Run(CVyCommandContext* context, CVyUserIO* io)
    : m_io(io), m_set(CreateVySelectionSet(context)), m_db(context->getDocument()->GetDatabase()),
      m_document(context->getDocument())
  {
    // The pick only serves to name a layer, so entities on locked layers are accepted too.
    m_set->SetLockedLayersAllowed(true);
  }

  int Execute()
  {
    for (;;)
    {
      const int next = MainPrompt();
      if (next == kMain)
        continue;
      return next == kConfirm ? Confirm() : next;
    }
  }

private:
  // These values travel in the same int as the host's result codes, so they must differ from the
  // codes the steps return, such as kVyNormal and kVyCancel.
  enum Next
  {
    kMain = 1,
    kConfirm = 2
  };

  CVyString ActiveName() const { return CVyString(OdDbSymbolTableRecord::nameOf(m_db->getCLAYER())); }
  void Print(const QString& text) { m_io->PrintMessage(CVyString(text)); }

  int MainPrompt()
  {
    CVyKeywordArray keywords;
    keywords.Add(CVyString(L"_Name"), CVyString(tr("Name", kMainGroup)));
    if (m_db->hasUndo())
      keywords.Add(CVyString(L"_Undo"), CVyString(tr("Undo", kMainGroup)));
    // Drops the pick of the last pass, so that Picked reads the new one with FirstId.
    m_set->Clear();
    m_io->SetInputFlagsAndKeywords(0, keywords);
    OdGePoint3d at;
    const int code = m_io->GetEntity(m_io->FormatPrompt(CVyString(tr("Specify layer by selecting entity"))), m_set.get(),
                                     at, 2, 0x79);
    if (code == kVyNormal)
      return m_set->IsEmpty() ? int(kMain) : Picked();
    if (code == kVyCancel)
      return kVyCancel;
    // Ends the collecting: with names at hand it leads to the question, with none the command ends
    // normally and nothing is changed.
    if (code == kVyError)
      return m_names.empty() ? int(kVyNormal) : int(kConfirm);
    if (code != kVyKeyword)
      return kMain;
    const CVyString option = m_io->GetInputKeyword();
    if (option.EqualsNoCase(L"_NAME"))
      return Name();
    if (option.EqualsNoCase(L"_UNDO"))
      return Undo();
    return kConfirm;
  }

  // Takes the layer name from the picked entity and goes straight to the question, along with any
  // names typed earlier. A pick on a hidden layer is ignored and asked for again.
  int Picked()
  {
    OdDbEntityPtr entity = OdDbEntityPtr(m_set->FirstId().openObject());
    OdDbLayerTableRecordPtr layer = entity ? OdDbLayerTableRecordPtr(entity->layerId().openObject()) : nullptr;
    if (!entity || (layer && layer->isHidden()))
      return kMain;
    m_names.emplace_back(entity->layer());
    Print(tr("Specified layer: %1").arg(m_names.back().toQString()));
    return kConfirm;
  }

  // Undo takes back only what this command did: the start of its own undo group stops it,
  // so an earlier command is never taken back.
  int Undo()
  {
    if (!m_db->hasUndo())
      return kMain;
    try
    {
      m_db->undo();
    }
    catch (const OdError& e)
    {
      // Both codes only say that there is nothing more to take back; any other error goes on to
      // the caller.
      if (e.code() != eUndoGroupStart && e.code() != eNoUndoRecord)
        throw;
    }
    return kMain;
  }

  int Name()
  {
    m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_?,?"),
                                                      CVyString(tr("? to list,?", "[GROUP NAME] Command Option: Upper- and Lowercase letters are relevant."))});
    CVyString typed;
    const int code = m_io->GetString(1, m_io->FormatPrompt(CVyString(tr("Specify layer"))), nullptr, typed);
    if (code == kVyCancel)
      return kVyCancel;
    // The question mark may come back as a keyword or as plain text, so both forms are tested
    // below.
    const CVyString text = code == kVyKeyword ? m_io->GetInputKeyword() : typed;
    if (text.EqualsNoCase(L"_?") || text.EqualsNoCase(L"?"))
      return List();
    // These two tests see the whole text only. From "0,Walls" both names are collected, and
    // DeleteLayers refuses the 0 later.
    if (text == ActiveName())
      Print(tr("Cannot delete active layer."));
    else if (text == CVyString(L"0"))
      Print(tr("Cannot delete layer 0."));
    else
      AddTyped(text);
    return kMain;
  }

  void AddTyped(const CVyString& text)
  {
    const std::vector<CVyString> parts = text.SplitW(L',');
    if (parts.empty())
    {
      Print(tr("Invalid Layer name."));
      return;
    }
    for (const CVyString& part : parts)
    {
      bool listed = false;
      // m_names grows while the parts are read, so a repeat within the same text is found as well:
      // "Walls,WALLS" stores one name, though both parts are reported.
      for (const CVyString& name : m_names)
        listed = listed || name.EqualsNoCase(part);
      if (!listed)
        m_names.push_back(part);
      Print(tr("Specified layers: %1").arg(part.toQString()));
    }
  }

  // The patterns of a listing are its own: the names collected stay as they were.
  int List()
  {
    const CVyString all(L"*");
    m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{all, CVyString(tr("* to list all,*", "Command Option: Upper- and Lowercase letters are relevant."))});
    const CVyString prompt = m_io->FormatStringPrompt(CVyString(tr("Specify name(s)")), &all);
    m_io->SetInputFlags(0);
    CVyString typed;
    // Without a pattern the listing is skipped and Confirm follows, which ends the command if no
    // names were collected.
    if (m_io->GetString(1, prompt, &all, typed) != kVyNormal)
      return kConfirm;
    std::vector<CVyString> patterns;
    const QStringList pieces = typed.toQString().split(',');
    // A "*" that ends a longer list is dropped, while a lone one is kept: "A*,*" lists only the
    // layers that begin with A, "*" lists them all.
    for (int i = 0; i < pieces.size(); ++i)
      if (!(pieces.size() > 1 && i + 1 == pieces.size() && pieces[i] == QLatin1String("*")))
        patterns.emplace_back(pieces[i]);
    if (!GetVySystemServices()->IsCommandHistoryShown())
      GetVySystemServices()->ShowCommandHistory();
    Print(tr(" Layer             State       LineColor          LineStyle    LineWeight"));
    Print(QStringLiteral("------------------ ----------- ------------------ ------------ ------------"));
    OdDbLayerTablePtr table = OdDbLayerTablePtr(m_db->getLayerTableId().openObject());
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
      if (!layer || layer->isHidden())
        continue;
      for (const CVyString& pattern : patterns)
        if (odutWcMatchNoCase(layer->getName(), pattern))
        {
          Print(Row(layer.get()));
          // One fitting pattern is enough; without the break a layer that fits two would get two
          // rows.
          break;
        }
    }
    Print(tr("\nActive Layer: \"%1\"").arg(ActiveName().toQString()));
    return kMain;
  }

  // Frozen comes before off in the state word. The word is padded to 6, then come a space and the
  // mark, so a shown layer that is locked and plottable gives "Show   -L-P", just the 11
  // characters of the column. leftJustified pads but does not cut, so longer texts push the later
  // columns to the right.
  static QString Row(const OdDbLayerTableRecord* layer)
  {
    const QString word = layer->isFrozen() ? tr("Suppressed") : layer->isOff() ? tr("Hide") : tr("Show");
    QString mark;
    if (layer->isLocked() && layer->isPlottable())
      mark = tr("-L-P");
    else if (layer->isPlottable())
      mark = tr("-P");
    else if (layer->isLocked())
      mark = tr("-L");
    const QString state = (word.leftJustified(6) + ' ' + mark).leftJustified(11);
    QString linestyle = OdDbSymbolTableRecord::nameOf(layer->linetypeObjectId()).toQString();
    if (linestyle.isEmpty())
      linestyle = QStringLiteral("Continuous");
    return QStringLiteral("\"%1\" %2 %3 \"%4\" %5")
      .arg(layer->getName().toQString().leftJustified(18), state,
           ConvertColorToName(layer->color()).toQString().leftJustified(18), linestyle.leftJustified(18),
           ConvertLineweightToName(layer->lineWeight()).toQString().leftJustified(12));
  }

  int Confirm()
  {
    std::vector<CVyString> names;
    // A "*" is not taken to mean all layers here: it is left out, and if nothing else remains the
    // command ends without a question.
    for (const CVyString& name : m_names)
      if (!name.EqualsNoCase(L"*"))
        names.push_back(name);
    if (names.empty())
      return kVyNormal;
    Print(tr("WARNING: Layer specified includes entities."));
    const char* const comment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";
    m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(tr("Yes", comment)),
                                                      CVyString(L"_No"), CVyString(tr("No", comment))});
    QString question;
    if (names.size() == 1)
      question = tr("Do you want to delete layer \"%1\" and all referenced entities?").arg(names.front().toQString());
    else
    {
      QStringList quoted;
      for (const CVyString& name : names)
        quoted << '"' + name.toQString() + '"';
      question = tr("Do you want to delete layers %1 and all referenced entities?").arg(quoted.join(QStringLiteral(", ")));
    }
    const CVyString prompt = m_io->FormatYesNoPrompt(CVyString(question), CVyString(tr("No", comment)));
    CVyString answer;
    const int code = m_io->GetKeyword(prompt, CVyString(L"_No"), answer);
    if (code == kVyCancel)
      return kVyCancel;
    // Only an explicit yes deletes; No is the default in both the prompt and the read.
    if (answer.EqualsNoCase(L"_YES"))
    {
      // The deletion is a step of its own, apart from anything the command's Undo reached.
      m_db->startUndoRecord();
      CVyCommandLayDel::DeleteLayers(names, m_db, m_document, m_io);
    }
    else if (answer.EqualsNoCase(L"_NO"))
      Print(tr("Operation aborted."));
    return kVyNormal;
  }

  CVyUserIO* m_io;
  std::unique_ptr<CVySelectionSet> m_set;
  CVyDatabase* m_db;
  CVyDocument* m_document;
  std::vector<CVyString> m_names;
};

// Compares names without regard to case and passes over hidden layers. The result is null when
// nothing fits, so callers must test it.
OdDbLayerTableRecordPtr findLayer(CVyDatabase* db, const CVyString& name)
{
  OdDbLayerTablePtr table = OdDbLayerTablePtr(db->getLayerTableId().openObject());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    if (layer && !layer->isHidden() && name.EqualsNoCase(CVyString(layer->getName())))
      return layer;
  }
  return OdDbLayerTableRecordPtr();
}

// Entities are opened for read and only those on the layer for write, so that the undo
// record holds what changed and no more.
void eraseEntitiesOn(CVyDatabase* db, OdDbObjectId layer)
{
  // The block table holds model space and the paper spaces as well as the block definitions, so
  // this one walk reaches the entities of all of them.
  OdDbBlockTablePtr blocks = OdDbBlockTablePtr(db->getBlockTableId().openObject());
  for (OdDbSymbolTableIteratorPtr b = blocks->newIterator(); !b->done(); b->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecordPtr(b->getRecord());
    if (!block)
      continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
    {
      OdDbEntityPtr entity = e->entity();
      if (!entity)
        continue;
      // Attributes belong to their reference and are not met by the block's own iterator. They can
      // lie on another layer than the reference, so they are tested one by one, even where the
      // reference itself stays.
      if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get()))
        for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step())
        {
          OdDbEntityPtr attribute = a->entity();
          if (attribute && attribute->layerId() == layer)
          {
            attribute->upgradeOpen();
            attribute->erase(true);
          }
        }
      if (entity->layerId() == layer)
      {
        entity->upgradeOpen();
        entity->erase(true);
      }
    }
  }
}
} // namespace

CVyCommandLayDel::CVyCommandLayDel()
{
  AddFlags(0x2000000);
}

OdString CVyCommandLayDel::localName() const
{
  return tr("DELETELAYER", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandLayDel::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  // Run's constructor goes through the document without a test, so this has to come first.
  if (!io || !context->getDocument())
    return kVyError;
  // The listing and findLayer use the layer table without testing it, so a table that cannot be
  // opened ends the command before any prompt.
  if (!OdDbLayerTablePtr(context->getDocument()->GetDatabase()->getLayerTableId().openObject()))
    return kVyError;
  Run run(context, io);
  return run.Execute();
}

void CVyCommandLayDel::DeleteLayers(const std::vector<CVyString>& names, CVyDatabase* database, CVyDocument* document,
                                    CVyUserIO* io)
{
  int deleted = 0;
  for (const CVyString& name : names)
  {
    // Tested here for every name, without regard to case, because a picked layer or one inside a
    // typed list was not tested before.
    if (name.EqualsNoCase(CVyString(OdDbSymbolTableRecord::nameOf(database->getCLAYER()))))
    {
      io->PrintMessage(CVyString(tr("Cannot delete active layer.")));
      continue;
    }
    if (name == CVyString(L"0"))
    {
      io->PrintMessage(CVyString(tr("Cannot delete layer 0.")));
      continue;
    }
    OdDbLayerTableRecordPtr layer = findLayer(database, name);
    // A name that fits no layer, such as a mistyped one, is passed over without a message and is
    // not counted.
    if (!layer)
      continue;
    // The entities go first, while their layer still exists; erasing the layer alone would leave
    // them referring to an erased record.
    eraseEntitiesOn(database, layer->objectId());
    layer->upgradeOpen();
    // The handler needs the layer's name and the layer states its id, so both are told before the
    // record is erased.
    CVyLayErpHandler::OnRemoveLayer(document, CVyString(layer->getName()));
    OdDbLayerStateManager(database).removeLayer(layer->objectId());
    layer->erase(true);
    ++deleted;
  }
  io->PrintMessage(CVyString(tr("%1 layer(s) deleted").arg(deleted)));
}
