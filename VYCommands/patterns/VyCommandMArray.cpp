/*
 * Asks on the command line for the values of a rectangular or polar pattern and hands them to the
 * inherited creation methods. Control runs from createArray through the selection and, if no kind
 * was given, the question of the kind, into one method per kind; the path kind joins in at the
 * same place. The rectangular and polar methods gather and check every value before they open the
 * undo record, so a cancelled prompt or an excessive total leaves the drawing unchanged. Angles
 * are in radians throughout, and the linear or circular kind chosen last is shared by later runs.
 */
#include "VyCommandMArray.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyConstraintUtils.h"
#include "CVyDocument.h"
#include "CVyElasticRectangCornerPointTracker.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "VyConstraintsHelper.h"
#include "VyPerformanceMemTest.h"
#include "VySelectionSetTransform.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace
{
// The comment is part of the key Qt looks a translation up by, so changing its wording at a call
// loses the translated text there.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMArray", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

constexpr double kTwoPi = 6.283185307179586;
// An angle typed in degrees may come out slightly below kTwoPi after conversion; without this
// margin it would be spread as a partial arc, with an item at both ends.
constexpr double kAngleTolerance = 1e-10;

// The sign is ignored and larger angles count too: -360 and 720 degrees are full turns as much as
// 360.
bool isFullTurn(double angle)
{
  return std::fabs(angle) >= kTwoPi - kAngleTolerance;
}

// A point, or a number typed in its place: kVyNormal with isNumber telling which. Text that
// is neither gets the message and the prompt again.
int pointOrNumber(CVyUserIO* io, const CVyString& prompt, OdGePoint3d& point, double& number, bool& isNumber)
{
  const CVyString invalid = CVyString(QCoreApplication::translate("CVyCommandMArray", "Requires number or two 2D corner points."));
  for (;;)
  {
    // Typed text that is no point then comes back as kVyKeyword, and the code below tries to read
    // it as a number.
    io->SetInputFlags(kVyInputArbitraryText);
    const int result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, invalid);
    isNumber = false;
    if (result != kVyKeyword)
      return result;
    const CVyString text = io->GetInputKeyword();
    // An empty answer goes back as kVyKeyword without a message; the callers here take it as no
    // value and ask again.
    if (text.isEmpty())
      return result;
    if (io->StringToReal(text, number) == kVyNormal)
    {
      isNumber = true;
      return kVyNormal;
    }
    io->PrintMessage(invalid);
  }
}

// A nonzero ANGDIR makes clockwise the positive direction, so the two signs change places in the
// hint.
void printDirectionHint(CVyDatabase* database, CVyUserIO* io)
{
  io->PrintMessage(database->getANGDIR() ? tr("Use positive values for CW and negative values for CCW")
                                         : tr("Use positive values for CCW and negative values for CW"));
}
} // namespace

// Static, so the choice outlives the command object. It indexes the two defaults in getTypeOfArray
// and must stay 0 or 1.
int CVyCommandMArray::_index = 0;

CVyCommandMArray::CVyCommandMArray()
{
  AddFlags(2);
}

