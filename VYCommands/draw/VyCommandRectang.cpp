/*
 * Draws rectangles and parallelograms from picked corners, a centre, an area or typed dimensions,
 * with optional chamfers, fillets, width, thickness and rotation. Input runs in stages: the first
 * fixes the mode and the starting points, the second finds the remaining corner, and the last
 * builds the polyline. The stages pass their answers through settings kept per document, so values
 * from one run become the defaults of the next. When the corners give no usable outline, control
 * goes back to the second stage and the first points are kept.
 */
#include "VyCommandRectang.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyElasticRectangExtendedTracker.h"
#include "CVyElasticRectangRotationTracker.h"
#include "CVyRectangleCreator.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbPolyline.h"
#include "VyCommandUtils.h"
#include "VyPolylineType.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandRectang", text, comment));
}

// Qt uses these texts as the disambiguation when it looks up a translation, so equal words in
// different prompts can be translated separately.
const char* const kStartGroup = "[GROUPSTART] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kOppositeGroup = "[GROUPOPP] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kAreaGroup = "[GROUPAREA] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kRotationGroup = "[GROUPROT] Command Option: Upper- and Lowercase letters are relevant.";

// A pass of a stage that asks again.
const int kAskAgain = 1;

// Whether the outline is wider than the point tolerance everywhere on average: its area
// against its length. Coinciding corners or a side of no length leave a line or a point.
bool enclosesArea(const OdDbPolyline* polyline)
{
  // Fewer than three vertices cannot enclose anything, and a query that fails below is treated as
  // no area too.
  if (polyline->numVerts() < 3)
    return false;
  double area = 0.0, end = 0.0, length = 0.0;
  if (polyline->getArea(area) != eOk || polyline->getEndParam(end) != eOk ||
      polyline->getDistAtParam(end, length) != eOk)
    return false;
  // Area divided by length is a measure of width. A 10 by 2 rectangle has area 20 and length 24,
  // about 0.83, and a long thin one of width w comes close to w/2. Comparing by multiplication
  // avoids dividing by a zero length. The fabs accepts both directions of travel.
  return std::fabs(area) > OdGeContext::gTol.equalPoint() * length;
}

bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}
} // namespace

// What the stages share during one Execute call. The data pointer leads to the document's stored
// settings, so what a stage writes there outlives the run, while the other members last only as
// long as the call.
struct CVyCommandRectang::Run
{
  CVyCommandContext* context = nullptr;
  CVyUserIO* io = nullptr;
  CVyDocument* document = nullptr;
  CVyDatabasePtr database;
  RECTANG_COMMAND_DATA* data = nullptr;
  OdGeVector3d normal;
  // The answer of the latest prompt that settled the corner. Execute returns it once the stages
  // have ended normally.
  int lastResult = kVyNormal;

  // Called again after the picks of the first stage, so the normal is that of the working plane as
  // it stands after the pick. MakePolyline brings it to length 1.
  void ReadNormal()
  {
    OdGePoint3d origin;
    OdGeVector3d x, y;
    io->GetWorkingPlane().getCoordSystem(origin, x, y);
    normal = x.crossProduct(y);
  }
};

OdString CVyCommandRectang::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandRectang", "RECTANGLE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Gives the bulge for rounding the corner between two directions. A bulge is the tangent of a
// quarter of the arc's angle, so a quarter circle has tan(22.5 degrees) = 0.41421. With the normal
// along Z, going from X to Y has its cross product along the normal and gives the negative value,
// and from Y to X gives the positive one. Without user input the world Z axis stands in for the
// normal.
double CVyCommandRectang::getBulge(CVyCommandContext* context, OdGeVector3d first, OdGeVector3d second)
{
  const double quarter = 0.4142135623730951;
  CVyUserIO* io = GetVyUserIO(context);
  const OdGeVector3d normal = io ? io->GetWorkingPlane().normal() : OdGeVector3d::kZAxis;
  return first.crossProduct(second).isCodirectionalTo(normal, OdGeContext::gTol) ? -quarter : quarter;
}

RECTANG_COMMAND_DATA& CVyCommandRectang::Settings(CVyDocument* document)
{
  // Keyed by the document's lifetime: a new document may reuse a closed one's address.
  return m_settings[document->GetSerial()];
}

