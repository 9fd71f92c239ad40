#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbPolyline.h"
#include "VyRectangCommandData.h"

// Base of the rectangle previews: the polyline that the rectangle creator makes of a record,
// rebuilt for every cursor position from what the derived tracker changes in its record.
class CVyElasticRectangTracker : public CVyEdInputTracker
{
public:
  CVyElasticRectangTracker(CVyEdInputTracker* chained, CVyDocument* document, const RECTANG_COMMAND_DATA& data);

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The preview as last built; no vertices while the record gives no shape.
  const OdDbPolyline* Preview() const { return m_polyline.get(); }

protected:
  void Rebuild(const OdGePoint3d& cursor);
  RECTANG_COMMAND_DATA m_data;

private:
  OdSmartPtr<OdDbPolyline> m_polyline;
  CVyEdInputTracker* m_chained;
};