OdString CVyCommandMArray::localName() const
{
  return tr("-PATTERN", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandMArray::Execute(CVyCommandContext* context)
{
  createArray(context, -1);
  return kVyNormal;
}

// Nothing is created, and kVyNormal returned, when the selection ends up empty or type is none of
// the three kinds.
int CVyCommandMArray::createArray(CVyCommandContext* context, int type)
{
  // Only asked: a pattern that runs out of memory fails in its allocations.
  PerformanceMemTest(context);
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  if (!io || !document || !GetActiveVyView(context))
    return kVyError;
  CVyHighlightIdArray selection(document);
  if (selectSources(context, io, selection.ids()) == kVyCancel)
    return kVyCancel;
  // The methods below work on this copy, separate from the list the highlighting object holds.
  const std::vector<OdDbObjectId> ids = selection.ids();
  selection.highlighter()->Highlight(true);
  // The list can be empty even after entities were picked, since the constraint service may have
  // filtered out all of them.
  if (ids.empty())
    return kVyNormal;
  if (type == -1)
  {
    const int result = getTypeOfArray(io, type);
    if (result != kVyNormal)
      return result;
  }
  if (type == kRectangular)
    return rectangular(context, io, ids);
  if (type == kPolar)
    return polar(context, io, ids);
  if (type == kPath)
    return path(context, io, ids);
  return kVyNormal;
}

int CVyCommandMArray::selectSources(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& ids)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->SetInputFlags(0);
  vyt_resbufW* filter = getFilter(OdDbObjectId());
  const int result = io->DoSSGet(1, set.get(), 0x7f1ff, CVyString(), CVyString(), filter, nullptr, false, 0x79);
  // The filter chain is released before the result is looked at, so a cancelled selection frees it
  // as well.
  if (filter)
    context->getDocument()->GetNodeAllocator()->releaseChain(filter);
  if (result == kVyCancel)
    return result;
  ids = set->Ids();
  // Entities that constraints hold are left to the constraint service to keep out.
  if (CVyConstraintUtils* constraints = GetConstraintUtils())
    ids = constraints->FilterIds(ids, io, true);
  set->Clear();
  return kVyNormal;
}

// Enter takes the default, and the old and new names of a kind lead to the same type. Choosing the
// path kind leaves _index alone, so the next run still offers whichever of Linear and Circular was
// used before.
int CVyCommandMArray::getTypeOfArray(CVyUserIO* io, int& type)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Linear"), option("Linear"));
  keywords.push_back(CVyString(L"_Circular"), option("Circular"));
  keywords.push_back(CVyString(L"_PAth"), option("PAth"));
  const CVyString defaults[] = {CVyString(L"_Linear"), CVyString(L"_Circular")};
  const CVyString defaultLocal = _index == 1 ? option("Circular") : option("Linear");
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(defaultLocal, tr("Specify pattern option"));
  // Added only after the prompt text was built: Rectangular and Polar are accepted when typed but
  // not shown. Moving these lines above FormatOptionsPrompt would list them.
  keywords.push_back(CVyString(L"_Rectangular"), option("Rectangular"));
  keywords.push_back(CVyString(L"_Polar"), option("Polar"));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString keyword;
  const int result = io->GetKeyword(prompt, defaults[_index], keyword);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  if (keyword.isEmpty())
    keyword = defaults[_index];
  if (keyword.equalNoCase(CVyString(L"_RECTANGULAR")) || keyword.equalNoCase(CVyString(L"_LINEAR")))
  {
    type = kRectangular;
    _index = 0;
  }
  else if (keyword.equalNoCase(CVyString(L"_POLAR")) || keyword.equalNoCase(CVyString(L"_CIRCULAR")))
  {
    type = kPolar;
    _index = 1;
  }
  else if (keyword.equalNoCase(CVyString(L"_PATH")))
    type = kPath;
  else
    return kVyError;
  return kVyNormal;
}

// Enter gives 1; the prompt accepts 1 up to GetMaxArrayCount().
int CVyCommandMArray::getCount(CVyUserIO* io, const char* text, int& count)
{
  const int defaultCount = 1;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  return io->GetInteger(io->FormatIntegerPrompt(tr(text), &defaultCount), &defaultCount, count, 1,
                        GetMaxArrayCount());
}

// Leaves only with kVyNormal or kVyCancel; any other result starts again at the first prompt. A
// typed number is taken with its sign, while two points give their distance, which is never
// negative: (0,0) and (3,4) give 5.
int CVyCommandMArray::getCellSizeIfOneRow(CVyUserIO* io, double& horizontal)
{
  const CVyString invalid = tr("Requires number or two 2D corner points.");
  for (;;)
  {
    OdGePoint3d first;
    bool isNumber = false;
    int result =
      pointOrNumber(io, io->FormatPrompt(tr("Specify horizontal spacing between elements")), first, horizontal, isNumber);
    if (result == kVyCancel)
      return result;
    if (result != kVyNormal)
      continue;
    if (isNumber)
      return kVyNormal;
    io->SetInputFlags(0);
    OdGePoint3d second;
    result = io->GetPoint(io->FormatPrompt(tr("Specify second point")), nullptr, &first, second, nullptr, invalid);
    if (result == kVyCancel)
      return result;
    if (result == kVyNormal)
    {
      horizontal = first.distanceTo(second);
      return kVyNormal;
    }
  }
}

