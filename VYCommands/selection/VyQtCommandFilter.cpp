/*
 * Lets the user compose a filter in a dialog, then selects entities through it and replaces the
 * document's current selection with them. Execute() reopens the same dialog until it is accepted
 * or rejected; pickEntity() runs between two showings to hand it an entity from the drawing, and
 * selectThrough() runs after acceptance. The filter is a resbuf chain owned by the document's
 * entry in `lastFilters`. A document manager reactor drops that entry when the document closes,
 * while its node allocator can still take the chain back.
 */
#include "VyQtCommandFilter.h"
#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVyNodeAllocator.h"
#include "CVyRenderBaseGate.h"
#include "OdResBuf.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbBlockReference.h"
#include "VyDlgFilter.h"

#include <QCoreApplication>

namespace
{
const int kFilterAction = 11;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyQtCommandFilter", text);
}

CVyString unnamed()
{
  return CVyString(QCoreApplication::translate("CVyDlgFilter", "*unnamed"));
}

bool isCloud(const OdDbEntity* entity)
{
  const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get();
  return reference && !reference->xData(L"PE_CLOUD").isNull();
}

// What the document's zoom-and-pan view shows, as its lower-left and upper-right corners.
void viewBox(CVyDocument* document, OdGePoint3d& minimum, OdGePoint3d& maximum)
{
  // Without a view, or with a pixel height of zero that would be a divisor, both corners keep the
  // caller's values. The width follows from the pixel aspect: a view 10 high on 800 x 400 pixels
  // is 20 wide, so a centre at (0, 0) gives (-10, -5) and (10, 5).
  CVyView* view = GetVyViewForZoomPan(document);
  if (!view || view->GetPixelHeight() <= 0)
    return;
  const double height = view->GetHeight();
  const double width = height * view->GetPixelWidth() / view->GetPixelHeight();
  const OdGePoint3d center = view->GetCenter();
  minimum.set(center.x - width / 2, center.y - height / 2, center.z);
  maximum.set(center.x + width / 2, center.y + height / 2, center.z);
}

// Flattens the selection into one list: the texts of the chain's nodes with group code 0, then for
// each selection record its method followed by its points. Conditions under other group codes are
// not written.
std::vector<CVyCustomActionData> actionOf(const vyt_resbufW* chain, const CVySelectionSet& current,
                                          CVyDocument* document)
{
  std::vector<CVyCustomActionData> values;
  for (const vyt_resbufW* n = chain; n; n = n->next)
    if (n->groupCode == 0 && n->value.text)
      values.emplace_back(CVyString(n->value.text));
  for (const CVySelectionRecord& record : current.Records())
  {
    values.emplace_back(record.method);
    std::vector<OdGePoint3d> points = record.points;
    if (record.method == CVySelectionRecord::kPick)
    {
      // A pick record also gets the view's corners behind its own points, so one picked point
      // becomes three. They are appended even when viewBox() leaves them untouched.
      OdGePoint3d minimum, maximum;
      viewBox(document, minimum, maximum);
      points.push_back(minimum);
      points.push_back(maximum);
    }
    values.push_back(CVyCustomActionData::Points3d(points));
  }
  return values;
}
} // namespace

class CVyQtCommandFilter::Reactor : public CVyDocumentManagerReactor
{
public:
  explicit Reactor(CVyQtCommandFilter* owner) : m_owner(owner) {}
  void DocumentToBeDestroyed(CVyDocument* document) override { m_owner->forget(document); }

private:
  CVyQtCommandFilter* m_owner;
};

CVyQtCommandFilter::CVyQtCommandFilter()
{
  SetFlags(0x1);
  AddFlags(0x4000002);
}

CVyQtCommandFilter::~CVyQtCommandFilter()
{
  CVySystemServices* services = GetVySystemServices();
  // The manager was given a raw pointer, so the reactor has to be taken off before m_reactor
  // destroys it.
  if (m_reactor && services && services->GetDocumentManager())
    services->GetDocumentManager()->removeReactor(m_reactor.get());
  // The chains go with their documents' allocators.
}

OdString CVyQtCommandFilter::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandFilter", "SELECTIONFILTER",
                                               "Command Name: Needs to be unique and all uppercase."));
}

CVyQtCommandFilter::LastFilter* CVyQtCommandFilter::lastFilter(CVyDocument* document)
{
  if (!document)
    return nullptr;
  if (!m_reactor)
  {
    m_reactor.reset(new Reactor(this));
    GetVySystemServices()->GetDocumentManager()->addReactor(m_reactor.get());
  }
  // Map nodes do not move on insertion, so the returned pointer stays valid until forget() erases
  // this document's entry.
  auto it = lastFilters.find(document->GetSerial());
  if (it == lastFilters.end())
    it = lastFilters.emplace(document->GetSerial(), LastFilter{unnamed(), nullptr}).first;
  return &it->second;
}

