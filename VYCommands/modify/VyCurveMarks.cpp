/*
 * Picks a curve, asks for an optional block and places points or block references at distances
 * along the curve. PickCurve has to succeed before MarkAt, which measures on the stored curve;
 * AskBlock is optional, and without it the marks are points. The coordinate system and the target
 * block record are read once in the constructor, so the marks of one run share them.
 */
#include "VyCurveMarks.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbPoint.h"
#include "OdDbRay.h"

#include <QCoreApplication>

VyCurveMarks::VyCurveMarks(CVyCommandContext* context, CVyUserIO* io, const char* translationContext)
  : m_io(io), m_context(translationContext), m_db(context->getDocument()->GetDatabase()),
    m_target(GetActiveBlockTableRecord(context))
{
  OdGePoint3d origin;
  context->getDocument()->GetDatabase()->GetUcs(origin, m_xAxis, m_yAxis);
  // The third axis is the cross product of the other two, which keeps the system right-handed.
  m_placement.setCoordSystem(origin, m_xAxis, m_yAxis, m_xAxis.crossProduct(m_yAxis));
}

QString VyCurveMarks::Tr(const char* text) const
{
  return QCoreApplication::translate(m_context, text);
}

QString VyCurveMarks::Option(const char* text) const
{
  return QCoreApplication::translate(m_context, text, "Command Option: Upper- and Lowercase letters are relevant.");
}

// kVyNormal alone does not mean a curve was picked: kVyError and a refused entity return it too,
// so the caller must test Curve() for null.
int VyCurveMarks::PickCurve(CVySelectionSet* set, bool refuseInfinite, bool needsEndParam)
{
  for (;;)
  {
    set->Clear();
    m_io->SetInputFlags(0);
    const int result = m_io->GetEntity(m_io->FormatPrompt(CVyString(Tr("Specify entity"))), set, m_pick, 2, 121);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyError)
      return kVyNormal;
    if (result == kVyKeyword)
    {
      if (m_io->GetInputKeyword().isEmpty())
        m_io->PrintMessage(CVyString(Tr("Invalid point.")));
      continue;
    }
    if (result != kVyNormal)
      continue;
    if (set->IsEmpty())
    {
      m_io->PrintMessage(CVyString(Tr("No entity found.")));
      continue;
    }
    OdDbObjectPtr object = set->FirstId().openObject();
    m_curve = OdDbCurve::cast(object.get());
    if (!m_curve || (refuseInfinite && (object->isKindOf(OdDbXline::desc()) || object->isKindOf(OdDbRay::desc()))))
    {
      // Cleared so that Curve() does not hand out the refused entity. This refusal ends the pick,
      // while a missing end parameter further down asks again.
      m_curve = OdDbCurvePtr();
      m_io->PrintMessage(CVyString(Tr("Cannot analyze that entity.")));
      return kVyNormal;
    }
    double end = 0.0;
    if (needsEndParam && m_curve->getEndParam(end) != eOk)
    {
      m_curve = OdDbCurvePtr();
      m_io->PrintMessage(CVyString(Tr("Cannot analyze that entity.")));
      continue;
    }
    return kVyNormal;
  }
}

int VyCurveMarks::AskBlock()
{
  for (;;)
  {
    m_io->SetInputFlags(0);
    const CVyString none;
    CVyString name;
    const int result = m_io->GetString(1, m_io->FormatStringPrompt(CVyString(Tr("Specify block name")), &none), &none, name);
    if (result == kVyCancel)
      return kVyCancel;
    OdDbBlockTablePtr table = m_db->getBlockTableId().safeOpenObject();
    // An erased definition gets no references.
    const OdDbObjectId found = name.isEmpty() ? OdDbObjectId() : table->getAt(name);
    if (found.isNull() || found.isErased())
    {
      m_io->PrintMessage(CVyString(Tr("Cannot find block to insert: %1").arg(name.toQString())));
      continue;
    }
    // Stored only after the lookup succeeded; from here on MarkAt places references instead of
    // points.
    m_block = found;
    break;
  }
  const CVyKeywordArray keywords{L"_Yes", CVyString(Option("Yes")), L"_No", CVyString(Option("No"))};
  m_io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = m_io->FormatYesNoPrompt(CVyString(Tr("Align block with entity?")), CVyString(Option("Yes")));
  CVyString answer;
  const int result = m_io->GetKeyword(prompt, L"_Yes", answer);
  if (result == kVyCancel)
    return kVyCancel;
  // Any other answer leaves the alignment as it was, which is off in a new object.
  if (answer.EqualsNoCase(L"_YES"))
    m_align = true;
  else if (answer.EqualsNoCase(L"_NO"))
    m_align = false;
  return kVyNormal;
}

// Gives the angle from the UCS X axis to the curve's tangent, or 0 when alignment is off or the
// curve has no usable tangent there.
double VyCurveMarks::Rotation(double distance) const
{
  double param = 0.0;
  OdGeVector3d derivative;
  if (!m_align || m_curve->getParamAtDist(distance, param) != eOk ||
      m_curve->getFirstDeriv(param, derivative) != eOk || derivative.isZeroLength())
    return 0.0;
  // angleTo gives an unsigned angle from 0 to pi, so the side of the X axis comes from the Y axis:
  // a tangent along -Y measures pi/2, its dot product with Y is negative, and the result is -pi/2.
  const double angle = m_xAxis.angleTo(derivative);
  return derivative.dotProduct(m_yAxis) < 0.0 ? -angle : angle;
}

void VyCurveMarks::MarkAt(double distance)
{
  OdGePoint3d point;
  if (m_curve->getPointAtDist(distance, point) != eOk)
    return;
  if (m_block.isNull())
  {
    OdSmartPtr<OdDbPoint> mark = OdDbPoint::createObject();
    mark->setDatabaseDefaults(m_db, true);
    mark->setThickness(m_db->getTHICKNESS());
    mark->setPosition(point);
    m_target->appendOdDbEntity(mark);
    return;
  }
  OdDbBlockReferencePtr mark = OdDbBlockReference::createObject();
  mark->setDatabaseDefaults(m_db, false);
  mark->setBlockTableRecord(m_block);
  // The transform must come before the position and the rotation. It turns the reference into the
  // UCS but also moves it, so a position set earlier would be shifted.
  mark->transformBy(m_placement);
  mark->setPosition(point);
  mark->setRotation(Rotation(distance));
  m_target->appendOdDbEntity(mark);
}
