/*
 * Answers view questions for model-space tiles and attaches that ability to the tile class the
 * first time desc() is called. Coordinate system, twist and aspect ratio are read from the tile by
 * group code, while elevation comes from the drawing. The eye transforms build on target,
 * direction and twist; viewExtents measures model space through them, and zoomExtents turns such a
 * box into a centre and height. The implementation keeps no state, so each call works on the view
 * passed in.
 */
#include "OdAbstractViewPE.h"

#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdDbValueChecks.h"
#include "OdRxClass.h"
#include "OdGeBoundBlock3d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

#include <algorithm>

namespace
{
// Group codes of a model-space tile's coordinate system.
constexpr int kUcsOrigin = 110;
constexpr int kUcsXAxis = 111;
constexpr int kUcsYAxis = 112;
// Not part of the coordinate system: zoomExtents needs the aspect ratio and eyeToWorld the twist.
constexpr int kAspectRatio = 41;
constexpr int kViewTwist = 51;

// The tile stores its axes as points under their group codes, so they are converted on the way out
// and back again in asPoint.
OdGeVector3d asVector(const OdGePoint3d& p)
{
  return OdGeVector3d(p.x, p.y, p.z);
}

OdGePoint3d asPoint(const OdGeVector3d& v)
{
  return OdGePoint3d(v.x, v.y, v.z);
}

class ViewportTableRecordViewPE : public OdAbstractViewPE
{
public:
  void getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
              OdGeVector3d& yAxis) const override
  {
    const OdDbViewportTableRecord* vp = record(view);
    origin = vp->getPoint(kUcsOrigin);
    xAxis = asVector(vp->getPoint(kUcsXAxis));
    yAxis = asVector(vp->getPoint(kUcsYAxis));
    // A tile that never had a coordinate system of its own works in the world's.
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || xAxis.isParallelTo(yAxis))
    {
      // Both axes are replaced together, since one stored axis beside a world axis might not span
      // a plane. The origin keeps its stored value.
      xAxis = OdGeVector3d::kXAxis;
      yAxis = OdGeVector3d::kYAxis;
    }
  }

  void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
              const OdGeVector3d& yAxis) const override
  {
    // Tested before the first write, so a refused call leaves the tile unchanged. The axes may
    // have any length, as they are normalized when stored.
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis))
      throw OdError(eInvalidInput, L"A coordinate system needs two perpendicular axes");
    OdDbViewportTableRecord* vp = const_cast<OdDbViewportTableRecord*>(record(view));
    vp->setPoint(kUcsOrigin, origin);
    vp->setPoint(kUcsXAxis, asPoint(xAxis.normal()));
    vp->setPoint(kUcsYAxis, asPoint(yAxis.normal()));
  }

  OdGeVector3d direction(const OdRxObject* view) const override
  {
    const OdGeVector3d d = record(view)->viewDirection();
    // A zero direction would give planeToWorld no normal to work from, so it counts as a plan view
    // along Z.
    return d.isZeroLength() ? OdGeVector3d::kZAxis : d;
  }

  OdGePoint3d target(const OdRxObject* view) const override { return record(view)->target(); }

  // A model-space tile works at the drawing's ELEVATION, the height that typed and picked
  // points take.
  double elevation(const OdRxObject* view) const override
  {
    const OdDbDatabase* db = record(view)->database();
    return db ? db->getELEVATION() : 0.0;
  }

  void setElevation(OdRxObject* view, double elevation) const override
  {
    odDbCheckFinite(elevation);
    // The value belongs to the drawing, so setting it through one tile changes it for the other
    // tiles too. A tile outside a database ignores the call once the number is checked.
    if (OdDbDatabase* db = record(view)->database())
      db->setELEVATION(elevation);
  }

  OdGeMatrix3d eyeToWorld(const OdRxObject* view) const override
  {
    const OdDbViewportTableRecord* vp = record(view);
    // Read from right to left: undo the twist about the eye's Z, turn the eye plane to face the
    // view direction, then move the origin to the target.
    return OdGeMatrix3d::translation(vp->target() - OdGePoint3d::kOrigin) *
           OdGeMatrix3d::planeToWorld(direction(view)) *
           OdGeMatrix3d::rotation(-vp->getDouble(kViewTwist), OdGeVector3d::kZAxis);
  }

  OdGeMatrix3d worldToEye(const OdRxObject* view) const override { return eyeToWorld(view).inverse(); }

  // What a model-space tile shows is the model space, less the entities hidden for a while.
  bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const override
  {
    const OdDbDatabase* db = record(view)->database();
    if (!db)
      return false;
    const OdGeMatrix3d toEye = worldToEye(view);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    bool any = false;
    for (OdDbObjectId id : space->entityIds())
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      OdGeExtents3d box;
      // Entities without usable extents are passed over, as an invalid box would spoil the union.
      if (!entity || entity->tempHiddenFlags() || entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        continue;
      OdGeBoundBlock3d block(box.minPoint(), box.maxPoint());
      block.transformBy(toEye);
      // The first box replaces whatever the caller's block held; extending it instead would mix in
      // its old contents. With no usable entity the block is not touched.
      if (!any)
        extents = block;
      else
        extents.extend(block.minPoint()).extend(block.maxPoint());
      any = true;
    }
    return any;
  }

  void zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double margin) const override
  {
    OdGeBoundBlock3d own;
    if (!extents)
    {
      // Leaves before the margin is checked, so an empty view causes no error even with a bad
      // margin.
      if (!viewExtents(view, own))
        return;
      extents = &own;
    }
    // Must precede the comparison below, which a NaN would pass because it compares false.
    odDbCheckFinite(margin);
    if (margin <= 0.0)
      throw OdError(eInvalidInput, L"The margin factor must be positive");
    OdDbViewportTableRecord* vp = const_cast<OdDbViewportTableRecord*>(record(view));
    const OdGePoint3d low = extents->minPoint(), high = extents->maxPoint();
    const double aspect = std::max(vp->getDouble(kAspectRatio, 1.0), 1e-6);
    // Height has to cover the box both ways. For a box 20 wide and 5 high at aspect 2, the width
    // needs 20 / 2 = 10, which exceeds 5, so a margin of 1.02 gives 10.2. The floor of 1e-6 keeps
    // a single point from giving a zero height.
    const double height = std::max({high.y - low.y, (high.x - low.x) / aspect, 1e-6}) * margin;
    vp->setCenterPoint(OdGePoint2d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0));
    vp->setHeight(height);
  }

private:
  static const OdDbViewportTableRecord* record(const OdRxObject* view)
  {
    // Shared guard of the methods here: null or another kind of view throws instead of being read
    // as a tile.
    auto* vp = dynamic_cast<const OdDbViewportTableRecord*>(view);
    if (!vp)
      throw OdError(eWrongObjectType, L"Not a model-space tile");
    return vp;
  }
};
} // namespace

OdRxClass* OdAbstractViewPE::desc()
{
  // The static initializer runs once, at the first call. Nothing it calls may come back to desc(),
  // since re-entering the initialization is undefined.
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"OdAbstractViewPE", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    OdRxObjectPtr forTiles(new ViewportTableRecordViewPE);
    OdDbViewportTableRecord::desc()->addX(c, forTiles);
    return c;
  }();
  return cls;
}

OdRxClass* OdAbstractViewPE::isA() const
{
  return desc();
}
