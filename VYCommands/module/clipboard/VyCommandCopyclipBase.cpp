#include "VyCommandCopyclipBase.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyOleLinkEnabler.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "VyClipboardUtils.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace
{
// The SDK's code for entities that refuse to be cloned (proxies).
const int kCannotCloneProxies = 209;
// Bit of the application option word that keeps copies off the clipboard.
const unsigned int kNoClipboardHandOver = 0x2000000;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandCopyclipBase", text);
}

// The box of the entities in working-plane coordinates; the origin when none has extents.
OdGePoint3d lowerCorner(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& worldToPlane)
{
  OdGeExtents3d box;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    OdGeExtents3d extents;
    if (!entity || entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
      continue;
    extents.transformBy(worldToPlane);
    box.addExt(extents);
  }
  return box.isValidExtents() ? box.minPoint() : OdGePoint3d::kOrigin;
}

OdDbViewportTableRecordPtr activeViewport(OdDbDatabase* db, OdDb::OpenMode mode)
{
  OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
  return OdDbViewportTableRecord::cast(table->getAt(L"*Active", mode));
}

// The copy is seen as the drawing was: the view's target and direction in working-plane
// terms, its size unchanged; its circles drawn coarsely.
void setUpView(OdDbDatabase* from, OdDbDatabase* copy, const OdGeMatrix3d& worldToPlane)
{
  OdDbViewportTableRecordPtr source = activeViewport(from, OdDb::kForRead);
  OdDbViewportTableRecordPtr target = activeViewport(copy, OdDb::kForWrite);
  if (!target)
    return;
  if (source)
  {
    const OdGeVector3d direction = worldToPlane * source->viewDirection();
    target->setPoint(17, worldToPlane * source->target());
    if (!direction.isZeroLength())
      target->setPoint(16, OdGePoint3d(direction.x, direction.y, direction.z));
    target->setCenterPoint(source->centerPoint());
    target->setHeight(source->height());
    target->setDouble(41, source->getDouble(41, 1.0));
    target->setDouble(42, source->getDouble(42, 50.0));
  }
  target->setCircleSides(18);
}

// Hands the copy to the clipboard copy service; false when there is none to take it, or the
// application keeps copies off the clipboard.
bool handOver(OdDbDatabase* copy, const OdGePoint3d& basePoint, bool wholeDrawing, CVyDatabase* document,
              CVyView* view, bool synchronous)
{
  CVyClipboardUtils* service = CVyClipboardUtils::Get();
  if (!service || (GetVySystemServices()->GetApplicationServices()->GetOptions() & kNoClipboardHandOver))
    return false;
  VyClipboardUtils::Data data;
  data.database = copy;
  data.basePoint = basePoint;
  data.isDocumentDatabase = wholeDrawing;
  data.sourceFileName = document->getFilename();
  data.imageWidth = std::floor(view->GetPixelWidth() + 0.5);
  data.imageHeight = std::floor(view->GetPixelHeight() + 0.5);
  service->CreateCopy(data, synchronous);
  return true;
}

// Whether the copy service published this very copy on the clipboard.
bool reachedClipboard(CVyClipboardUtils* service, OdDbDatabase* copy)
{
  return service && service->GetCachedDatabase().get() == copy;
}
}  // namespace

int CVyCommandCopyclipBase::copyIntoClip(CVyCommandContext* context, bool cut, bool basePointGiven,
                                         const OdGePoint3d& basePoint)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyView* view = GetActiveVyView(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!view || !io || !database)
    return kVyError;
  const OdGeMatrix3d worldToPlane = database->GetWorldToUcs();
  const bool linkMode = CVyOleLinkEnabler::get() != nullptr;

  // In link mode with nothing selected beforehand, or with a layout current, the whole
  // drawing is the copy.
  if (linkMode && (io->Preselection().empty() || !database->getTILEMODE()))
  {
    handOver(database.get(), database->getINSBASE(), true, database.get(), view, true);
    return kVyNormal;
  }

  std::unique_ptr<CVySelectionSet> selection(CreateVySelectionSet(context));
  // A copy leaves the entities as they are; a cut erases them, so it passes over locked layers.
  selection->SetLockedLayersAllowed(!cut);
  io->SetInputFlags(0);
  const int selected = io->GetSelection(CVyString(), selection.get());
  if (selected == kVyNone || selected == kVyKeyword)
    return kVyNormal;
  if (selected != kVyNormal)
    return selected;
  if (selection->IsEmpty())
    return kVyNormal;
  const std::vector<OdDbObjectId> ids = selection->Ids();

  OdDbDatabasePtr copy;
  try
  {
    copy = database->wblock(ids, basePointGiven ? basePoint : OdGePoint3d::kOrigin);
  }
  catch (const OdError& error)
  {
    if (error.code() == kCannotCloneProxies)
    {
      CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
      CVyMessageBox::critical(GetVySystemServices()->GetMainWidget(), app->getProductName().ToQString(),
                              QCoreApplication::translate("ClipBoardCopy", "Cannot copy entities to clipboard."),
                              QMessageBox::Ok, QMessageBox::NoButton);
      return kVyNormal;
    }
    io->PrintMessage(CVyString(tr("Cannot copy the entities: %1").arg(error.description().toQString())));
    return kVyError;
  }
  if (!copy)
    return kVyError;

  OdGePoint3d handedPoint;
  if (basePointGiven)
  {
    handedPoint = worldToPlane * basePoint;
    copy->setINSBASE(handedPoint);
  }
  else
  {
    handedPoint = lowerCorner(ids, worldToPlane);
    copy->setINSBASE(OdGePoint3d(handedPoint.x, handedPoint.y, 0.0));
  }
  setUpView(database.get(), copy.get(), worldToPlane);

  // A cut must know that the copy is on the clipboard before it erases anything.
  const bool handedOver = handOver(copy.get(), handedPoint, false, database.get(), view, linkMode || cut);
  if (!cut)
    return kVyNormal;
  if (!handedOver || !reachedClipboard(CVyClipboardUtils::Get(), copy.get()))
  {
    io->PrintMessage(CVyString(tr("The entities could not be put on the clipboard; nothing was cut.")));
    return kVyError;
  }
  for (OdDbObjectId id : ids)
  {
    // What cannot be opened stays; the others go.
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForWrite) == eOk && object)
      object->erase(true);
  }
  return kVyNormal;
}