int CVyCommandRectang::Execute(CVyCommandContext* context)
{
  Run run;
  run.io = GetVyUserIO(context);
  if (!run.io)
    return kVyError;
  run.context = context;
  run.document = context->getDocument();
  run.database = GetActiveVyDatabase(context);
  if (!run.database)
    return kVyError;
  run.data = &Settings(run.document);
  run.ReadNormal();

  // Ortho would hold the opposite corner to a horizontal or vertical line from the first, which
  // leaves no rectangle. It is switched off only if it was on. From here down to the restore the
  // function has no return, so a new early exit would have to restore the mode as well.
  const bool orthoWasOn = run.database->getORTHOMODE();
  if (orthoWasOn)
    run.database->setORTHOMODE(false);
  PrintSettings(run);
  // The mode lives in the stored settings, so without this reset a run would begin in the mode of
  // the previous one. The first stage changes it if another mode is chosen.
  run.data->mode = RECTANG_COMMAND_DATA::kCorner;

  int result = FirstStage(run);
  while (result == kVyNormal)
  {
    result = CornerStage(run);
    if (result == kVyNormal)
      result = MakePolyline(run);
    // Only MakePolyline sends kAskAgain to this loop. Success, cancel and errors leave it, so the
    // value must stay different from the kVy codes the stages return.
    if (result != kAskAgain)
      break;
    result = kVyNormal; // no rectangle from these corners: the corner is asked again
  }
  if (orthoWasOn)
    run.database->setORTHOMODE(true);
  return result == kVyNormal ? run.lastResult : result;
}

// Lists only the settings that are not zero. When they are all zero the text stays empty.
void CVyCommandRectang::PrintSettings(Run& run)
{
  const RECTANG_COMMAND_DATA& d = *run.data;
  auto distance = [&](double v) { return run.io->DistanceToString(v).toQString(); };
  QString text;
  if (d.firstChamfer != 0.0 || d.secondChamfer != 0.0 || d.elevation != 0.0 || d.filletRadius != 0.0 ||
      d.thickness != 0.0 || d.lineWidth != 0.0 || d.rotation != 0.0)
    text += tr("Active Rectangle modes: ").toQString();
  if (d.firstChamfer != 0.0 || d.secondChamfer != 0.0)
    text += tr("Chamfer=%1 x %2 ").toQString().arg(distance(d.firstChamfer), distance(d.secondChamfer));
  if (d.elevation != 0.0)
    text += tr("Elevation=%1 ").toQString().arg(distance(d.elevation));
  if (d.filletRadius != 0.0)
    text += tr("Fillet=%1 ").toQString().arg(distance(d.filletRadius));
  if (d.thickness != 0.0)
    text += tr("Thickness=%1 ").toQString().arg(distance(d.thickness));
  if (d.lineWidth != 0.0)
    text += tr("Width=%1 ").toQString().arg(distance(d.lineWidth));
  if (d.rotation != 0.0)
    text += tr("Rotation=%1 ").toQString().arg(run.io->AngleToString(d.rotation).toQString());
  run.io->PrintMessage(CVyString(text));
}

int CVyCommandRectang::FirstStage(Run& run)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_3Corner"), tr("3Corner", kStartGroup));
  keywords.push_back(CVyString(L"_3Point center"), tr("3Point center", kStartGroup));
  keywords.push_back(CVyString(L"_CEnter"), tr("CEnter", kStartGroup));
  keywords.push_back(CVyString(L"_COrner"), tr("COrner", kStartGroup));
  keywords.push_back(CVyString(L"_Chamfer"), tr("Chamfer", kStartGroup));
  keywords.push_back(CVyString(L"_Elevation"), tr("Elevation", kStartGroup));
  keywords.push_back(CVyString(L"_Fillet"), tr("Fillet", kStartGroup));
  keywords.push_back(CVyString(L"_Parallelogram"), tr("Parallelogram", kStartGroup));
  keywords.push_back(CVyString(L"_Thickness"), tr("Thickness", kStartGroup));
  keywords.push_back(CVyString(L"_Width"), tr("line Width", kStartGroup));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0x200, keywords);
    // The pick goes straight into the stored settings, where the later stages read it as the first
    // corner.
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify start corner")), nullptr, nullptr, d.firstPoint);
    run.ReadNormal();
    if (result == kVyNormal || result == kVyCancel)
      return result;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.isEmpty())
      continue;
    // The four mode keywords hand over to ModePoints, and its result ends this stage. COrner has
    // no branch of its own: SettingOption does not know it, so the loop simply asks for the start
    // corner again in the mode already set.
    if (is(keyword, L"_3CORNER"))
      return ModePoints(run, RECTANG_COMMAND_DATA::kThreeCorners);
    if (is(keyword, L"_3POINT"))
      return ModePoints(run, RECTANG_COMMAND_DATA::kThreePointCenter);
    if (is(keyword, L"_CENTER"))
      return ModePoints(run, RECTANG_COMMAND_DATA::kCenter);
    if (is(keyword, L"_PARALLELOGRAM"))
      return ModePoints(run, RECTANG_COMMAND_DATA::kParallelogram);
    bool handled = false;
    // Only a cancel leaves here. After a setting the start corner is asked again, so several
    // settings can be changed one after another.
    if (SettingOption(run, keyword, handled) == kVyCancel)
      return kVyCancel;
  }
}

