/*
 * Edits the fit data of a spline in a keyword loop of its own, OnFit, which returns to the main
 * option loop on exit. OnFit opens an undo step, lets FitSpline prepare the spline, and then
 * passes the spline's id to the handler of each keyword. Add and Delete turn the answered point
 * into a fit point index and fall back on the tracker's current one when no point was given. Kink
 * and Tangent read the fit data, change it and write it back, while a cancelled prompt leaves the
 * data as it was.
 */
#include "VyCommandSplineEdit.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdError.h"
#include "VyResultCodes.h"
#include "VySplineEditTrackers.h"
#include "VySplineTangentTracker.h"

#include <QCoreApplication>

#include <vector>

namespace
{
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSplineEdit", text, comment));
}

OdDbSplinePtr openSpline(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbSpline::cast(id.openObject(mode));
}

CVyKeywordArray fitOptions(bool closed)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Add", tr("Add", kOption));
  keywords.push_back(L"_Delete", tr("Delete", kOption));
  keywords.push_back(L"_Kink", tr("Kink", kOption));
  keywords.push_back(L"_Move", tr("Move", kOption));
  keywords.push_back(L"_Purge", tr("Purge", kOption));
  keywords.push_back(L"_Tangent", tr("Tangent", kOption));
  // OnFit compares with this global spelling without regard to case, so the two have to stay
  // alike. The displayed text is independent of it.
  keywords.push_back(L"_toLerence", tr("toLerance", kOption));
  if (!closed)
    keywords.push_back(L"_Close", tr("Close", "[GROUP DOPEDIT] Command Option: Upper- and Lowercase letters are relevant."));
  keywords.sortit(CVyString());
  // Added after the sort so that it stands last.
  keywords.push_back(L"_eXit", tr("eXit", kOption));
  return keywords;
}

// The fit point that a point given on the drawing stands for; -1 when none.
int fitPointAt(OdDbObjectId id, const OdGePoint3d& point)
{
  OdDbSplinePtr spline = openSpline(id);
  return spline ? CVySplineHelper::fitPointAtPoint(spline.get(), point) : -1;
}
} // namespace

int CVyCommandSplineEdit::OnFit(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  StartUndoRecord();
  if (OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite))
    FitSpline(spline.get());
  CVySplineEditFitpointTracker fitTracker(id);
  CVySplineEditVertexTracker vertexTracker(id);
  // The list holds bare pointers, so both trackers are declared before it and live as long as the
  // loop. The vertex tracker joins only after Purge.
  std::vector<CVyTracker*> trackers{&fitTracker};
  for (;;)
  {
    OdDbSplinePtr spline = openSpline(id);
    const CVyKeywordArray keywords = fitOptions(spline && spline->isClosed());
    spline.release();
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString keyword;
    const int result =
      io->GetKeyword(io->FormatPrompt(tr("Specify fit data option")), CVyString(), keyword, &trackers);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNone || keyword.isEmpty() || keyword.equalNoCase(L"_EXIT"))
      return kVyNormal;
    // Cancel inside Add, Move, Tangent or toLerence is passed on and ends the whole command. The
    // results of Delete and Kink are not taken over, so a cancel there only leads back to the fit
    // options.
    int handled = kVyNormal;
    if (keyword.equalNoCase(L"_ADD"))
      handled = OnFitAddVertex(context, id);
    else if (keyword.equalNoCase(L"_CLOSE"))
      OnClose(id);
    else if (keyword.equalNoCase(L"_OPEN"))
      OnOpen(id);
    else if (keyword.equalNoCase(L"_DELETE"))
      OnFitDeleteVertex(context, id);
    else if (keyword.equalNoCase(L"_KINK"))
      OnFitKink(context, id);
    else if (keyword.equalNoCase(L"_MOVE"))
      handled = OnEditMove(context, id);
    else if (keyword.equalNoCase(L"_PURGE"))
    {
      // From here on the spline is defined by its control vertices, so the next prompt shows their
      // tracker too.
      if (OdDbSplinePtr target = openSpline(id, OdDb::kForWrite))
        target->setType(OdDbSpline::kControlPoints);
      trackers.push_back(&vertexTracker);
    }
    else if (keyword.equalNoCase(L"_TANGENT"))
      handled = OnSetFitTangents(context, id);
    else if (keyword.equalNoCase(L"_TOLERENCE"))
      handled = onSetFitTolerance(context, id);
    if (handled == kVyCancel)
      return kVyCancel;
  }
}

