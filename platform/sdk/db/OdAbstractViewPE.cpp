#include "OdAbstractViewPE.h"

#include "OdDbDatabase.h"
#include "OdDbOtherTables.h"
#include "OdDbValueChecks.h"
#include "OdRxClass.h"

namespace
{
// Group codes of a model-space tile's coordinate system.
constexpr int kUcsOrigin = 110;
constexpr int kUcsXAxis = 111;
constexpr int kUcsYAxis = 112;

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
      xAxis = OdGeVector3d::kXAxis;
      yAxis = OdGeVector3d::kYAxis;
    }
  }

  void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
              const OdGeVector3d& yAxis) const override
  {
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
    if (OdDbDatabase* db = record(view)->database())
      db->setELEVATION(elevation);
  }

private:
  static const OdDbViewportTableRecord* record(const OdRxObject* view)
  {
    auto* vp = dynamic_cast<const OdDbViewportTableRecord*>(view);
    if (!vp)
      throw OdError(eWrongObjectType, L"Not a model-space tile");
    return vp;
  }
};
} // namespace

OdRxClass* OdAbstractViewPE::desc()
{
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