int CVyCommandRectang::SettingOption(Run& run, const CVyString& keyword, bool& handled)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  handled = true;
  // The default is taken by value because callers pass the same field as default and as target:
  // the copy stays steady while the answer is written into the field.
  auto ask = [&](const char* text, double def, double& value) {
    io->SetInputFlags(0);
    return io->GetDistance(io->FormatDistancePrompt(tr(text), &def), &def, nullptr, value);
  };
  if (is(keyword, L"_CHAMFER"))
  {
    // The answer is stored right away, so cancelling at the second length keeps the new first one
    // and leaves the fillet radius as it was.
    if (ask("Specify first chamfer length", d.firstChamfer, d.firstChamfer) == kVyCancel)
      return kVyCancel;
    // A second length of 0 counts as not set and the first is proposed: first 2 and second 0
    // propose 2, whereas first 2 and second 3 propose 3.
    const double second = d.secondChamfer == 0.0 ? d.firstChamfer : d.secondChamfer;
    if (ask("Specify second chamfer length", second, d.secondChamfer) == kVyCancel)
      return kVyCancel;
    // Chamfer and fillet exclude each other. Completing one clears the other, here and in the
    // Fillet branch.
    d.filletRadius = 0.0;
  }
  else if (is(keyword, L"_ELEVATION"))
    return ask("Specify elevation", d.elevation, d.elevation);
  else if (is(keyword, L"_FILLET"))
  {
    if (ask("Specify fillet radius", d.filletRadius, d.filletRadius) == kVyCancel)
      return kVyCancel;
    d.firstChamfer = d.secondChamfer = 0.0;
  }
  else if (is(keyword, L"_THICKNESS"))
    return ask("Specify thickness", d.thickness, d.thickness);
  else if (is(keyword, L"_WIDTH"))
  {
    for (;;)
    {
      // The answer goes into a local first, so a negative width never reaches the settings. For -1
      // the message is printed and the width is asked again, while 0 is accepted.
      double width = d.lineWidth;
      const double def = d.lineWidth;
      io->SetInputFlags(0);
      const int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify line width"), &def), &def, nullptr, width);
      if (result == kVyCancel)
        return kVyCancel;
      if (result == kVyNormal && width < 0.0)
      {
        io->PrintMessage(tr("Value must be positive."));
        continue;
      }
      if (result == kVyNormal)
        d.lineWidth = width;
      break;
    }
  }
  else
    handled = false;
  return kVyNormal;
}

// Asks for the points a mode needs before its last corner: one for kCenter, two for the other
// modes handled here. The final point is left to CornerStage.
int CVyCommandRectang::ModePoints(Run& run, int mode)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  d.mode = mode;
  const bool centred = mode == RECTANG_COMMAND_DATA::kCenter || mode == RECTANG_COMMAND_DATA::kThreePointCenter;
  // A reference, so the first answer lands in the centre or in the first corner depending on the
  // mode. CornerStage copies the centre into firstPoint later.
  OdGePoint3d& first = centred ? d.centerPoint : d.firstPoint;
  // An answer without a point asks again rather than taking a point of an earlier run.
  auto ask = [&](const CVyString& text, const OdGePoint3d* base, OdGePoint3d& point) {
    for (;;)
    {
      io->SetInputFlags(0x200);
      const int result = io->GetPoint(io->FormatPrompt(text), nullptr, base, point);
      if (result == kVyNormal || result == kVyCancel)
        return result;
    }
  };
  const int result = ask(centred ? tr("Specify center point") : tr("Specify first corner"), nullptr, first);
  run.ReadNormal();
  if (result == kVyCancel)
    return kVyCancel;
  if (mode == RECTANG_COMMAND_DATA::kCenter)
    return kVyNormal;
  const CVyString second = mode == RECTANG_COMMAND_DATA::kThreePointCenter ? tr("Specify mid-point of side")
                                                                            : tr("Specify second corner");
  // The meaning of secondPoint depends on the mode: the middle of a side for kThreePointCenter,
  // otherwise the second corner. The first point is the base of this prompt.
  return ask(second, &first, d.secondPoint);
}

