/*
 * Runs the property painter: the user picks one source entity, then selects destinations in rounds
 * until Enter or a cancel ends the command. Each destination gets the annotative state, the
 * general properties and, if its box is checked, the dimension style. One settings dialog is built
 * for the source and lives through all rounds, so its check boxes keep their state. The brush
 * cursor at the end is drawn separately and shares only the layer test with the command.
 */
#include "VyQtCommandMatchProp.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyConstraintUtils.h"
#include "CVyMainWindow.h"
#include "CVySelectionSetImpl.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "VyDlgMatchProp.h"

#include <QCoreApplication>
#include <QPainter>

#include <memory>

namespace
{
// Gives the free functions here the same translation context as the command class.
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyQtCommandMatchProp", text));
}

// Without constraint utilities the ids pass through unchanged.
std::vector<OdDbObjectId> filtered(const std::vector<OdDbObjectId>& ids, CVyUserIO* io)
{
  CVyConstraintUtils* constraints = GetConstraintUtils();
  return constraints ? constraints->FilterIds(ids, io, true) : ids;
}

// Takes the layer test as a member pointer, so one helper serves hidden and locked. A layer that
// cannot be opened counts as failing the test.
bool onLayer(const OdDbEntity* entity, bool (OdDbLayerTableRecord::*test)() const)
{
  OdDbLayerTableRecordPtr layer = OdDbObjectPtr(entity->layerId().openObject());
  return layer && (layer.get()->*test)();
}

// The source entity, or a result that ends the command.
int pickSource(CVyUserIO* io, CVySelectionSet* set, OdDbObjectId& source)
{
  for (;;)
  {
    set->ClearClassFilters();
    set->AddClassFilter(OdDbEntity::desc());
    io->SetInputFlags(0);
    OdGePoint3d picked;
    const int result = io->GetEntity(io->FormatPrompt(tr("Specify source entity")), set, picked, 2, 0x28);
    // An error result asks for the source again; a cancel or another result ends the command.
    if (result == kVyError)
      continue;
    if (result != kVyNormal)
      return result;
    const std::vector<OdDbObjectId> kept = filtered({set->FirstId()}, io);
    if (!kept.empty())
    {
      source = kept.front();
      return kVyNormal;
    }
    // The filter turned the entity down, so the set is emptied before the next pick.
    set->Clear();
  }
}

// One destination; false when it is left as it is.
bool paint(OdDbEntityPtr& source, OdDbObjectId id, CVyDlgMatchProp& dialog, bool settingsAccepted, CVyUserIO* io)
{
  // The source may be part of the selection and must not be painted onto itself.
  if (id == source->objectId())
    return false;
  OdDbEntityPtr destination = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
  if (!destination)
    return false;
  // Hidden layers are not shown, locked ones not changed.
  if (onLayer(source.get(), &OdDbLayerTableRecord::isHidden) || onLayer(destination.get(), &OdDbLayerTableRecord::isHidden) ||
      onLayer(destination.get(), &OdDbLayerTableRecord::isLocked))
    return false;
  // The annotative step runs before the general copy and does not wait for the dialog to be
  // accepted.
  if (CVyQtCommandMatchProp::matchAnnotativeProperty(source, destination, dialog))
    io->PrintMessage(tr("Annotative property changed for target entities"));
  // Until the dialog has been accepted once, null is passed and the check boxes do not limit the
  // general copy.
  CVyQtCommandMatchProp::match(source, destination, settingsAccepted ? &dialog : nullptr);
  if (dialog.isPropertyChecked(CVyString(L"MATCHPROP_Dimension"), CVyString(L"MATCHPROP")))
    CVyQtCommandMatchProp::matchDimensionProps(source, destination);
  return true;
}

int paintDestinations(CVyUserIO* io, CVySelectionSet* set, OdDbObjectId sourceId, CVyDlgMatchProp& dialog)
{
  CVyKeywordArray keywords;
  keywords.Add(CVyString(L"_Settings"), CVyString(QCoreApplication::translate(
                                          "CVyQtCommandMatchProp", "Settings",
                                          "Command Option: Upper- and Lowercase letters are relevant.")));
  set->ClearClassFilters();
  set->AddClassFilter(OdDbEntity::desc());
  // Once true it stays true, so a later cancelled dialog does not return to copying everything.
  bool settingsAccepted = false;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatPrompt(tr("Specify destination entities"));
    set->Clear();
    const int result = io->GetSelection(prompt, set);
    const std::vector<OdDbObjectId> ids = filtered(set->Ids(), io);
    // Opened anew after each selection and released at the end of the round, so the source is not
    // held open while the user selects.
    OdDbEntityPtr source = OdDbEntity::cast(sourceId.openObject().get());
    if (result == kVyKeyword)
    {
      // The keyword is compared in its global form, so it works in every language. Either way the
      // prompt comes back, and entities selected in this round are not painted.
      if (io->GetInputKeyword().equalNoCase(CVyString(L"_SETTINGS")) && dialog.exec() == 1)
        settingsAccepted = true;
      continue;
    }
    // Enter without a selection is the normal way to finish.
    if (result == kVyNone)
      return kVyNormal;
    if (result != kVyNormal)
      return result;
    // The source may no longer open as an entity; the command then ends without an error.
    if (!source)
      return kVyNormal;
    for (OdDbObjectId id : ids)
      paint(source, id, dialog, settingsAccepted, io);
  }
}
} // namespace

OdString CVyQtCommandMatchProp::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandMatchProp", "PROPERTYPAINTER",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyQtCommandMatchProp::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  io->SetInputFlags(0);
  std::unique_ptr<CVySelectionSet> sourceSet(CreateVySelectionSet(context));
  sourceSet->SetLockedLayersAllowed(true); // a source is only read
  OdDbObjectId source;
  const int picked = pickSource(io, sourceSet.get(), source);
  if (picked != kVyNormal)
    return picked;
  CVyDlgMatchProp dialog(source, io, GetVySystemServices()->GetMainWindow(false));
  // A separate set, so the permission for locked layers given to the source set does not carry
  // over to the destinations.
  std::unique_ptr<CVySelectionSet> destinations(CreateVySelectionSet(context));
  return paintDestinations(io, destinations.get(), source, dialog);
}

CVyBrushTrackerCursor::CVyBrushTrackerCursor() : m_brush(QStringLiteral(":/images/brush.svg")) {}

// Draws the brush beside the cursor only while there is a valid hit, tracking is on, and both
// painter and image are available.
void CVyBrushTrackerCursor::DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const
{
  if (!context || !info || !info->IsValid() || !context->IsTrackingEnabled() || !context->GetPainter() || m_brush.isNull())
    return;
  // One entity on a locked layer under the cursor is enough to hide the brush, as paint() would
  // leave it unchanged.
  for (OdDbStub* stub : info->entities)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(OdDbObjectId(stub).openObject().get());
    if (entity && onLayer(entity.get(), &OdDbLayerTableRecord::isLocked))
      return;
  }
  const QPoint at = info->devicePoint;
  const QSizeF view = context->GetViewSize();
  // Positions outside the view get no brush; the edges still count as inside.
  if (at.x() < 0 || at.y() < 0 || at.x() > view.width() || at.y() > view.height())
    return;
  const int pickBox = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKBOX");
  // The image moves up and left as the pick box grows, which keeps it clear of the box: with
  // PICKBOX at 3 its corner lies 18 pixels left and 28 above the cursor.
  context->GetPainter()->drawImage(QPoint(at.x() - 15 - pickBox, at.y() - 25 - pickBox), m_brush);
}