void CVyQtCommandFilter::forget(CVyDocument* document)
{
  auto it = lastFilters.find(document->GetSerial());
  if (it == lastFilters.end())
    return;
  if (NodeAllocator* nodes = document->GetNodeAllocator())
    nodes->releaseChain(it->second.chain);
  lastFilters.erase(it);
}

int CVyQtCommandFilter::selectThrough(CVyCommandContext* context, const vyt_resbufW* chain, bool recording,
                                      CVyRecordSwitchOff& switchOff)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  io->PrintMessage(CVyString(tr("Applying filter to selection.")));
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  const int result = io->DoSSGet(CVyUserIO::kSelectAsk, set.get(), 0x7f1ff, CVyString(), CVyString(), chain);
  io->PrintMessage(CVyString(tr("Exiting filtered selection.")));
  // kVyNone ends the command normally; this and the other early return below leave the current
  // selection as it was.
  if (result == kVyNone)
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  CVySelectionSet::MergeOptions replace;
  replace.replace = true;
  CVySelectionSet* current = document->GetCurrentSelection();
  current->Merge(*set, replace);
  set->ClearAndUnhighlight();
  // The prompt records nothing of its own; the filtered selection is one action.
  switchOff.Restore();
  // The action is built after the merge, so that it describes the resulting current selection.
  // `recording` is the state from before the switch-off.
  CVyActionRecorder* recorder = document->GetActionRecorder();
  if (recording && recorder)
    recorder->addAction(kFilterAction, actionOf(chain, *current, document));
  return kVyNormal;
}

// Prompts until the dialog accepts an entity, then sets `again` so that Execute() shows the dialog
// once more. kVyError just prompts again; another failure clears `again`, and its result ends the
// command.
int CVyQtCommandFilter::pickEntity(CVyCommandContext* context, CVyDlgFilter& dialog, bool& again)
{
  CVyUserIO* io = GetVyUserIO(context);
  for (;;)
  {
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
    OdGePoint3d at;
    const int result = io->GetEntity(CVyString(tr("Specify entity")), set.get(), at);
    if (result == kVyError)
      continue;
    if (result != kVyNormal)
    {
      again = false;
      return result;
    }
    const std::vector<OdDbObjectId> ids = set->Ids();
    OdDbEntityPtr entity = ids.empty() ? OdDbEntityPtr() : OdDbEntity::cast(ids.front().openObject(OdDb::kForRead).get());
    if (entity.isNull())
      continue;
    dialog.pickedEntity = entity;
    dialog.pickedIsCloud = isCloud(entity.get());
    if (!dialog.addSelection())
    {
      io->PrintMessage(CVyString(tr("Entity not supported.")));
      continue;
    }
    again = true;
    return kVyNormal;
  }
}

int CVyQtCommandFilter::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!io || !document)
    return kVyError;
  CVyActionRecorder* recorder = document->GetActionRecorder();
  // Read before the switch-off object is made, because selectThrough() needs to know whether the
  // user was recording when the command began.
  const bool recording = recorder && recorder->TakesRecord();
  CVyRecordSwitchOff switchOff(recorder);
  LastFilter* last = lastFilter(document);
  CVyDlgFilter dialog(context, OdSmartPtr<CVyDatabase>(document->GetDatabase()), nullptr);
  dialog.setNamedFiltersPath(CVyDlgFilter::namedFilterFile());
  dialog.loadNamedFilters();
  dialog.setNamedFilter(last->name, last->chain);
  for (;;)
  {
    const int shown = dialog.exec();
    if (shown == QDialog::Rejected)
      return kVyNormal;
    if (shown == QDialog::Accepted)
    {
      // The entry owns the accepted chain from now on, even when the selection is cancelled.
      document->GetNodeAllocator()->releaseChain(last->chain);
      // Follows the release directly, since until this assignment the entry points at released
      // nodes.
      last->chain = dialog.takeFilter();
      last->name = dialog.getCurrentNamedFilter();
      return selectThrough(context, last->chain, recording, switchOff);
    }
    // Code 2, distinct from Rejected (0) and Accepted (1), asks for a pick in the drawing. The
    // dialog object lives across the loop, so its state carries over to the next showing.
    if (shown == 2)
    {
      bool again = false;
      const int result = pickEntity(context, dialog, again);
      if (!again)
        return result;
    }
  }
}
