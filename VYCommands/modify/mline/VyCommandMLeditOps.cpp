// The editing operations of -EDITRICHLINE, one pass each.
#include "VyCommandMLedit.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyUserIO.h"
#include "OdDbDatabase.h"
#include "VyMlineCalc.h"
#include "VyMlineCornerJointCalc.h"
#include "VyMlineCrossFinder.h"
#include "VyMlineEdit.h"
#include "VyMlineExt.h"
#include "VyMlineVect.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandMLedit", text));
}

const int kVertexActionCode = 42;
} // namespace

// The returned result tells only how the prompts ended. kVyNormal with ready still false means
// that the picks were refused or not located; the caller then does nothing and OptionLoop asks
// again.
int CVyCommandMLedit::PickJoint(bool refuseClosedFirst, bool refuseClosedSecond, CVyPointOnMline& first,
                                CVyPointOnMline& second, bool& ready)
{
  ready = false;
  OdDbMlinePtr a, b;
  OdGePoint3d pickA, pickB;
  // "Undo" is offered at the first pick only; at the second it could change the multiline already
  // held in a.
  int result = SelectSingleMLine(a, tr("Specify first RichLine"), pickA, m_undoCount > 0);
  if (result != kVyNormal)
    return result;
  result = SelectSingleMLine(b, tr("Specify second RichLine"), pickB, false);
  if (result != kVyNormal)
    return result;
  if ((refuseClosedFirst && a->closedMline()) || (refuseClosedSecond && b->closedMline()))
  {
    m_userIO->PrintMessage(tr("Invalid operation on a closed RichLine."));
    return kVyNormal;
  }
  if (!VyMlineVect::FindPointOnMLine(a, pickA, first) || !VyMlineVect::FindPointOnMLine(b, pickB, second))
    return kVyNormal;
  if (!ValidatePickPointsForSelfOp(first, second))
    return kVyNormal;
  // The checks are all behind us here, so a refused pair leaves no undo record and is not counted.
  // The record is started before the multilines are opened for write, so that their changes fall
  // into it.
  StartPass();
  a->upgradeOpen();
  b->upgradeOpen();
  ready = true;
  return kVyNormal;
}

int CVyCommandMLedit::DoCross(Mode mode)
{
  CVyPointOnMline first, second;
  bool ready = false;
  const int result = PickJoint(false, false, first, second, ready);
  if (ready)
    CVyMlineCrossFinder::MakeCross(mode, first, second, m_userIO);
  return result;
}

int CVyCommandMLedit::DoTee(Mode mode)
{
  CVyPointOnMline first, second;
  bool ready = false;
  // A closed multiline is refused as the first pick but accepted as the second.
  const int result = PickJoint(true, false, first, second, ready);
  if (ready)
  {
    CVyMlineTeeCalc tee;
    tee.Init(mode, first, second, m_userIO);
    tee.MakeTee();
  }
  return result;
}

int CVyCommandMLedit::DoCornerJoint()
{
  CVyPointOnMline first, second;
  bool ready = false;
  // A corner joint takes neither multiline closed, unlike a cross, which takes both.
  const int result = PickJoint(true, true, first, second, ready);
  if (ready)
  {
    CVyMlineCornerJointCalc corner;
    corner.Init(eCorner, first, second, m_userIO);
    corner.MakeCornerJoint();
  }
  return result;
}

// Without a document, or with a recorder that takes no record, nothing is stored and
// CustomActions() keeps the values of the last recorded action.
void CVyCommandMLedit::RecordVertexAction(const std::vector<CVyCustomActionData>& values)
{
  CVyDocument* document = ACTIVE_DOCUMENT();
  CVyActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder || !recorder->TakesRecord())
    return;
  m_customActions = values;
  recorder->addAction(kVertexActionCode, m_customActions);
}

namespace
{
// The two values that begin each vertex action. The callers append theirs behind them in a fixed
// order: the vertex index, and for an added vertex also its point.
std::vector<CVyCustomActionData> vertexValues(const OdDbMlinePtr& mline)
{
  return {CVyCustomActionData::Handle(OdUInt64(mline->getDbHandle())),
          CVyCustomActionData::Classes({CVyString(mline->isA()->name())})};
}
} // namespace

int CVyCommandMLedit::DoAddVertex()
{
  OdDbMlinePtr mline;
  OdGePoint3d pick;
  const int result = SelectSingleMLine(mline, tr("Specify RichLine"), pick, m_undoCount > 0);
  if (result != kVyNormal)
    return result;
  CVyPointOnMline found;
  if (!VyMlineVect::FindPointOnMLine(mline, pick, found))
    return kVyNormal;
  // A point that coincides with an existing vertex adds nothing, as a second vertex there would
  // make a segment of no length. The pass ends before StartPass and so does not count for "Undo".
  for (int i = 0; i < mline->numVertices(); ++i)
    if (found.m_point.isEqualTo(mline->vertexAt(i)))
      return kVyNormal;
  // The pick may have hit an offset element, but a vertex belongs on the line through the
  // vertices. That line has the element number -2, as in
  // CVyMLineElementCollector::GetMainElementList.
  const CVyPointOnMline cut = VyMlineCalc::CalculateCutPointAtElement(found, -2);
  StartPass();
  mline->upgradeOpen();
  CVyMlineExt(mline).AddVertex(cut);
  std::vector<CVyCustomActionData> values = vertexValues(mline);
  values.emplace_back(cut.GetClosestVertex());
  values.emplace_back(cut.m_point);
  RecordVertexAction(values);
  return kVyNormal;
}

