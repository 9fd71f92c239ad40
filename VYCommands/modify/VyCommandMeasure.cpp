#include "VyCommandMeasure.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdGeTol.h"
#include "VyCurveMarks.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace
{
const char* const kContext = "CVyCommandMeasure";
const double kTwoPi = 6.283185307179586;

// "Specify length of segment", with the Block option, until a length that fits: kVyNormal
// with it, or kVyCancel.
int askLength(CVyUserIO* io, VyCurveMarks& marks, double curveLength, double& length)
{
  const CVyKeywordArray keywords{L"_Block", CVyString(marks.Option("Block"))};
  for (;;)
  {
    io->SetInputFlagsAndKeywords(1, keywords);
    double value = 0.0;
    const int result = io->GetDistance(io->FormatPrompt(CVyString(marks.Tr("Specify length of segment"))), nullptr,
                                       nullptr, value);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyKeyword)
    {
      if (io->GetInputKeyword().EqualsNoCase(L"_BLOCK") && marks.AskBlock() == kVyCancel)
        return kVyCancel;
      continue;
    }
    // Enter or another answer asks again: a length of 0 would mark the measuring origin only.
    if (result != kVyNormal)
      continue;
    if (!(value > 0.0))
      io->PrintMessage(CVyString(marks.Tr("Value must be positive and nonzero.")));
    else if (value * 32767.0 < curveLength)
      io->PrintMessage(CVyString(marks.Tr("Entity is too long.")));
    else
    {
      length = value;
      return kVyNormal;
    }
  }
}

// Whether the marks run from the end: the pick lies nearer to it along the curve.
bool fromEnd(const VyCurveMarks& marks, double length)
{
  const OdDbCurvePtr& curve = marks.Curve();
  OdGePoint3d start, end;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  if (start.isEqualTo(end, OdGeTol(1e-10, 1e-10)))
    return false;
  OdGePoint3dArray near;
  curve->getOsnapPoints(OdDb::kOsModeNear, 0, marks.PickPoint(), marks.PickPoint(), marks.Placement(), near);
  double t = 0.0;
  // No near point: measured from the start.
  if (near.empty() || curve->getDistAtPoint(near.front(), t) != eOk)
    return false;
  return t > length - t;
}

// An arc's parameters counted from its start.
double relative(double param, double start)
{
  double p = param - start;
  return p < 0.0 ? p + kTwoPi : p;
}
} // namespace

OdString CVyCommandMeasure::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "MARKLENGTHS",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandMeasure::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !GetActiveVyView(context))
    return kVyError;
  VyCurveMarks marks(context, io, kContext);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  int result = marks.PickCurve(set.get(), true, false);
  if (result != kVyNormal || !marks.Curve())
    return result;
  const OdDbCurvePtr& curve = marks.Curve();
  double startParam = 0.0, endParam = 0.0, length = 0.0;
  curve->getEndParam(endParam);
  curve->getDistAtParam(endParam, length);
  double step = 0.0;
  result = askLength(io, marks, length, step);
  if (result != kVyNormal)
    return result;

  curve->getStartParam(startParam);
  curve->getEndParam(endParam);
  curve->getDistAtParam(endParam, length);
  if (step > length)
  {
    io->PrintMessage(CVyString(marks.Tr("Entity is not that long.")));
    return result;
  }
  const bool arc = curve->isKindOf(OdDbArc::desc());
  const bool closedRound = !arc && (curve->isKindOf(OdDbCircle::desc()) || curve->isKindOf(OdDbEllipse::desc()));
  const double bound = arc ? relative(endParam, startParam) : endParam;
  const bool backwards = fromEnd(marks, length);
  double distance = backwards ? length : 0.0;
  const double delta = backwards ? -step : step;
  double param = 0.0;
  do
  {
    distance += delta;
    // Past either end the curve has no parameter: that ends the marks, whatever the code.
    if (curve->getParamAtDist(distance, param) != eOk)
      break;
    if (arc)
      param = relative(param, startParam);
    // A closed round curve ends where it starts: no second mark there.
    if (closedRound && param >= bound - 1e-10)
      break;
    marks.MarkAt(distance);
  } while (param > 0.0 && param < bound);
  return result;
}
