/*
 * Builds the pattern along a curve: it asks for the path, the way items are spread, rows and
 * orientation, then completes count and spacing and creates the items. One PathValues object is
 * filled step by step, and the curve must come first because its length sets the default spacing,
 * the largest spacing accepted and the number of items that fit. The undo record and the
 * transaction are opened only after the last prompt and the check of the total, so leaving early
 * changes nothing in the drawing.
 */
#include "VyCommandMArray.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockTable.h"
#include "OdDbRay.h"
#include "OdGeExtents3d.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMArray", text, comment));
}

const char* const kYesNoComment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";
// How far a quotient may fall short of a whole number and still count as it (0.7 / 0.1).
constexpr double kCountTolerance = 1e-9;

// In doubles 0.7 / 0.1 is slightly less than 7, and a plain floor would give 6, one item too few.
qint64 wholePart(double value)
{
  return qint64(std::floor(value + kCountTolerance));
}

// yes is written only when kVyNormal is returned. A keyword result is turned into kVyNormal, so
// callers need to test for that alone, and Enter gives the default.
int askYesNo(CVyUserIO* io, const CVyString& question, bool defaultYes, bool& yes)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Yes"), tr("Yes", kYesNoComment));
  keywords.push_back(CVyString(L"_No"), tr("No", kYesNoComment));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int result = io->GetKeyword(io->FormatYesNoPrompt(question, defaultYes ? tr("Yes", kYesNoComment) : tr("No", kYesNoComment)),
                                    CVyString(defaultYes ? L"_Yes" : L"_No"), answer);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  yes = answer.isEmpty() ? defaultYes : answer.equalNoCase(CVyString(L"_YES"));
  return kVyNormal;
}


// Entities that can't be opened or report no extents are left out. If none remain the result is 0,
// which the caller takes as having no size to go by.
double extentsDiagonal(const std::vector<OdDbObjectId>& ids)
{
  OdGeExtents3d all;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d extents;
    if (entity && entity->getGeomExtents(extents) == eOk)
      all.addExt(extents);
  }
  return all.isValidExtents() ? (all.maxPoint() - all.minPoint()).length() : 0.0;
}
} // namespace

// Method 0 changes nothing, since its prompts already settled both values. A closed path has as
// many gaps as items, an open one has one gap less.
void CVyCommandMArray::calculatePathArrayParam(double length, bool closed, int method, qint64& count, double& spacing)
{
  if (method == 2 && spacing > 0.0)
  {
    const qint64 t = wholePart(length / qMax(spacing, 1e-300));
    // Length 10 measured by 3 has 3 whole gaps: 4 items on an open path, 3 on a closed one, where
    // a fourth would crowd the first. A spacing longer than the path still gives one item.
    count = closed && t > 0 ? t : t + 1;
  }
  else if (method == 1 && count > 0)
    spacing = count != 1 && !closed ? length / double(count - 1) : length / double(count);
}

// Asks until a usable curve is picked; an unsuitable entity, a path without length or an empty
// pick only repeats the question. The Base keyword may be used more than once, and the last point
// counts.
int CVyCommandMArray::getPathCurve(CVyCommandContext* context, CVyUserIO* io, PathValues& values,
                                   const std::vector<OdDbObjectId>& ids)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Base"),
                       tr("element Base point", "[GROUP POLAR] Command Option: Upper- and Lowercase letters are relevant."));
    io->SetInputFlagsAndKeywords(6, keywords);
    // The set is reused in each round; emptied here, it can't hand a previously refused entity to
    // FirstId.
    set->Clear();
    const int result = io->GetEntity(io->FormatPrompt(tr("Specify path")), set.get(), values.pick, 2, 0x79);
    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      // Any other text, or none, ends the path prompts instead of repeating them.
      if (!keyword.equalNoCase(CVyString(L"_BASE")) && !keyword.equalNoCase(CVyString(L"BASE")))
        return result;
      io->SetInputFlags(0);
      const int base = io->GetPoint(io->FormatPrompt(tr("Specify element base point")), nullptr, nullptr,
                                    values.elementBase);
      if (base != kVyNormal)
        return base;
      values.baseGiven = true;
      continue;
    }
    if (result == kVyCancel)
      return result;
    if (result != kVyNormal || set->IsEmpty())
      continue;
    const OdDbObjectId picked = set->FirstId();
    OdDbEntityPtr entity = OdDbEntity::cast(picked.openObject().get());
    if (!entity || isRefusedPath(entity.get()))
    {
      io->PrintMessage(tr("Selected entity is not a valid path entity."));
      continue;
    }
    // The path can't be one of the entities copied along it.
    if (std::find(ids.begin(), ids.end(), picked) != ids.end())
    {
      io->PrintMessage(tr("Selected path is already specified as pattern entity."));
      continue;
    }
    values.length = getTotalPathLength(picked, values.closed);
    // The length is a divisor and an upper limit for the later prompts, so a path without any is
    // turned down here.
    if (values.length <= 0.0)
      continue;
    values.path = picked;
    // From here on pick is the point derived from the path's plane and the active view, no longer
    // the raw one. It is converted only once the path is accepted.
    values.pick = pickOnPathPlane(entity.get(), values.pick, GetActiveVyView(context));
    return kVyNormal;
  }
}

