/*
 * Brings drawings and blocks into a drawing, as block definitions, references or loose entities.
 * CopyFrom makes a definition from a whole drawing, and DoInsert places a definition: it finds the
 * point, asking for it if told to, builds the matrix with BlockTransform, tests it with
 * fitsTheDrawing, then either adds a reference or hands over to ExplodeInto. The preview tracker
 * uses the same BlockTransform, so the block is drawn at the cursor as it will be placed.
 */
#include "CVyInsertCommands.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyEdInputTracker.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VyProxyNotice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyInsertCommands", text);
}

// Whether the block placed by `placement` keeps every coordinate a number: its extents there
// are finite (an empty block only needs a finite placement).
bool fitsTheDrawing(OdDbDatabase* database, OdDbObjectId blockId, const OdGeMatrix3d& placement)
{
  try
  {
    // The probe is never added to a block, so trying a placement leaves the drawing's contents as
    // they were.
    OdDbBlockReferencePtr probe = OdDbBlockReference::createObject();
    probe->setDatabaseDefaults(database, true);
    probe->setBlockTableRecord(blockId);
    if (probe->setBlockTransform(placement) != eOk)
      return false;
    OdGeExtents3d extents;
    // Without extents there is nothing to measure, as with an empty block, and the accepted
    // transform is enough.
    if (probe->getGeomExtents(extents) != eOk)
      return true;
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The sizes are tested along with the corners because a difference can overflow where both
    // ends are finite: from -1e308 to 1e308 is 2e308, beyond the range of a double.
    for (double v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, hi.x - lo.x, hi.y - lo.y, hi.z - lo.z})
      if (!std::isfinite(v))
        return false;
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The block drawn at the cursor while the insertion point is asked for.
class CVyBlockPreviewTracker : public CVyEdInputTracker
{
public:
  CVyBlockPreviewTracker(CVyDocument* document, OdDbObjectId blockId, const OdGeMatrix3d& atOrigin)
    : CVyEdInputTracker(document), m_blockId(blockId), m_atOrigin(atOrigin)
  {
  }

  void setValue(const OdGePoint3d& point) override { m_point = point; }

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject());
    if (!block)
      return true;
    OdGiWorldGeometry& geometry = worldDraw->geometry();
    // m_atOrigin already holds base point, scale, rotation and orientation for a position at the
    // origin, so adding the shift to the cursor on the left gives the matrix BlockTransform would
    // build there. The push must be matched by the pop below, or later drawing would be shifted
    // too.
    geometry.pushModelTransform(OdGeMatrix3d::translation(m_point.asVector()) * m_atOrigin);
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr entity = it->entity();
      if (entity)
        geometry.draw(entity.get());
    }
    geometry.popModelTransform();
    return true;
  }

private:
  OdDbObjectId m_blockId;
  OdGeMatrix3d m_atOrigin;
  OdGePoint3d m_point;
};
// Entities a transformed explode leaves out.
int proxiesIn(OdDbObjectId blockId)
{
  // Counts only the entities directly in this block; those inside nested blocks are not looked at.
  int n = 0;
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject()))
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      n += IsVyProxyEntity(it->entity().get()) ? 1 : 0;
  return n;
}
}  // namespace

CVyString CVyInsertCommands::GetTempFileName(const CVyString& folder, const CVyString& extension)
{
  const QString dir = folder.ToQString();
  const QString suffix = extension.isEmpty() ? QString() : QStringLiteral(".") + extension.ToQString();
  for (;;)
  {
    // The number is padded to eight hex digits, so 0x1a2b gives "vy00001a2b" plus the suffix. The
    // folder is joined as it stands, without a separator. Only a name is chosen; no file is
    // created.
    const QString name = dir + QStringLiteral("vy%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')) + suffix;
    if (!QFileInfo::exists(name))
      return CVyString(name);
  }
}

CVyString CVyInsertCommands::UniqueBlockName(OdDbDatabase* database, const CVyString& base)
{
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  if (!table->has(base))
    return base;
  // With "Door" and "Door_1" taken the result is "Door_2". Gaps are filled, since counting starts
  // at 1 on each call.
  for (int n = 1;; ++n)
  {
    const CVyString name = base + CVyString(QStringLiteral("_%1").arg(n));
    if (!table->has(name))
      return name;
  }
}

int CVyInsertCommands::CopyFrom(OdDbDatabase* source, const CVyString& blockName, OdDbDatabase* target,
                                OdDbObjectId& blockId, const CVyString&)
{
  if (!source || !target || blockName.isEmpty())
    return kVyError;
  try
  {
    const OdGePoint3d base = source->getINSBASE();
    // The last argument keeps the source database intact, so the caller can go on using it after
    // the copy.
    const OdDbObjectId id = target->insert(blockName, source, true);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (!block)
      return kVyError;
    // The origin set here is what BlockTransform later subtracts, so that the source's insertion
    // base lands on the insertion point.
    block->setOrigin(base);
    // Assigned only after the block is complete; on an error the caller's id is left unchanged.
    blockId = id;
    return kVyNormal;
  }
  catch (const OdError& error)
  {
    GetVySystemServices()->Print(
      CVyString(tr("The drawing cannot be copied into block %1: %2").arg(blockName.ToQString(), error.description().toQString())));
    return kVyError;
  }
}

OdGeMatrix3d CVyInsertCommands::BlockTransform(OdDbDatabase* database, OdDbObjectId blockId,
                                               const OdGePoint3d& position, const OdGeScale3d& scale,
                                               double rotation)
{
  OdGeMatrix3d orientation;
  if (CVyDatabase* host = CVyDatabase::cast(database).get())
  {
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    host->GetUcs(origin, xAxis, yAxis);
    // The origin of the UCS is dropped on purpose: position already fixes the place, and adding
    // the origin would shift the block twice. For a database that is not a CVyDatabase the
    // orientation stays the identity.
    orientation.setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, xAxis.crossProduct(yAxis));
  }
  OdGePoint3d base;
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject()))
    base = block->origin();
  // The factors act from right to left: base to the origin, scale, rotate, orient, move. With base
  // (1, 0, 0), scale 2, a quarter turn, the world plane and position (10, 10, 0), the block point
  // (2, 0, 0) becomes (1, 0, 0), (2, 0, 0), (0, 2, 0) and at last (10, 12, 0).
  return OdGeMatrix3d::translation(position.asVector()) * orientation *
         OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(scale) *
         OdGeMatrix3d::translation(-base.asVector());
}

