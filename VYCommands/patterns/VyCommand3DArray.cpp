/*
 * Copies selected entities into a grid along the axes of the user coordinate system, or around an
 * axis in space. Execute gathers the selection and the kind of pattern, then passes the ids to
 * rectangular or polar. Each of these asks its remaining questions before it starts an undo
 * record, so cancelling a prompt leaves the drawing unchanged. The copying itself is done by the
 * shared helpers of CVyCommandArrayBase. The kind chosen last is kept in a static and offered as
 * the default next time.
 */
#include "VyCommand3DArray.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "VyCommandArrayBase.h"
#include "VyCommandUtils.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommand3DArray", text, comment));
}

constexpr double kTwoPi = 6.283185307179586;

// Offers 1 as the default and accepts counts from 1 up to the shared maximum.
int askCount(CVyUserIO* io, const char* text, int& count)
{
  const int one = 1;
  io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
  return io->GetInteger(io->FormatIntegerPrompt(tr(text), &one), &one, count, 1,
                        CVyCommandArrayBase::GetMaxArrayCount());
}

// Asks again on any result other than a value or a cancel, so callers have just these two outcomes
// to handle.
int askSpacing(CVyUserIO* io, const char* text, double& spacing)
{
  for (;;)
  {
    io->SetInputFlags(0);
    const int result = io->GetDistance(io->FormatPrompt(tr(text)), nullptr, nullptr, spacing);
    if (result == kVyCancel || result == kVyNormal)
      return result;
  }
}
} // namespace

// 0 stands for linear and 1 for circular; being static, it outlives the command object.
int CVyCommand3DArray::s_defaultType = 0;

CVyCommand3DArray::CVyCommand3DArray()
{
  AddFlags(0x2000000);
}

