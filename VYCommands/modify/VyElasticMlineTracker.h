#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbMline.h"
#include "OdGeArrays.h"

// The rubber band of RICHLINE: a multiline outside the drawing through the points picked so
// far and on to the cursor, in the working plane, with the command's style, justification and
// scale. A cursor move moves its last vertex only.
class CVyElasticMlineTracker : public CVyEdInputTracker
{
public:
  CVyElasticMlineTracker(CVyEdInputTracker* chained, CVyDocument* document, OdGePoint3dArray points,
                         OdDbObjectId style, signed char justification, double scale);
  ~CVyElasticMlineTracker() override;

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdDbMline* Preview() const { return m_mline.get(); }

private:
  OdDbMlinePtr m_mline;
  CVyEdInputTracker* m_chained;
  OdGePoint3dArray m_points;
  OdDbObjectId m_style;
  signed char m_justification;
  double m_scale;
  int m_cursorVertex = 0;
  bool m_appendPending = true;
};
