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

  // A record of the values the rectangle trackers are given.
  static RECTANG_COMMAND_DATA Record(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                     const OdGePoint3d& center, double firstChamfer, double secondChamfer,
                                     double elevation, double filletRadius, double thickness, double lineWidth,
                                     double rotation, int mode);

  // The preview is drawn in solid lines whatever the current linestyle of the drawing.
  void setContinuousLine(OdDbDatabase* database, bool continuous);

  // The preview as last built; no vertices while the record gives no shape.
  const OdDbPolyline* Preview() const { return m_polyline.get(); }

protected:
  void Rebuild(const OdGePoint3d& cursor);
  RECTANG_COMMAND_DATA m_data;

private:
  OdSmartPtr<OdDbPolyline> m_polyline;
  CVyEdInputTracker* m_chained;
};