OdString CVyCommand3DArray::localName() const
{
  return tr("PATTERN3D", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommand3DArray::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  if (!io || !document || !GetActiveVyView(context))
    return kVyError;
  if (!document->GetDatabase()->getTILEMODE())
  {
    io->PrintMessage(tr("Command not allowed in Sheet Workspace "));
    return kVyNormal;
  }
  CVyHighlightIdArray selection(document);
  const int selected = GetVySelectionSetIds(context, selection, tr("Specify entities"), 0x79, {});
  if (selected != kVyNormal)
    return selected;
  const std::vector<OdDbObjectId> ids = selection.ids();
  selection.highlighter()->Highlight(true);
  if (ids.empty())
    return kVyNormal;

  const char* comment = "Command Option: Upper- and Lowercase letters are relevant.";
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Linear"), tr("Linear", comment));
  keywords.push_back(CVyString(L"_Circular"), tr("Circular", comment));
  io->SetInputFlagsAndKeywords(0, keywords);
  // The prompt is formatted while the list holds just Linear and Circular. Rectangular and Polar
  // join it afterwards, so they are accepted as input without being offered.
  const CVyString prompt =
    io->FormatOptionsPrompt(s_defaultType == 1 ? tr("Circular", comment) : tr("Linear", comment), CVyString());
  keywords.push_back(CVyString(L"_Rectangular"), tr("Rectangular", comment));
  keywords.push_back(CVyString(L"_Polar"), tr("Polar", comment));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString kind;
  const int result = io->GetKeyword(prompt, CVyString(s_defaultType == 1 ? L"_Circular" : L"_Linear"), kind);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  // An answer that leaves the keyword empty takes the default.
  if (kind.isEmpty())
    kind = CVyString(s_defaultType == 1 ? L"_Circular" : L"_Linear");
  if (kind.equalNoCase(CVyString(L"_RECTANGULAR")) || kind.equalNoCase(CVyString(L"_LINEAR")))
  {
    // The default is stored before the pattern's own prompts, so it changes even if the user
    // cancels there.
    s_defaultType = 0;
    return rectangular(context, io, ids);
  }
  if (kind.equalNoCase(CVyString(L"_POLAR")) || kind.equalNoCase(CVyString(L"_CIRCULAR")))
  {
    s_defaultType = 1;
    return polar(context, io, ids);
  }
  return kVyError;
}

// Counts come first, then a spacing for each direction that has more than one element, then the
// copies.
int CVyCommand3DArray::rectangular(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids)
{
  int rows = 1, columns = 1, levels = 1;
  int result = askCount(io, "Specify number of elements on vertical axis", rows);
  if (result == kVyNormal)
    result = askCount(io, "Specify number of elements on horizontal axis", columns);
  if (result == kVyNormal)
    result = askCount(io, "Specify number of levels", levels);
  if (result != kVyNormal)
    return result;
  if (rows == 1 && columns == 1 && levels == 1)
  {
    CVyCommandArrayBase::write1ElementMsg(io);
    return kVyNormal;
  }
  // The product includes the originals: 3 entities in 4 rows, 5 columns and 2 levels make 120. The
  // cast on the first factor makes the whole multiplication run in 64 bits.
  if (!CVyCommandArrayBase::isInputValid(qint64(ids.size()) * rows * columns * levels, io))
    return kVyNormal;
  double rowSpacing = 0.0, columnSpacing = 0.0, levelSpacing = 0.0;
  // A direction with a single element needs no spacing, since its index stays 0 and the spacing
  // drops out of the offset.
  if (rows != 1 && (result = askSpacing(io, "Specify vertical spacing between elements", rowSpacing)) != kVyNormal)
    return result;
  if (columns != 1 &&
      (result = askSpacing(io, "Specify horizontal spacing between elements", columnSpacing)) != kVyNormal)
    return result;
  if (levels != 1 && (result = askSpacing(io, "Specify spacing between levels", levelSpacing)) != kVyNormal)
    return result;

  CVyDatabase* database = context->getDocument()->GetDatabase();
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  const OdGeMatrix3d& ucs = io->UcsToWorld();
  // Unit vectors keep the typed spacings true distances along each axis.
  const OdGeVector3d x = ucs.getCsXAxis().normal(), y = ucs.getCsYAxis().normal(), z = ucs.getCsZAxis().normal();
  database->startUndoRecord();
  VyCommandUtils::TransactionScope transaction(database);
  // The cell at 0, 0, 0 is skipped because the originals already fill it, so 2 rows by 3 columns
  // on one level make 5 copies. With a row spacing of 10 and a column spacing of 4, row 1 and
  // column 2 move by 8 along x and 10 along y.
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      for (int k = 0; k < levels; ++k)
        if (i || j || k)
          CVyCommandArrayBase::cloneObjects(
            database, target.get(), ids,
            OdGeMatrix3d::translation(x * (j * columnSpacing) + y * (i * rowSpacing) + z * (k * levelSpacing)),
            nullptr);
  transaction.End();
  return kVyNormal;
}

// Turns the answers from getPolarParameters into copies around the axis. The count includes the
// originals, so a count of 1 leaves nothing to create.
int CVyCommand3DArray::polar(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids)
{
  CVyDatabase* database = context->getDocument()->GetDatabase();
  int count = 1;
  double between = 0.0;
  bool rotate = false;
  OdGePoint3d centre, axisEnd;
  const int result = getPolarParameters(database, io, count, between, rotate, centre, axisEnd);
  if (result != kVyNormal)
    return result;
  if (count <= 1)
  {
    CVyCommandArrayBase::write1ElementMsg(io);
    return kVyNormal;
  }
  // Every item holds a copy of every source.
  if (!CVyCommandArrayBase::isInputValid(qint64(qMax<size_t>(1, ids.size())) * count, io))
    return kVyNormal;
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  database->startUndoRecord();
  // The axis runs from the centre to the second point. It has a direction because
  // getPolarParameters succeeds only when the two points differ.
  CVyCommandArrayBase::createPolarArray(database, target.get(), ids, centre, CVyCommandArrayBase::getBasePoint(ids),
                                        count, between, rotate, (axisEnd - centre).normal(), nullptr);
  return kVyNormal;
}

// Fills in the count, the signed angle between items in radians, the rotation choice and the axis.
// The count is either typed, with the step worked out from the angle to fill, or left blank and
// worked out from both angles. The outputs are meant for use only when the result is kVyNormal.
int CVyCommand3DArray::getPolarParameters(CVyDatabase* database, CVyUserIO* io, int& count, double& between,
                                          bool& rotate, OdGePoint3d& centre, OdGePoint3d& axisEnd)
{
  const CVyString hint = database->getANGDIR() ? tr("Use positive values for CW and negative values for CCW")
                                               : tr("Use positive values for CCW and negative values for CW");
  const double fullTurn = kTwoPi;
  const auto fillPrompt = CVyString(tr("Specify the angle to fill %1").toQString().arg(hint.toQString()));
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  int result = io->GetInteger(io->FormatPrompt(tr("Specify number of items in the pattern")), nullptr, count, 2,
                              CVyCommandArrayBase::GetMaxArrayCount());
  // Pressing Enter arrives as a keyword result with an empty keyword and means that the count is
  // to be derived; other results end the command.
  const bool typed = result == kVyNormal;
  if (!typed && !(result == kVyKeyword && io->GetInputKeyword().isEmpty()))
    return result;
  double fill = fullTurn;
  result = CVyCommandArrayBase::getAngle(io, fillPrompt, fill, &fullTurn, nullptr);
  if (result != kVyNormal)
    return result;
  // The tolerance absorbs rounding in a typed full turn. A full turn has one more gap than an open
  // arc with as many items: 4 items over 360 degrees stand 90 apart, while 4 items over 90 degrees
  // stand 30 apart, with one at each end.
  const bool full = std::fabs(fill) >= kTwoPi - 1e-10;
  if (!typed || fill == 0.0)
  {
    // An angle of 0 between items would stack every item.
    const CVyString prompt =
      typed ? CVyString(tr("Angle between items %1").toQString().arg(hint.toQString())) : tr("Angle between items");
    for (;;)
    {
      result = CVyCommandArrayBase::getAngle(io, prompt, between, &fullTurn, nullptr);
      if (result != kVyNormal)
        return result;
      // With a typed count and nothing to fill, the sign of this angle sets the direction. Without
      // a count the direction comes from the angle to fill, so only a positive step is accepted.
      if (typed ? between != 0.0 : between > 0.0)
        break;
      io->PrintMessage(typed ? tr("Value must be nonzero.") : tr("Value must be positive and nonzero."));
    }
  }
  if (!typed)
  {
    // Filling 90 degrees in steps of 30 gives 3 steps and 4 items. A full turn gives 12 steps and
    // 12 items, as a thirteenth would land on the first. The small addition keeps a quotient just
    // under a whole number from losing a step.
    const double steps = std::floor(std::fabs(fill / between) + 1e-9);
    const double total = full ? steps : steps + 1.0;
    // The limit is tested as a double because a tiny step can give a total too large for an int.
    // Capping at 9.0e18 keeps the conversion to 64 bits in range.
    if (total > double(CVyCommandArrayBase::GetMaxArrayCount()))
    {
      CVyCommandArrayBase::isInputValid(qint64(qMin(total, 9.0e18)), io);
      count = 1;
      return kVyCancel;
    }
    count = int(total);
    // The step takes the sign of the angle to fill, so a fill of -90 with a step of 30 gives -30.
    between = fill < 0.0 ? -between : between;
  }
  else if (fill != 0.0)
    between = full ? fill / count : fill / (count - 1);

  CVyKeywordArray yesNo;
  const char* comment = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";
  yesNo.push_back(CVyString(L"_Yes"), tr("Yes", comment));
  yesNo.push_back(CVyString(L"_No"), tr("No", comment));
  io->SetInputFlagsAndKeywords(0, yesNo);
  CVyString answer;
  result = io->GetKeyword(io->FormatYesNoPrompt(tr("Rotate pattern elements?"), tr("Yes", comment)),
                          CVyString(L"_Yes"), answer);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  // Only an explicit No turns rotation off; an empty answer counts as Yes.
  rotate = !answer.equalNoCase(CVyString(L"_NO"));

  io->SetInputFlags(1);
  result = io->GetPoint(io->FormatPrompt(tr("Specify center point of pattern")), nullptr, nullptr, centre);
  if (result != kVyNormal)
    return result;
  io->SetInputFlags(1);
  result = io->GetPoint(io->FormatPrompt(tr("Specify second point on axis of rotation")), nullptr, &centre, axisEnd);
  bool warned = false;
  // Equal points would leave the axis without a direction, so the second point is asked for until
  // it differs or the prompt ends otherwise. The message appears once, however often the point is
  // repeated.
  while (result == kVyNormal && axisEnd.isEqualTo(centre))
  {
    if (!warned)
      io->PrintMessage(tr("Invalid point. Second point cannot equal center point."));
    warned = true;
    io->SetInputFlags(1);
    result = io->GetPoint(io->FormatPrompt(tr("Specify second point on axis of rotation")), nullptr, nullptr, axisEnd);
  }
  return result;
}