int CVyCommandSplineEdit::OnFitAddVertex(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySplineEditFitpointTracker fitTracker(id);
  fitTracker.selectFitpointRuntime(true);
  std::vector<CVyTracker*> trackers{&fitTracker};
  io->SetInputFlags(0);
  OdGePoint3d point;
  int result = io->GetPoint(io->FormatPrompt(tr("Specify existing fit point on spline")), nullptr, nullptr, point,
                            nullptr, CVyString(), 0, &trackers);
  // The fit point comes from the point answered, typed or picked, by the tracker's rule.
  int index = result == kVyNormal ? fitPointAt(id, point) : fitTracker.currentFitpoint();
  // A point that hits no fit point ends the option with kVyNormal, and the fit options are offered
  // again. A failed prompt hands its own result on.
  if (result != kVyNormal || index < 0)
  {
    if (index < 0)
      io->PrintMessage(tr("Not a fit point"));
    return result;
  }
  CVySplineFitAddpointTracker addTracker(id);
  trackers.push_back(&addTracker);
  // The existing fit point is settled now. From here the loop sets the current index itself, and
  // the cursor must not change it.
  fitTracker.selectFitpointRuntime(false);
  for (;;)
  {
    addTracker.setAnchor(index);
    fitTracker.setCurrentFitIndex(index);
    OdGePoint3d base;
    // The prompt starts from the fit point that the new one will follow, read afresh because the
    // last round may have moved the index on.
    if (OdDbSplinePtr spline = openSpline(id))
      spline->getFitPointAt(index, base);
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify new fit point to add")), nullptr, &base, point, nullptr,
                          CVyString(), 0, &trackers);
    if (result != kVyNormal)
      return result;
    OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
    // The point goes in behind the current one, which then moves on to it. With index 1 of three
    // points the new one gets index 2, the old third becomes 3, and the next is inserted at 3. A
    // failed insertion keeps the index and asks again.
    if (spline && spline->insertFitPointAt(index + 1, point) == eOk)
      ++index;
  }
}

int CVyCommandSplineEdit::OnFitDeleteVertex(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySplineEditFitpointTracker fitTracker(id);
  fitTracker.selectFitpointRuntime(true);
  std::vector<CVyTracker*> trackers{&fitTracker};
  for (;;)
  {
    OdDbSplinePtr spline = openSpline(id);
    // At least two fit points have to remain, so a deletion needs three or more. With 3 points one
    // can go; the next round finds 2 and stops with the message.
    if (!spline || spline->numFitPoints() < 3)
    {
      io->PrintMessage(tr("Cannot delete beyond this."));
      return kVyNormal;
    }
    // Closed before the prompt, so that modifySpline does not meet this read access.
    spline.release();
    io->SetInputFlags(0);
    OdGePoint3d point;
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify Fitpoint to delete")), nullptr, nullptr, point,
                                    nullptr, CVyString(), 0, &trackers);
    const int index = result == kVyNormal ? fitPointAt(id, point) : fitTracker.currentFitpoint();
    // A miss with a normal result only prints the message and asks again. When the prompt gave no
    // point, the next test leaves before anything is deleted, even if the tracker has a current
    // fit point.
    if (index < 0)
      io->PrintMessage(tr("Not a fit point"));
    if (result != kVyNormal)
      return result;
    if (index >= 0 && !modifySpline(id, OdGePoint3d::kOrigin, index, false))
    {
      io->PrintMessage(tr("Cannot delete beyond this."));
      return kVyNormal;
    }
  }
}

