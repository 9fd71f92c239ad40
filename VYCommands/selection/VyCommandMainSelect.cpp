/*
 * Starts from one point and either picks the entity under it or opens a window there, then merges
 * the find into the document's current selection. PICKAUTO decides between the two. A set of its
 * own collects the find, so the current selection stays as it is until the merge. LASTPOINT is put
 * back along the way, so that a pick or a second corner leaves no trace in it.
 */
#include "VyCommandMainSelect.h"
#include "CVyApi.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyFilterTracker.h"
#include "CVyFrameTracker.h"
#include "CVyRenderBaseGate.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "VyPickDragEnablerTracker.h"

#include <QCoreApplication>
#include <memory>

namespace
{
const int kInputFlags = 8;
const int kClickAndDragOnEntity = 2;

// The pick box of PICKBOX pixels in drawing units of the view.
double pickRadius(const CVyView* view, int pickBox)
{
  if (!view)
    return pickBox;
  // Once inverted, the matrix turns a screen vector into drawing units; being a vector, it ignores
  // the shift of the view. At 2 pixels per unit a PICKBOX of 10 gives 5.
  OdGeMatrix3d toWorld = view->GetWorldToScreen();
  toWorld.invert();
  return (toWorld * OdGeVector3d(pickBox, 0, 0)).length();
}
} // namespace

OdString CVyCommandMainSelect::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandMainSelect", "MAINSELECT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandMainSelect::Execute(CVyCommandContext* context)
{
  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  // With both PICKFIRST and GRIPS off, a selection made ahead of a command has no use, so nothing
  // is asked.
  if (!settings->GetBool(L"PICKFIRST") && settings->GetInt(L"GRIPS") == 0)
    return kVyNormal;
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!io || !document)
    return kVyError;
  CVyDatabase* database = document->GetDatabase();
  const OdGePoint3d before = database->getLASTPOINT();

  std::vector<CVyTracker*> trackers;
  OdGePoint3d first;
  io->SetInputFlags(kInputFlags);
  // Without a first point (cancelled, Enter) there is nothing to pick or to start a window at.
  if (io->GetPoint(CVyString(), nullptr, nullptr, first, nullptr, CVyString(), 0, &trackers) != kVyNormal)
    return kVyNormal;

  CVySelectionSet* current = document->GetCurrentSelection();
  std::unique_ptr<CVySelectionSet> found(GetVyRenderBaseGate()->CreateSelectionSet(document));
  found->SetLockedLayersAllowed(current->LockedLayersAllowed());
  CVyView* view = document->GetActiveView();
  const double radius = pickRadius(view, settings->GetInt(L"PICKBOX"));
  const int autoWindow = settings->GetInt(L"PICKAUTO");
  bool hit = GetVyRenderBaseGate()->Pick(found.get(), first, radius, view);

  bool window = false;
  if (autoWindow > 0 && (autoWindow & kClickAndDragOnEntity))
  {
    // A press on an entity not yet selected starts a window there.
    if (found->IsEmpty() || !current->Contains(found->FirstId()))
    {
      // The pick is thrown away, so that the set holds only what the window finds.
      found->Clear();
      hit = false;
      window = true;
    }
  }
  if (!window)
  {
    // A hit keeps the picked entity and puts LASTPOINT back to its value before the command. A
    // miss opens a window when PICKAUTO is above 0 and otherwise ends with the selection
    // unchanged.
    if (hit)
      database->setLASTPOINT(before);
    else if (autoWindow <= 0)
      return kVyNormal;
    else
      window = true;
  }
  if (window)
  {
    // Keeps the value left by the first corner, to be restored after the second.
    const OdGePoint3d afterFirst = database->getLASTPOINT();
    CVyFrameTracker frame(found.get(), nullptr, first, true);
    CVyPickDragEnablerTracker dragMarker;
    CVyFilterTracker filter(false, 40);
    trackers.push_back(&frame);
    if (settings->GetInt(L"PICKDRAG") == 1)
      trackers.push_back(&dragMarker);
    trackers.push_back(&filter);
    OdGePoint3d second;
    io->SetInputFlags(kInputFlags);
    const int result =
      io->GetPoint(CVyString(QCoreApplication::translate("CVyCommandMainSelect", "Specify opposite corner:")),
                   nullptr, nullptr, second, nullptr, CVyString(), 0, &trackers);
    trackers.pop_back();
    // SelectWindow runs only when the frame has made no selection of its own.
    if (result == kVyNormal && !frame.DoCustomSelection(view, nullptr))
      GetVyRenderBaseGate()->SelectWindow(found.get(), first, second, view);
    database->setLASTPOINT(afterFirst);
  }
  current->Merge(*found, settings->GetInt(L"PICKADD") == 0);
  if (CVyApi* api = VYAPI())
    api->Notify(12, reinterpret_cast<void*>(2));
  return kVyNormal;
}