// Finds the last point of the outline, by a pick or, in corner mode, from an area or typed
// dimensions. It returns kVyNormal with thirdPoint ready for MakePolyline, and loops on answers
// that settle nothing.
int CVyCommandRectang::CornerStage(Run& run)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  for (;;)
  {
    CVyString text;
    switch (d.mode)
    {
    case RECTANG_COMMAND_DATA::kCorner:
    {
      CVyKeywordArray keywords;
      keywords.push_back(CVyString(L"_Area"), tr("Area", kOppositeGroup));
      keywords.push_back(CVyString(L"_Dimensions"), tr("Dimensions", kOppositeGroup));
      keywords.push_back(CVyString(L"_Rotation"), tr("Rotation", kOppositeGroup));
      io->SetInputFlagsAndKeywords(0, keywords);
      text = tr("Specify opposite corner");
      break;
    }
    case RECTANG_COMMAND_DATA::kCenter: text = tr("Specify corner"); break;
    case RECTANG_COMMAND_DATA::kThreePointCenter: text = tr("Specify corner point"); break;
    default: text = tr("Specify third corner"); break;
    }
    const CVyString prompt = io->FormatPrompt(text);
    // In the centred modes the centre doubles as first point, because the tracker, the corner
    // plane and the base point below all take firstPoint.
    if (d.mode == RECTANG_COMMAND_DATA::kCenter || d.mode == RECTANG_COMMAND_DATA::kThreePointCenter)
      d.firstPoint = d.centerPoint;

    // Built anew on each pass from the current settings, so a rotation changed through the
    // Rotation option shows in the next preview.
    CVyElasticRectangExtendedTracker tracker(nullptr, run.document, d.firstPoint, d.secondPoint, d.thirdPoint,
                                             d.centerPoint, d.firstChamfer, d.secondChamfer, d.elevation,
                                             d.filletRadius, d.thickness, d.lineWidth, d.rotation, d.mode);
    OdGePoint3d origin;
    OdGeVector3d x, y;
    io->GetWorkingPlane().getCoordSystem(origin, x, y);
    // Has the directions of the working plane but passes through the first point, and so lies at
    // that point's height.
    const OdGePlane cornerPlane(d.firstPoint, x, y);
    // In these two modes the last corner is given relative to one fixed point, which becomes the
    // base. The modes with a second point pass no base.
    const bool fromFirst = d.mode == RECTANG_COMMAND_DATA::kCorner || d.mode == RECTANG_COMMAND_DATA::kCenter;
    const int result = io->GetPoint(prompt, nullptr, fromFirst ? &d.firstPoint : nullptr, d.thirdPoint, &tracker,
                                    CVyString(), fromFirst ? 1 : 0, nullptr, &cornerPlane);
    if (result == kVyNormal)
    {
      // Said only when the elevation setting is practically zero and the heights differ, for
      // example a first corner at z 0 and an opposite one at z 5.
      if (d.mode == RECTANG_COMMAND_DATA::kCorner && std::fabs(d.elevation) <= OdGeContext::gTol.equalPoint() &&
          d.thirdPoint.z != d.firstPoint.z)
        io->PrintMessage(tr("Rectangle is created on plane with elevation of first corner."));
      run.lastResult = kVyNormal;
      return kVyNormal;
    }
    if (result == kVyCancel)
      return kVyCancel;
    // Area, Dimensions and Rotation exist only in corner mode; in the other modes an answer
    // without a point asks again.
    if (result != kVyKeyword || d.mode != RECTANG_COMMAND_DATA::kCorner)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    // Starts as kAskAgain, so an empty or unknown keyword repeats the prompt. Area and Dimensions
    // can end the stage with a computed corner, while Rotation either asks again or cancels.
    int option = kAskAgain;
    if (is(keyword, L"_AREA"))
      option = AskArea(run);
    else if (is(keyword, L"_DIMENSIONS"))
      option = AskDimensions(run);
    else if (is(keyword, L"_ROTATION"))
      option = AskRotation(run);
    if (option != kAskAgain)
      return option;
  }
}