std::vector<OdDbObjectId> CVyInsertCommands::ExplodeInto(OdDbObjectId blockId, const OdGeMatrix3d& blockToWorld,
                                                         OdDbBlockTableRecord* space)
{
  std::vector<OdDbObjectId> made;
  if (blockId.isNull() || !space)
    return made;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(space->database(), true);
  reference->setBlockTableRecord(blockId);
  // Checked before the reference joins the space, so a refused transform leaves nothing behind
  // there.
  if (reference->setBlockTransform(blockToWorld) != eOk)
    return made;
  // The reference must belong to the space before it is exploded, because the pieces go to its
  // owner. It is erased afterwards, leaving only the pieces.
  space->appendOdDbEntity(reference.get());
  reference->explodeToOwnerSpace(&made);
  reference->erase(true);
  // Proxies are reported only for a real transform; under the identity the block's entities are
  // already where they belong.
  if (!blockToWorld.isEqualTo(OdGeMatrix3d::kIdentity))
    ReportVyProxiesLeftAsTheyAre(proxiesIn(blockId));
  return made;
}

int CVyInsertCommands::DoInsert(CVyCommandContext* context, OdSmartPtr<OdDbBlockReference>& reference,
                                OdDbObjectId blockId, bool, bool explode, bool pointOnScreen, bool, bool, bool,
                                bool, const OdGePoint3d& point, const OdGeScale3d& scale, double unitFactor,
                                double rotation, bool, bool, OdDbObjectId owner)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  // Emptied first, so that on an early return or an explode the caller does not keep a reference
  // from before.
  reference = OdSmartPtr<OdDbBlockReference>();
  if (!io || !database || blockId.isNull())
    return kVyError;
  // The unit factor multiplies into each axis: a scale of 2 with a factor of 25.4 places the block
  // at 50.8.
  const OdGeScale3d placed(scale.sx * unitFactor, scale.sy * unitFactor, scale.sz * unitFactor);
  OdGeMatrix3d placement;
  for (;;)
  {
    OdGePoint3d position = point;
    if (pointOnScreen)
    {
      CVyBlockPreviewTracker tracker(context->getDocument(), blockId,
                                     BlockTransform(database, blockId, OdGePoint3d::kOrigin, placed, rotation));
      io->SetInputFlags(0);
      const int result = io->GetPoint(io->FormatPrompt(CVyString(tr("Specify insertion point"))), nullptr, nullptr,
                                      position, &tracker);
      // A cancel or any other answer than a point goes back to the caller as it is, before
      // anything has been added to the drawing.
      if (result != kVyNormal)
        return result;
    }
    placement = BlockTransform(database, blockId, position, placed, rotation);
    if (fitsTheDrawing(database, blockId, placement))
      break;
    // Placed there the block would reach beyond the numbers a drawing holds.
    io->PrintMessage(CVyString(tr("Value is out of range.")));
    // A point the user picked can be asked for again, but a fixed one would fail the same way each
    // time round, so the loop ends here.
    if (!pointOnScreen)
      return kVyError;
  }
  // Without an owner the block goes into the active space; a given owner is opened for writing
  // because entities are appended to it.
  OdDbBlockTableRecordPtr space = owner.isNull() ? GetActiveBlockTableRecord(context)
                                                 : OdDbBlockTableRecord::cast(owner.openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return kVyError;
  if (explode)
  {
    ExplodeInto(blockId, placement, space.get());
    return kVyNormal;
  }
  OdDbBlockReferencePtr inserted = OdDbBlockReference::createObject();
  inserted->setDatabaseDefaults(database, true);
  inserted->setBlockTableRecord(blockId);
  if (inserted->setBlockTransform(placement) != eOk)
    return kVyError;
  space->appendOdDbEntity(inserted.get());
  inserted->setAttributesFromBlock();
  // Handed out last, so the caller receives only a reference that is placed and has its
  // attributes.
  reference = inserted;
  return kVyNormal;
}
