/*
 * Draws a drawable into a recorder, then replays the recorded primitives into the geometry set on
 * the output. Geometry and traits calls made on the vectorizer reach the same recorder, so nested
 * drawing lands in one list and keeps its order. send() turns each recorded kind into the matching
 * conveyor call.
 */
#include "OdGiBaseVectorizer.h"
#include "OdGiRecordingDraw.h"

class OdGiBaseVectorizer::Output : public OdGiConveyorOutput
{
public:
  void setDestGeometry(OdGiConveyorGeometry& destGeometry) override { m_dest = &destGeometry; }
  OdGiConveyorGeometry& destGeometry() const override { return *m_dest; }

private:
  // Not owned, so the destination must stay alive while it is set. Starting at the void geometry
  // means the pointer is never null.
  OdGiConveyorGeometry* m_dest = &OdGiEmptyGeometry::kVoid();
};

OdGiConveyorGeometry& OdGiEmptyGeometry::kVoid()
{
  static OdGiEmptyGeometry geometry;
  return geometry;
}

OdGiBaseVectorizer::OdGiBaseVectorizer() : m_output(new Output), m_recording(new OdGiRecordingDraw) {}

// Defaulted here, where Output and OdGiRecordingDraw are complete types, as the unique_ptr members
// need to delete them.
OdGiBaseVectorizer::~OdGiBaseVectorizer() = default;

OdGiConveyorOutput& OdGiBaseVectorizer::output()
{
  return *m_output;
}

namespace
{
void send(const OdGiRecordedPrimitive& p, OdGiConveyorGeometry& to)
{
  const int count = int(p.points.size());
  const OdGePoint3d* points = p.points.data();
  switch (p.kind)
  {
  case OdGiRecordedPrimitive::kPolyline:
    to.polylineProc(count, points, &p.normal, nullptr, p.traits.marker);
    break;
  case OdGiRecordedPrimitive::kPolygon:
    to.polygonProc(count, points, nullptr, nullptr);
    break;
  case OdGiRecordedPrimitive::kCircle:
    to.circleProc(p.center, p.radius, p.normal, nullptr);
    break;
  case OdGiRecordedPrimitive::kArc:
    to.circularArcProc(p.center, p.radius, p.normal, p.startVector, p.sweepAngle, p.arcType, nullptr);
    break;
  case OdGiRecordedPrimitive::kEllipArc:
    to.ellipArcProc(p.center, p.startVector, p.minorAxis, p.startAngle, p.sweepAngle);
    break;
  case OdGiRecordedPrimitive::kText:
    // The position is the first point, so a text without points is skipped.
    if (count > 0)
      to.textProc(points[0], p.direction, p.normal, p.height, p.text);
    break;
  case OdGiRecordedPrimitive::kShell:
    to.shellProc(count, points, int(p.faces.size()), p.faces.data());
    break;
  case OdGiRecordedPrimitive::kXline:
    if (count == 2)
      to.xlineProc(points[0], points[1]);
    break;
  case OdGiRecordedPrimitive::kRay:
    if (count == 2)
      to.rayProc(points[0], points[1]);
    break;
  }
}
} // namespace

void OdGiBaseVectorizer::draw(const OdGiDrawable* drawable)
{
  if (!drawable)
    return;
  // Drops anything recorded through geometry() since the last draw, which would otherwise be sent
  // along with this drawable.
  m_recording->clear();
  m_recording->drawDrawable(drawable);
  OdGiConveyorGeometry& to = m_output->destGeometry();
  for (const OdGiRecordedPrimitive& p : m_recording->primitives())
    send(p, to);
  // The recorded primitives hold plain pointers to the drawable, so none are kept once it has been
  // sent.
  m_recording->clear();
}

const OdGiSubEntityTraits& OdGiBaseVectorizer::effectiveTraits() const
{
  return m_recording->subEntityTraits();
}

OdGiWorldGeometry& OdGiBaseVectorizer::geometry() const
{
  return m_recording->geometry();
}

OdGiSubEntityTraits& OdGiBaseVectorizer::subEntityTraits() const
{
  return m_recording->subEntityTraits();
}
