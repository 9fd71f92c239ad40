#include "VyCommandErase.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySheetSetInterface.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDimension.h"
#include "OdResBuf.h"
#include "VyCustomEvent.h"

#include <QCoreApplication>

#include <memory>

namespace
{
const int kActionKind = 17;

// Right-click menus off while the selection runs (a right-click is Enter then), and the user's
// setting back on every way out.
class RightClickOff
{
public:
  RightClickOff() : m_services(GetVySystemServices()->GetApplicationServices()), m_old(m_services->GetInt(L"RIGHTCLICK"))
  {
    m_services->SetInt(L"RIGHTCLICK", 0);
  }
  ~RightClickOff() { m_services->SetInt(L"RIGHTCLICK", m_old); }
  RightClickOff(const RightClickOff&) = delete;
  RightClickOff& operator=(const RightClickOff&) = delete;

private:
  CVyApplicationServices* m_services;
  int m_old;
};

// The erase transaction and the dimension styles held out of undo: both ended on every way
// out, also when something other than an OdError leaves the loop.
class EraseRun
{
public:
  explicit EraseRun(OdDbDatabase* db) : m_db(db) { db->startTransaction(); }
  ~EraseRun()
  {
    for (const OdDbObjectPtr& style : m_styles)
      style->disableUndoRecording(false);
    m_db->endTransaction();
  }
  EraseRun(const EraseRun&) = delete;
  EraseRun& operator=(const EraseRun&) = delete;

  // The dimension's style stays out of the undo record while the run erases.
  void HoldStyle(OdDbDimension* dimension)
  {
    OdDbObjectPtr style = dimension->dimensionStyle().openObject(OdDb::kForWrite);
    if (!style || style->isUndoRecordingDisabled())
      return;
    style->disableUndoRecording(true);
    m_styles.push_back(style);
  }

private:
  OdDbDatabase* m_db;
  std::vector<OdDbObjectPtr> m_styles;
};

// A revision cloud kept as a block: its definition, when this reference is its only one.
OdDbObjectId ownCloudDefinition(OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr definition = reference->blockTableRecord().safeOpenObject();
  if (definition.isNull() || reference->xData(L"PE_CLOUD").isNull())
    return OdDbObjectId();
  return definition->getBlockReferenceIds(true).size() == 1 ? definition->objectId() : OdDbObjectId();
}

bool isViewport(const OdDbObject* object)
{
  static OdRxClass* viewport = odrxClassDictionary().find(L"OdDbViewport");
  return viewport && object->isKindOf(viewport);
}

// Erases one entity and what goes with it; false when it could not be opened.
bool eraseOne(OdDbObjectId id, EraseRun& run, bool& viewportErased)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object)
    return false;
  OdDbObjectId definition;
  if (OdDbBlockReference* reference = OdDbBlockReference::cast(object.get()))
    definition = ownCloudDefinition(reference);
  else if (OdDbDimension* dimension = OdDbDimension::cast(object.get()))
    run.HoldStyle(dimension);
  else if (isViewport(object.get()))
  {
    ssm::removeAttachedVTR(object.get());
    viewportErased = true;
  }
  object->erase(true);
  if (!definition.isNull())
    definition.safeOpenObject(OdDb::kForWrite)->erase(true);
  return true;
}
} // namespace

OdString CVyCommandErase::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandErase", "DELETE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandErase::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  CVyDatabase* db = document->GetDatabase();
  CVyActionRecorder* recorder = document->GetActionRecorder();
  const bool recording = recorder && recorder->TakesRecord();
  int result;
  {
    const RightClickOff rightClick;
    io->SetInputFlags(0);
    result = io->GetSelection(CVyString(), set.get());
  }
  if (result == kVyNone || (result == kVyNormal && set->IsEmpty()))
    return kVyNormal;
  if (result != kVyNormal)
    return result;

  CVyRecordSwitchOff switchOff(recorder);
  const std::vector<OdDbObjectId> ids = set->Ids();
  set->Clear();
  std::vector<OdDbObjectId> erased;
  bool viewportErased = false;
  {
    EraseRun run(db);
    try
    {
      for (OdDbObjectId id : ids)
        if (eraseOne(id, run, viewportErased))
          erased.push_back(id);
    }
    catch (const OdError&)
    {
      // What was erased stays erased; the rest of the selection is left as it is.
    }
  }
  if (recording)
  {
    // Only what was erased: a replay must not erase what this run did not.
    std::vector<std::uint64_t> handles;
    std::vector<CVyString> classes;
    for (OdDbObjectId id : erased)
    {
      handles.push_back(OdUInt64(id.getHandle()));
      classes.push_back(CVyString(id.openObject(OdDb::kForRead, true)->isA()->name()));
    }
    recorder->addAction(kActionKind, {CVyCustomActionData::Handles(handles), CVyCustomActionData::Classes(classes)});
  }
  CVySheetSetInterface* sheetSets = GetVySheetSetInterface();
  if (viewportErased && sheetSets)
    QCoreApplication::postEvent(sheetSets->EventReceiver(),
                                new CVyCustomEvent(document, nullptr, CVyCustomEvent::kViewportsErased), 0);
  return kVyNormal;
}