// A kink is the point on the curve added as a fit point where it was given. A knot inserted
// into a fit spline would be lost at its next refit, so none is.
int CVyCommandSplineEdit::OnFitKink(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySplineEditKinkTracker kinkTracker(id);
  CVySplineEditFitpointTracker fitTracker(id);
  std::vector<CVyTracker*> trackers{&kinkTracker, &fitTracker};
  for (;;)
  {
    io->SetInputFlags(0);
    OdGePoint3d point;
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify a point on the spline")), nullptr, nullptr, point,
                                    nullptr, CVyString(), 0, &trackers);
    if (result != kVyNormal)
      return result;
    OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
    OdGePoint3d marker;
    // The number of fit points is the position behind the last one, so the index starts out as an
    // insertion at the end.
    int index = spline ? spline->numFitPoints() : 0;
    if (!spline || !CVySplineHelper::kinkAtPoint(spline.get(), point, marker, index))
      continue;
    OdGePoint3dArray fit;
    int degree;
    double tolerance;
    bool tangents;
    OdGeVector3d start, end;
    OdGe::OdGeKnotParameterization knots;
    if (spline->getFitData(fit, degree, tolerance, tangents, start, end, knots) != eOk)
      continue;
    // Limited to the size so that the iterator cannot pass the end: index 7 with 5 points inserts
    // at 5, behind the last.
    fit.insert(fit.begin() + std::min<int>(index, int(fit.size())), marker);
    try
    {
      // Writes the whole fit data back with the tolerance, end tangents and knot parameterization
      // just read; the degree is always set to 3.
      spline->setFitData(fit, 3, tolerance, start, end, knots);
    }
    catch (const OdError&)
    {
      // A point on a fit point adds nothing.
    }
  }
}

int CVyCommandSplineEdit::OnSetFitTangents(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  OdDbDatabasePtr database(Database());
  OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
  OdGePoint3dArray fit;
  int degree;
  double tolerance;
  bool tangents;
  OdGeVector3d start, end;
  // Without fit data there is no tangent to set, and kVyNormal leads back to the fit options.
  if (!spline || spline->getFitData(fit, degree, tolerance, tangents, start, end) != eOk || fit.empty())
    return kVyNormal;
  CVySplineTangentTracker tracker(nullptr, database, fit, tolerance, spline->isClosed(), true);
  const OdGePoint3d first = fit.front(), last = fit.back();
  io->SetInputFlags(0);
  OdGePoint3d point;
  int result = io->GetPoint(io->FormatPrompt(tr("Specify start tangency")), nullptr, &first, point, &tracker);
  // A cancel at either prompt leaves before setFitTangents, so a start tangent already answered is
  // dropped as well.
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyNormal)
    start = first - point;
  else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
  {
    // An empty answer replaces the tangent with the zero vector. An error keeps the one read from
    // the spline.
    start = OdGeVector3d();
    tracker.clearTangents();
  }
  tracker.setTangentTracking(false);
  io->SetInputFlags(0);
  result = io->GetPoint(io->FormatPrompt(tr("Specify end tangency")), nullptr, &last, point, &tracker);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyNormal)
    end = point - last;
  else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
    end = OdGeVector3d();
  // Written in one call after both prompts, so the spline never holds a new start tangent with an
  // unanswered end.
  spline->setFitTangents(start, end);
  return result;
}

// A negative tolerance would be refused by the spline without a word: the input refuses it.
int CVyCommandSplineEdit::onSetFitTolerance(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
  if (!spline)
    return kVyNormal;
  const double current = spline->fitTolerance();
  // Zero is still accepted: the curve then passes through its fit points, while a larger tolerance
  // lets it run beside them.
  io->SetInputFlags(kVyInputNoNegative);
  double value = current;
  const int result = io->GetReal(io->FormatRealPrompt(tr("Specify fit tolerance"), &current), &current, value);
  // Any other result keeps the old tolerance and is returned, so that a cancel reaches OnFit and
  // ends the command.
  if (result == kVyNormal)
    spline->setFitTol(value);
  return result;
}