int CVyCommandMLedit::DoDeleteVertex()
{
  OdDbMlinePtr mline;
  OdGePoint3d pick;
  const int result = SelectSingleMLine(mline, tr("Specify RichLine"), pick, m_undoCount > 0);
  if (result != kVyNormal)
    return result;
  const int n = mline->numVertices();
  // An open multiline must keep 2 vertices and a closed one 3. With n = 3 an open one may lose a
  // vertex, but a closed one may not; with n = 4 both may.
  if (!(n > 3 || (n > 2 && !mline->closedMline())))
    return kVyNormal;
  CVyPointOnMline found;
  if (!VyMlineVect::FindPointOnMLine(mline, pick, found))
    return kVyNormal;
  StartPass();
  mline->upgradeOpen();
  // The index is taken before the removal and kept for the recorder, because removing a vertex
  // shifts the numbers of those behind it.
  const int vertex = found.GetClosestVertex();
  CVyMlineExt(mline).RemoveVertex(vertex);
  std::vector<CVyCustomActionData> values = vertexValues(mline);
  values.emplace_back(vertex);
  RecordVertexAction(values);
  return kVyNormal;
}

int CVyCommandMLedit::DoCut(bool single)
{
  CVyPointOnMline first, second;
  const int result = SelectCutPoints(first, second);
  if (result != kVyNormal)
    return result;
  if (!first.m_mline || !second.m_mline)
    return kVyNormal;
  StartPass();
  // Opening the first point's multiline is enough, since SelectMLineAndPoint accepts both picks
  // only on the same one.
  first.m_mline->upgradeOpen();
  // The direction is worked out once, from the picked points and before anything is cut, so that
  // each element is cut the same way along the multiline.
  const bool forward = VyMlineCalc::CalcMinDistAlongMline(first, second, nullptr);
  if (single)
  {
    // SelectCutPoints has already brought both points onto one element, so they can be used as
    // they are.
    VyMlineEdit::CutMLineInDirection(first, second, forward, false, true);
    return kVyNormal;
  }
  // For each element the two picked points are carried over to that element, so the gaps lie
  // opposite each other across the multiline.
  for (int i = 0; i < CVyMlineExt(first.m_mline).GetElementCount(); ++i)
    VyMlineEdit::CutMLineInDirection(VyMlineCalc::CalculateCutPointAtElement(first, i),
                                     VyMlineCalc::CalculateCutPointAtElement(second, i), forward, false, true);
  return kVyNormal;
}

// The counterpart of cutting all elements: the same two picks, carried over to each element in
// turn, bound the stretch to be welded. No direction is passed on here.
int CVyCommandMLedit::DoWeldAll()
{
  CVyPointOnMline first, second;
  const int result = SelectCutPoints(first, second);
  if (result != kVyNormal)
    return result;
  if (!first.m_mline || !second.m_mline)
    return kVyNormal;
  StartPass();
  first.m_mline->upgradeOpen();
  for (int i = 0; i < CVyMlineExt(first.m_mline).GetElementCount(); ++i)
    VyMlineEdit::WeldMLineElement(VyMlineCalc::CalculateCutPointAtElement(first, i),
                                  VyMlineCalc::CalculateCutPointAtElement(second, i));
  return kVyNormal;
}

// Loops by itself and returns only when a pick ends otherwise than normally, which ends OptionLoop
// as well. Each multiline gets its own undo record.
int CVyCommandMLedit::DoSimplify()
{
  for (;;)
  {
    // Declared inside the loop, so the multiline of the last turn is released before the next
    // pick.
    OdDbMlinePtr mline;
    OdGePoint3d pick;
    const int result = SelectSingleMLine(mline, tr("Specify RichLine"), pick, m_undoCount > 0);
    if (result != kVyNormal)
      return result;
    StartPass();
    mline->upgradeOpen();
    CVyMlineExt ext(mline);
    m_userIO->PrintMessage(CVyString(ext.Print()));
    ext.Simplify();
    m_userIO->PrintMessage(CVyString(QLatin1String("After simplification:\n")));
    m_userIO->PrintMessage(CVyString(ext.Print()));
  }
}

// Only prints, so it opens nothing for write, starts no undo record and offers no "Undo".
int CVyCommandMLedit::DoInspect()
{
  for (;;)
  {
    OdDbMlinePtr mline;
    OdGePoint3d pick;
    const int result = SelectSingleMLine(mline, tr("Specify RichLine"), pick, false);
    if (result != kVyNormal)
      return result;
    m_userIO->PrintMessage(CVyString(CVyMlineExt(mline).Print()));
  }
}

int CVyCommandMLedit::DoMoveVertex()
{
  OdDbMlinePtr mline;
  OdGePoint3d pick;
  int result = SelectSingleMLine(mline, tr("Specify vertex to move"), pick, m_undoCount > 0);
  if (result != kVyNormal)
    return result;
  CVyPointOnMline found;
  if (!VyMlineVect::FindPointOnMLine(mline, pick, found))
    return kVyNormal;
  StartPass();
  mline->upgradeOpen();
  // The pick before this may have left "Undo" set as a keyword; it is cleared, since this prompt
  // has no handling for it.
  m_userIO->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d to;
  result = m_userIO->GetPoint(CVyString(QLatin1String("Specify new position: ")), nullptr, to);
  // With any other result the vertex stays where it is, and the result ends OptionLoop.
  if (result == kVyNormal)
    mline->moveVertexAt(found.GetClosestVertex(), to);
  return result;
}