// Divide fills only count and Measure only spacing; calculatePathArrayParam adds the other later.
// Distance and number, also taken for Enter, settles both here because the two may not fit on the
// path together.
int CVyCommandMArray::getPathMethod(CVyUserIO* io, PathValues& values, double defaultDistance)
{
  const char* comment = "Command Option: Upper- and Lowercase letters are relevant.";
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Distance and number"), tr("Distance and number", comment));
  keywords.push_back(CVyString(L"_DIvide"), tr("DIvide", comment));
  keywords.push_back(CVyString(L"_Measure"), tr("Measure", comment));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString method;
  int result = io->GetKeyword(io->FormatOptionsPrompt(tr("Distance and number", comment), tr("Specify option")),
                              CVyString(L"_Distance and number"), method);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  const int maxCount = GetMaxArrayCount();
  if (method.equalNoCase(CVyString(L"_DIVIDE")))
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    int count = 1;
    result = io->GetInteger(io->FormatPrompt(tr("Specify total number of elements")), nullptr, count, 1, maxCount);
    // There is no default number to fall back on, so Enter is treated as a cancel.
    if (result != kVyNormal)
      return result == kVyKeyword ? kVyCancel : result;
    values.method = 1;
    values.count = count;
    return kVyNormal;
  }
  if (method.equalNoCase(CVyString(L"_MEASURE")))
  {
    io->SetInputFlags(kVyInputNoEmpty | kVyInputNoZero | kVyInputNoNegative);
    result = io->GetDistance(io->FormatDistancePrompt(tr("Specify measure distance"), &defaultDistance),
                             &defaultDistance, nullptr, values.spacing);
    if (result != kVyNormal)
      return result;
    values.method = 2;
    return kVyNormal;
  }
  // Distance and number: a spacing of 0 is refused, as it would stack every item.
  for (;;)
  {
    io->SetInputFlags(kVyInputNoEmpty | kVyInputNoZero | kVyInputNoNegative);
    result = io->GetDistance(io->FormatDistancePrompt(tr("Specify spacing between elements"), &defaultDistance),
                             &defaultDistance, nullptr, values.spacing);
    if (result != kVyNormal)
      return result;
    // A spacing longer than the path would leave no room for a second item, so it is asked again;
    // the full length is still accepted.
    if (values.spacing <= values.length)
      break;
    io->PrintMessage(tr("Value must be between 0 and %1.").toQString().arg(io->DistanceToString(values.length).toQString()));
  }
  // Length 10 at spacing 3 holds 4 items on an open path and 3 on a closed one, the same rule as
  // in calculatePathArrayParam.
  const qint64 most = wholePart(values.length / values.spacing) + (values.closed ? 0 : 1);
  // A tiny spacing can make the quotient larger than an int, so it is bounded to the prompt's own
  // range before the cast.
  const int offered = int(qBound<qint64>(1, most, maxCount));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString prompt = io->FormatIntegerPrompt(tr("Specify number of elements"), &offered);
    io->PrintMessage(CVyString(tr("Maximum elements = %1").toQString().arg(most)));
    int count = offered;
    result = io->GetInteger(prompt, &offered, count, 1, maxCount);
    if (result == kVyCancel)
      return result;
    if (result != kVyNormal)
      continue;
    values.count = count;
    values.method = 0;
    // The number fits, so the spacing stays as typed even if part of the path remains empty.
    if (count <= most)
      return kVyNormal;
    // The spacing that makes the items fill the path exactly: 6 items on an open path of length 10
    // stand 2 apart, whatever was typed before. It replaces the typed spacing only after a Yes.
    const double spacing = !values.closed && count != 1 ? values.length / (count - 1) : values.length / count;
    bool yes = true;
    result = askYesNo(io,
                      CVyString(tr("To accommodate %1 elements new distance will be %2")
                                  .toQString()
                                  .arg(count)
                                  .arg(spacing, 0, 'g', 6)),
                      true, yes);
    if (result == kVyCancel)
      return result;
    if (result == kVyNormal && yes)
    {
      values.spacing = spacing;
      return kVyNormal;
    }
    // No: the number is asked again, the spacing stays.
  }
}