// A typed number is the vertical spacing, and the horizontal one is then asked separately; two
// picked corners give both at once. With askHorizontal false, a typed number leaves horizontal as
// the caller set it.
int CVyCommandMArray::getCellSize(CVyCommandContext* context, CVyUserIO* io, double& horizontal, double& vertical,
                                  bool askHorizontal)
{
  const CVyString invalid = tr("Requires number or two 2D corner points.");
  const OdGeMatrix3d& ucs = io->UcsToWorld();
  const OdGeVector3d xAxis = ucs.getCsXAxis().normal();
  const OdGeVector3d yAxis = ucs.getCsYAxis().normal();
  for (;;)
  {
    OdGePoint3d first;
    bool isNumber = false;
    int result = pointOrNumber(io, io->FormatPrompt(tr("Specify vertical spacing between elements or pick cell size")),
                               first, vertical, isNumber);
    if (result == kVyCancel)
      return result;
    if (result != kVyNormal)
      continue;
    if (isNumber)
    {
      // Repeats this question alone until it is answered or cancelled, so the vertical spacing
      // already typed isn't lost.
      while (askHorizontal)
      {
        io->SetInputFlags(0);
        result = io->GetDistance(io->FormatPrompt(tr("Specify horizontal spacing between elements")), nullptr,
                                 nullptr, horizontal);
        if (result == kVyCancel || result == kVyNormal)
          return result;
      }
      return kVyNormal;
    }
    io->SetInputFlags(0);
    OdGePoint3d second;
    CVyElasticRectangCornerPointTracker rectangle(nullptr, context->getDocument(), first, OdGePoint3d(), 0.0, 0.0, 0.0,
                                                  0.0, 0.0, 0.0, 0.0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify opposite corner")), nullptr, nullptr, second, &rectangle, invalid);
    if (result == kVyCancel)
      return result;
    if (result == kVyNormal)
    {
      // The diagonal is split along the axes of the user's coordinate system, not the world's.
      // With that system turned 90 degrees about Z, the world diagonal (-2, 5, 0) gives horizontal
      // 5 and vertical 2. The signs are kept, so a second corner to the left or below gives
      // negative spacings.
      const OdGeVector3d d = second - first;
      horizontal = xAxis.dotProduct(d);
      vertical = yAxis.dotProduct(d);
      return kVyNormal;
    }
  }
}

int CVyCommandMArray::rectangular(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids)
{
  int rows = 1, columns = 1;
  int result = getCount(io, "Specify number of elements on vertical axis", rows);
  if (result != kVyNormal)
    return result;
  result = getCount(io, "Specify number of elements on horizontal axis", columns);
  if (result != kVyNormal)
    return result;
  // One row and one column would only reproduce the sources, so the command ends with a message
  // before asking for spacings.
  if (rows == 1 && columns == 1)
  {
    write1ElementMsg(io);
    return kVyNormal;
  }
  // The first factor is widened to 64 bits so the whole product is computed that way; three
  // sources in 50000 rows and 50000 columns make 7.5 billion, too many for an int.
  if (!isInputValid(qint64(ids.size()) * rows * columns, io))
    return kVyNormal;
  double horizontal = 0.0, vertical = 0.0;
  // A single row needs no vertical spacing, which stays 0, and a single column isn't asked for the
  // horizontal one.
  result = rows == 1 ? getCellSizeIfOneRow(io, horizontal) : getCellSize(context, io, horizontal, vertical, columns != 1);
  if (result != kVyNormal)
    return result;
  CVyDatabase* database = context->getDocument()->GetDatabase();
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  // The helper is set up before the items are made and calculates after them; keep the creation
  // between the two.
  VyConstraints::Helper constraints(context->getDocument(), 5);
  database->startUndoRecord();
  // Rows and columns, then vertical and horizontal: the spacings follow the order of the counts.
  // Both are doubles, so swapping them would still compile.
  createRectangularArray(database, target.get(), ids, rows, columns, vertical, horizontal, io->UcsToWorld(), nullptr);
  constraints.Calculate();
  return kVyNormal;
}

int CVyCommandMArray::polar(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids)
{
  CVyDatabase* database = context->getDocument()->GetDatabase();
  OdGePoint3d axis, basePoint;
  int count = 1;
  double between = 0.0;
  bool rotate = false, baseGiven = false;
  const int result = getPolarParameters(database, io, axis, basePoint, count, between, rotate, baseGiven, ids.size());
  // A count of 1 together with kVyNormal is how getPolarParameters reports a total it refused, so
  // it ends the command just as a single item does.
  if (result != kVyNormal || count <= 1)
    return result;
  if (!baseGiven)
    basePoint = getBasePoint(ids);
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  VyConstraints::Helper constraints(context->getDocument(), 5);
  database->startUndoRecord();
  // Items turn about the working plane's normal, also in a tilted coordinate system.
  createPolarArray(database, target.get(), ids, axis, basePoint, count, between, rotate,
                   io->UcsToWorld().getCsZAxis().normal(), nullptr);
  constraints.Calculate();
  return kVyNormal;
}

// Delivers count and between from two of three values. With a number of elements, the fill angle
// gives the angle between items; with Enter in its place, the fill angle and the angle between
// items give the number. basePoint is written only when the Base keyword is used, which baseGiven
// tells.
int CVyCommandMArray::getPolarParameters(CVyDatabase* database, CVyUserIO* io, OdGePoint3d& axis,
                                         OdGePoint3d& basePoint, int& count, double& between, bool& rotate,
                                         bool& baseGiven, size_t sources)
{
  const char* polarComment = "[GROUP POLAR] Command Option: Upper- and Lowercase letters are relevant.";
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Base"), tr("element Base point", polarComment));
    io->SetInputFlagsAndKeywords(6, keywords);
    const CVyString prompt = io->FormatPrompt(tr("Specify axis position"));
    // Accepted but not shown, because the prompt text already exists at this point.
    keywords.push_back(CVyString(L"_BAse"), tr("BAse", polarComment));
    io->SetInputFlagsAndKeywords(6, keywords);
    int result = io->GetPoint(prompt, nullptr, nullptr, axis);
    if (result == kVyNormal)
      break;
    if (result != kVyKeyword)
      return result;
    const CVyString keyword = io->GetInputKeyword();
    if (!keyword.equalNoCase(CVyString(L"_BASE")) && !keyword.equalNoCase(CVyString(L"BASE")))
    {
      io->PrintMessage(tr("Requires point or keyword."));
      continue;
    }
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify element base point")), nullptr, nullptr, basePoint);
    if (result != kVyNormal)
      return result;
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify axis position")), nullptr, nullptr, axis);
    if (result != kVyNormal)
      return result;
    // The axis was asked again after the base point, so both points are known and the keyword
    // prompt is left.
    baseGiven = true;
    break;
  }

  const qint64 n = qMax<qint64>(1, qint64(sources));
  const double fullTurn = kTwoPi;
  double fill = fullTurn;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  int result = io->GetInteger(io->FormatPrompt(tr("Specify total number of elements")), nullptr, count, 2,
                              GetMaxArrayCount());
  if (result == kVyNormal)
  {
    if (!isInputValid(n * count, io))
    {
      count = 1;
      return kVyNormal;
    }
    printDirectionHint(database, io);
    result = getAngle(io, tr("Specify fill angle"), fill, &fullTurn, nullptr);
    if (result != kVyNormal)
      return result;
    // On a full turn the last item would land on the first, so the circle is divided by the count:
    // 4 items in 360 degrees stand 90 apart. A partial arc has an item at each end: 4 items in 90
    // degrees stand 30 apart.
    if (fill != 0.0)
      between = isFullTurn(fill) ? fill / count : fill / (count - 1);
    else
    {
      printDirectionHint(database, io);
      for (;;)
      {
        result = getAngle(io, tr("Angle between items"), between, nullptr, nullptr);
        if (result != kVyNormal)
          return result;
        // Zero would put all items in one place. A negative angle is allowed, as here it alone
        // sets the direction.
        if (between != 0.0)
          break;
        io->PrintMessage(tr("Value must be nonzero."));
      }
    }
  }
  else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
  {
    printDirectionHint(database, io);
    result = getAngle(io, tr("Specify fill angle"), fill, &fullTurn, nullptr);
    if (result != kVyNormal)
      return result;
    for (;;)
    {
      result = getAngle(io, tr("Specify angle between items"), between, nullptr, nullptr);
      if (result != kVyNormal)
        return result;
      // Only the size is asked for here; the direction comes from the sign of the fill angle and
      // is applied at the end.
      if (between > 0.0)
        break;
      io->PrintMessage(tr("Value must be positive and nonzero."));
    }
    // A full turn needs no item on top of the first; a part of a turn has items at both ends.
    const double steps = std::fabs(fill / between);
    // Steps of 45 degrees in 360 give 8 items, steps of 30 in 90 give 3 + 1 = 4. The small
    // addition keeps a quotient that rounding left just under 3 from being cut to 2.
    const double whole = isFullTurn(fill) ? std::floor(steps + 1e-9) : std::floor(steps + 1e-9) + 1.0;
    // Kept as a double until it has passed the limit: a very small angle gives a number of items
    // that an int can't hold.
    const double total = double(n) * whole;
    if (total > double(GetMaxArrayCount()))
    {
      // The cap keeps the conversion within the range of qint64. The result isn't needed, since
      // the total is already known to be too high.
      isInputValid(qint64(qMin(total, 9.0e18)), io);
      count = 1;
      return kVyNormal;
    }
    // A step larger than a full turn, such as 400 degrees, gives 0 whole steps; the count is then
    // 1 and nothing is created.
    count = qMax(1, int(whole));
    between = fill < 0.0 ? -between : between;
  }
  else
    return result;

  CVyKeywordArray yesNo;
  const char* yesNoComment = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";
  yesNo.push_back(CVyString(L"_Yes"), tr("Yes", yesNoComment));
  yesNo.push_back(CVyString(L"_No"), tr("No", yesNoComment));
  io->SetInputFlagsAndKeywords(0, yesNo);
  CVyString answer;
  result = io->GetKeyword(io->FormatYesNoPrompt(tr("Orient elements about axis?"), tr("Yes", yesNoComment)),
                          CVyString(L"_Yes"), answer);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  // Anything but No counts as Yes, including an empty answer.
  rotate = !answer.equalNoCase(CVyString(L"_NO"));
  return kVyNormal;
}
