// The editing operations of -EDITRICHLINE, one pass each.
#include "VyCommandMLedit.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyUserIO.h"
#include "OdDbDatabase.h"
#include "VyMlineCalc.h"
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

int CVyCommandMLedit::NotAvailable()
{
  m_userIO->PrintMessage(tr("This option is not available yet."));
  return kVyNone;
}

int CVyCommandMLedit::DoCross(Mode)
{
  return NotAvailable();
}

int CVyCommandMLedit::DoTee(Mode)
{
  return NotAvailable();
}

int CVyCommandMLedit::DoCornerJoint()
{
  return NotAvailable();
}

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
  for (int i = 0; i < mline->numVertices(); ++i)
    if (found.m_point.isEqualTo(mline->vertexAt(i)))
      return kVyNormal;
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
  if (!(n > 3 || (n > 2 && !mline->closedMline())))
    return kVyNormal;
  CVyPointOnMline found;
  if (!VyMlineVect::FindPointOnMLine(mline, pick, found))
    return kVyNormal;
  StartPass();
  mline->upgradeOpen();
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
  first.m_mline->upgradeOpen();
  const bool forward = VyMlineCalc::CalcMinDistAlongMline(first, second, nullptr);
  if (single)
  {
    VyMlineEdit::CutMLineInDirection(first, second, forward, false, true);
    return kVyNormal;
  }
  for (int i = 0; i < CVyMlineExt(first.m_mline).GetElementCount(); ++i)
    VyMlineEdit::CutMLineInDirection(VyMlineCalc::CalculateCutPointAtElement(first, i),
                                     VyMlineCalc::CalculateCutPointAtElement(second, i), forward, false, true);
  return kVyNormal;
}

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

int CVyCommandMLedit::DoSimplify()
{
  for (;;)
  {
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
  m_userIO->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d to;
  result = m_userIO->GetPoint(CVyString(QLatin1String("Specify new position: ")), nullptr, to);
  if (result == kVyNormal)
    mline->moveVertexAt(found.GetClosestVertex(), to);
  return result;
}