int CVyCommandMArray::getArrayPathParameters(CVyCommandContext* context, CVyUserIO* io, PathValues& values,
                                             const std::vector<OdDbObjectId>& ids)
{
  int result = getPathCurve(context, io, values, ids);
  if (result != kVyNormal)
    return result;
  const double diagonal = extentsDiagonal(ids);
  // The default leaves a gap of a tenth of the sources' diagonal: a diagonal of 5 offers 5.5. It
  // is capped at the path's length, beyond which the spacing prompt would refuse its own default.
  // Sources without extents get a tenth of the length.
  const double defaultDistance = diagonal > 1e-10 ? std::min(1.1 * diagonal, values.length) : 0.1 * values.length;
  result = getPathMethod(io, values, defaultDistance);
  if (result != kVyNormal)
    return result;

  const int oneRow = 1;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  result = io->GetInteger(io->FormatIntegerPrompt(tr("Specify number of rows"), &oneRow), &oneRow, values.rows, 1,
                          GetMaxArrayCount());
  if (result != kVyNormal)
    return result;
  // A single row has no neighbour, so its spacing isn't asked and stays 0.
  if (values.rows > 1)
  {
    result = getRowDistance(io, values.rowSpacing, ids, false);
    if (result != kVyNormal)
      return result;
  }
  result = askYesNo(io, tr("Align elements with path?"), true, values.align);
  if (result != kVyNormal)
    return result;
  bool tangent = false;
  result = askYesNo(io, tr("Specify tangent direction?"), false, tangent);
  if (result != kVyNormal)
    return result;
  if (tangent)
  {
    io->SetInputFlags(0);
    OdGePoint3d first;
    result = io->GetPoint(io->FormatPrompt(CVyString(QCoreApplication::translate("CVyCommandArrayBase",
                                                                                 "Specify first tangent point"))),
                          nullptr, nullptr, first);
    if (result != kVyNormal)
      return result;
    const double zero = 0.0;
    double angle = 0.0;
    io->SetInputFlags(0);
    result = io->GetDirectionAngle(io->FormatPrompt(CVyString(QCoreApplication::translate(
                                     "CVyCommandArrayBase", "Specify second tangent point"))),
                                   &zero, &first, angle);
    if (result != kVyNormal)
      return result;
    const OdGeMatrix3d& ucs = io->UcsToWorld();
    // The angle is applied in the plane of the user's coordinate system, starting from its X axis:
    // 0 gives that axis, 90 degrees its Y axis. The result has length 1, so the distance between
    // the two picks plays no part.
    values.tangent = OdGeVector3d(ucs.getCsXAxis().normal()).rotateBy(angle, ucs.getCsZAxis().normal());
  }
  const double zero = 0.0;
  return getAngle(io, tangent ? tr("Specify angle from tangent") : tr("Specify angle"), values.angle, &zero, nullptr);
}

int CVyCommandMArray::path(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids)
{
  PathValues values;
  if (getArrayPathParameters(context, io, values, ids) != kVyNormal)
    return kVyNormal;
  // Must come before the total is formed: after Measure, count still holds its initial 1 until
  // this call.
  calculatePathArrayParam(values.length, values.closed, values.method, values.count, values.spacing);
  // Computed in 64 bits, because a measured count comes from a quotient and, unlike a typed one,
  // hasn't been held to GetMaxArrayCount() by a prompt.
  const qint64 total = qint64(qMax<size_t>(1, ids.size())) * values.count * values.rows;
  if (!isInputValid(total, io))
    return kVyNormal;
  CVyDatabase* database = context->getDocument()->GetDatabase();
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  database->startUndoRecord();
  VyCommandUtils::TransactionScope transaction(database);
  createPathArray(database, target.get(), ids, values.path, values.elementBase, values.pick, values.tangent,
                  int(values.count), values.spacing, values.rows, values.rowSpacing, values.angle, values.align,
                  values.baseGiven, nullptr);
  // Ended explicitly once the items exist; createPathArray has to run inside the transaction.
  transaction.End();
  return kVyNormal;
}
