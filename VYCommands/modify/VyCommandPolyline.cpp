/*
 * Draws a polyline through the shared polyline input and, while an action recording runs, adds the
 * result to it as a single action. Execute turns the recorder's input capture off around
 * CreatePLINE and on again whether the call returns or throws. ActionValues then reads the
 * finished object back through its id, and oneWidth condenses its vertex widths into a flag and a
 * value.
 */
#include "VyCommandPolyline.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "OdDbPolyline.h"
#include "OdRxClass.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
// Whether every segment has one width throughout, and which.
bool oneWidth(const OdDbPolyline* polyline, const std::vector<double>& starts, const std::vector<double>& ends,
              double& width)
{
  // A nonzero constant width settles the question at once. A zero or a failed call falls through
  // to the comparison of the vertex widths.
  double constant = 0.0;
  if (polyline->getConstantWidth(constant) == eOk && constant != 0.0)
  {
    width = constant;
    return true;
  }
  const size_t n = starts.size();
  // The last vertex of an open polyline starts no segment, so its widths do not count: four
  // vertices give three segments when open and four when closed.
  const size_t segments = polyline->isClosed() ? n : (n == 0 ? 0 : n - 1);
  width = n == 0 ? 0.0 : starts[0];
  // No vertices, or a first segment that tapers, means no uniform width. The caller still gets a
  // value in width: 0, or the first start width.
  if (n == 0 || starts[0] != ends[0])
    return false;
  for (size_t i = 1; i < segments; ++i)
    if (starts[i] != width || ends[i] != width)
      return false;
  return true;
}
} // namespace

OdString CVyCommandPolyline::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPolyline", "POLYLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPolyline::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (recorder)
    recorder->SetCapturingInputs(false);
  OdDbObjectId id;
  int result = kVyError;
  try
  {
    result = CreatePLINE(context, id, false, false, nullptr, false);
  }
  catch (...)
  {
    // Capture has to come back before the exception leaves, or the recorder would stay switched
    // off after a failed run.
    if (recorder)
      recorder->SetCapturingInputs(true);
    throw;
  }
  std::vector<CVyCustomActionData> values;
  // The order of the tests matters: the object is opened only when a recording runs and the
  // drawing succeeded, and a result that is not a lightweight polyline adds no action.
  if (recorder && recorder->IsRecording() && result == kVyNormal && ActionValues(id, values))
    recorder->addAction(kActionKind, values);
  if (recorder)
    recorder->SetCapturingInputs(true);
  return result;
}

bool CVyCommandPolyline::ActionValues(const OdDbObjectId& polyline, std::vector<CVyCustomActionData>& values)
{
  values.clear();
  OdDbObjectPtr object = polyline.isNull() ? OdDbObjectPtr() : polyline.openObject();
  OdSmartPtr<OdDbPolyline> pl = OdDbPolyline::cast(object.get());
  if (!pl)
    return false;
  std::vector<OdGePoint3d> points, angles;
  std::vector<double> starts, ends;
  for (unsigned i = 0; i < pl->numVerts(); ++i)
  {
    OdGePoint3d point;
    pl->getPointAt(i, point);
    points.push_back(point);
    // A bulge is the tangent of a quarter of the included angle, hence four times the arctangent:
    // a bulge of 1 gives pi, a half circle, and a negative bulge gives a negative angle.
    const double angle = pl->segType(i) == OdDbPolyline::kArc ? 4.0 * std::atan(pl->getBulgeAt(i)) : 0.0;
    // The angle travels in the x of a point, so that the angles can be stored as a point list
    // parallel to the vertices.
    angles.emplace_back(angle, 0.0, 0.0);
    double start = 0.0, end = 0.0;
    pl->getWidthsAt(i, start, end);
    starts.push_back(start);
    ends.push_back(end);
  }
  double width = 0.0;
  const bool uniform = oneWidth(pl.get(), starts, ends, width);
  // The values carry no names, so their position is what identifies them; a new one in the middle
  // would shift those after it.
  values = {CVyCustomActionData::Points3d(points),
            CVyCustomActionData::Points3d(angles),
            CVyCustomActionData(pl->isClosed()),
            CVyCustomActionData::Handle(std::uint64_t(polyline.getHandle())),
            CVyCustomActionData::Classes({CVyString(pl->isA()->name())}),
            CVyCustomActionData::Reals(starts),
            CVyCustomActionData::Reals(ends),
            CVyCustomActionData(uniform),
            CVyCustomActionData(width)};
  return true;
}