// Takes the area and one side, works out the other side and from both the opposite corner, so no
// pick is needed. A cancel at one of the prompts ends the command.
int CVyCommandRectang::AskArea(Run& run)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  io->SetInputFlags(6);
  const double area = d.area;
  int result = io->GetReal(io->FormatRealPrompt(tr("Specify total area"), &area), &area, d.area);
  if (result == kVyCancel)
    return kVyCancel;

  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Horizontal"), tr("Horizontal", kAreaGroup));
  keywords.push_back(CVyString(L"_Vertical"), tr("Vertical", kAreaGroup));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString known;
  result = io->GetKeyword(io->FormatOptionsPrompt(tr("Horizontal", kAreaGroup), tr("Specify known dimension")),
                          CVyString(L"_Horizontal"), known);
  if (result == kVyCancel)
    return kVyCancel;
  run.lastResult = result;
  if (result != kVyNormal)
    return kVyNormal;
  const bool horizontal = is(known, L"_HORIZONTAL");
  if (!horizontal && !is(known, L"_VERTICAL"))
    return kVyNormal;
  // Which field is asked and which is computed depends on the keyword. With area 20 and Horizontal
  // 5, the vertical dimension becomes 4.
  double& side = horizontal ? d.horizontalDimension : d.verticalDimension;
  double& other = horizontal ? d.verticalDimension : d.horizontalDimension;
  // A known side of 0 leaves no finite other side: it is asked again.
  for (;;)
  {
    io->SetInputFlags(0);
    const double def = side;
    // The answer is held apart from the stored side until the other side is known. A refused 0
    // therefore leaves the old pair intact, and the two dimensions are replaced together.
    double given = side;
    result = io->GetDistance(io->FormatDistancePrompt(horizontal ? tr("Specify horizontal dimension")
                                                                 : tr("Specify vertical dimension"),
                                                      &def),
                             &def, nullptr, given);
    if (result == kVyCancel)
      return kVyCancel;
    double computed = 0.0;
    if (!CVyRectangleCreator::OtherSideFromArea(d.area, given, computed))
    {
      io->PrintMessage(tr("Value must be nonzero."));
      continue;
    }
    side = given;
    other = computed;
    break;
  }
  run.lastResult = result;
  d.thirdPoint = CVyRectangleCreator::CornerFromDimensions(d.firstPoint, d.horizontalDimension, d.verticalDimension,
                                                           d.rotation, io->GetWorkingPlane());
  return kVyNormal;
}

// Asks for both sides in turn and computes the opposite corner. Each answer goes straight into the
// settings, so a cancel at the vertical prompt keeps the new horizontal value.
int CVyCommandRectang::AskDimensions(Run& run)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  for (double* value : {&d.horizontalDimension, &d.verticalDimension})
  {
    io->SetInputFlags(0);
    // A copy serves as default because the call writes its answer through the same pointer.
    const double def = *value;
    const CVyString text =
        value == &d.horizontalDimension ? tr("Specify horizontal dimension") : tr("Specify vertical dimension");
    const int result = io->GetDistance(io->FormatDistancePrompt(text, &def), &def, nullptr, *value);
    if (result == kVyCancel)
      return kVyCancel;
    run.lastResult = result;
  }
  d.thirdPoint = CVyRectangleCreator::CornerFromDimensions(d.firstPoint, d.horizontalDimension, d.verticalDimension,
                                                           d.rotation, io->GetWorkingPlane());
  return kVyNormal;
}

