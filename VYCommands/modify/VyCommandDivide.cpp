/*
 * Places marks at equal distances along one picked curve. Execute has VyCurveMarks pick the curve,
 * askCount obtains the number of segments and may set a block for the marks on the way, and the
 * final loop turns each division into a distance from the start.
 */
#include "VyCommandDivide.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "VyCurveMarks.h"

#include <QCoreApplication>

#include <memory>

namespace
{
const char* const kContext = "CVyCommandDivide";

// "Specify number of segments", with the Block option: kVyNormal with the count, or the code
// that ends the command.
int askCount(CVyUserIO* io, VyCurveMarks& marks, int& count)
{
  const CVyKeywordArray keywords{L"_Block", CVyString(marks.Option("Block"))};
  const int defaultCount = 2;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatIntegerPrompt(CVyString(marks.Tr("Specify number of segments")), &defaultCount);
    const int result = io->GetInteger(prompt, &defaultCount, count, 2, 32767);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyKeyword)
    {
      // Choosing a block does not answer the question, so the loop asks for the count again; only
      // a cancel inside AskBlock ends it.
      if (io->GetInputKeyword().EqualsNoCase(L"_BLOCK") && marks.AskBlock() == kVyCancel)
        return kVyCancel;
      continue;
    }
    if (result == kVyNormal && count >= 2)
      return kVyNormal;
  }
}
} // namespace

OdString CVyCommandDivide::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "MARKDIVISIONS",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandDivide::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !GetActiveVyView(context))
    return kVyError;
  VyCurveMarks marks(context, io, kContext);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  int result = marks.PickCurve(set.get(), false, true);
  // A normal result without a curve also ends here, quietly, with kVyNormal.
  if (result != kVyNormal || !marks.Curve())
    return result;
  int count = 0;
  result = askCount(io, marks, count);
  if (result != kVyNormal)
    return result;

  const OdDbCurvePtr& curve = marks.Curve();
  // The distance at the end parameter is the full length. With length 12 and count 4 the marks
  // fall at 3, 6 and 9, plus 0 on a periodic curve; 12 itself is left out.
  double end = 0.0, length = 0.0;
  if (curve->getEndParam(end) != eOk || curve->getDistAtParam(end, length) != eOk)
    return kVyError;
  // A periodic curve gets a mark on its start point too.
  for (int k = curve->isPeriodic() ? 0 : 1; k < count; ++k)
    marks.MarkAt(length * k / count);
  return result;
}