int CVyCommandRectang::AskRotation(Run& run)
{
  CVyUserIO* io = run.io;
  RECTANG_COMMAND_DATA& d = *run.data;
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Pick points"), tr("Pick points", kRotationGroup));
  const OdGePlane plane = io->GetWorkingPlane();
  d.thirdPoint = CVyRectangleCreator::CornerFromDimensions(d.firstPoint, d.horizontalDimension, d.verticalDimension,
                                                           d.rotation, plane);
  CVyElasticRectangRotationTracker tracker(nullptr, run.document, d.firstPoint, d.thirdPoint, d.firstChamfer,
                                           d.secondChamfer, d.elevation, d.filletRadius, d.thickness, d.lineWidth,
                                           d.rotation, run.database->getANGDIR() != 0, run.database->getANGBASE());
  io->SetInputFlagsAndKeywords(0, keywords);
  const double def = d.rotation;
  // Begins at the stored rotation, so an answer that writes no angle leaves the setting unchanged
  // when it is assigned below.
  double angle = d.rotation;
  const int result =
      io->GetAngle(io->FormatAnglePrompt(tr("Specify rotation"), &def, 0), &def, &d.firstPoint, angle, &tracker);
  if (result == kVyCancel)
    return kVyCancel;
  d.rotation = angle;
  if (result == kVyKeyword && is(io->GetInputKeyword(), L"_PICK"))
  {
    // With Pick points the rotation is taken from the two points as measured in the working plane,
    // and replaces the value assigned just before.
    OdGePoint3d a, b;
    io->SetInputFlags(0);
    if (io->GetPoint(io->FormatPrompt(tr("Specify first point")), nullptr, nullptr, a) == kVyCancel)
      return kVyCancel;
    io->SetInputFlags(0);
    if (io->GetPoint(io->FormatPrompt(tr("Specify second point")), nullptr, &a, b) == kVyCancel)
      return kVyCancel;
    CVyRectangleCreator::RotationFromPoints(a, b, plane, d.rotation);
  }
  // The rotation alone gives no corner, so CornerStage prompts again and its new tracker uses the
  // new angle.
  return kAskAgain;
}

// Builds the outline and adds it to the drawing only after it has proved usable. On kAskAgain
// nothing has been added, and Execute goes back to the corner prompt.
int CVyCommandRectang::MakePolyline(Run& run)
{
  RECTANG_COMMAND_DATA& d = *run.data;
  // These are messages only; the function carries on and builds the outline.
  if (d.mode == RECTANG_COMMAND_DATA::kParallelogram)
  {
    if (d.filletRadius != 0.0)
      run.io->PrintMessage(tr("Parallelogram with Fillet cannot be created."));
    else if (d.firstChamfer != 0.0 || d.secondChamfer != 0.0)
      run.io->PrintMessage(tr("Parallelogram with Chamfer cannot be created."));
  }
  // Corners that coincide or a side of no length give no rectangle; nor do corners beyond the
  // numbers a drawing holds. The corner is asked again.
  const CVyString cannot = tr("The rectangle cannot be created from these points.");
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  // Tells two failures apart. TryToDraw returning false has been given the message to use, whereas
  // a build that ran through but produced no usable outline leaves this false and is reported
  // further down.
  bool made = false;
  if (!VyCommandUtils::TryToDraw(run.io, cannot, [&] {
        polyline->setDatabaseDefaults(run.database.get(), true);
        polyline->setNormal(run.normal.normal(OdGeContext::gTol));
        polyline->setThickness(d.thickness);
        polyline->setConstantWidth(d.lineWidth);
        // The area is tested only after MakeRectangle has succeeded, since before that the
        // polyline has no outline to measure.
        made = CVyRectangleCreator::MakeRectangle(run.document, d, polyline) && enclosesArea(polyline.get());
      }))
    return kAskAgain;
  if (!made)
  {
    run.io->PrintMessage(cannot);
    return kAskAgain;
  }
  if (VyPolylineType::MakesOldPolylines(run.database.get()))
  {
    // The lightweight polyline serves here only as the source of the conversion. The old-style one
    // is what goes into the drawing, and it gets the line width as its default widths.
    OdSmartPtr<OdDb2dPolyline> old;
    VyCurvesHelper::ConvertPolylineTo2dPolyline(polyline.get(), old, false);
    old->setDefaultStartWidth(d.lineWidth);
    old->setDefaultEndWidth(d.lineWidth);
    GetActiveBlockTableRecord(run.context)->appendOdDbEntity(old.get());
  }
  else
  {
    GetActiveBlockTableRecord(run.context)->appendOdDbEntity(polyline.get());
    polyline->setDatabaseDefaults(run.database.get(), true);
  }
  // For the lightweight polyline this comes after the defaults have been applied a second time, so
  // the chosen thickness has the last word.
  polyline->setThickness(d.thickness);
  return kVyNormal;
}
