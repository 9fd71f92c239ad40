/*
 * Runs the prompts that turn a from point or a typed displacement into offsets for the command's
 * copies. BasePoint comes first: it leaves either m_basePoint or, through Displacement,
 * m_displacement with m_displacementMode set, and Placements then works from whichever was given.
 * Each placement goes through Place, which hands a row of offsets to PlaceCopies and puts m_count
 * and m_fit back to a single copy. Pattern and Fit therefore hold for one placement and must be
 * chosen again for the next.
 */
#include "VyCopyPlacement.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVySelectionSetTranslateTracker.h"
#include "CVyString.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>

namespace
{
constexpr int kDefaultCount = 5;
}

// The ids and the memory are kept by reference, so both must outlive this object. The origin of
// the user system is read once here; a later change of that system is not followed.
CVyCopyPlacement::CVyCopyPlacement(const char* context, CVyUserIO* io, CVyDocument* document, CVyDatabase* database,
                                   const std::vector<OdDbObjectId>& ids, Memory& memory)
  : m_io(io), m_document(document), m_database(database), m_ids(ids), m_context(context), m_memory(memory)
{
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(m_ucsOrigin, xAxis, yAxis);
}

CVyString CVyCopyPlacement::tr(const char* text, const char* comment) const
{
  return CVyString(QCoreApplication::translate(m_context, text, comment));
}

CVyString CVyCopyPlacement::option(const char* text) const
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

int CVyCopyPlacement::Interrupted(int result)
{
  // A cancel at the second point is a normal end of the command; other codes pass through
  // unchanged.
  return result == kVyCancel ? kVyNormal : result;
}

int CVyCopyPlacement::BasePoint(bool layerOption)
{
  for (;;)
  {
    // The list is built afresh each round because Multiple drops out once it has been chosen.
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Displacement"), option("Displacement"));
    if (layerOption)
      keywords.push_back(CVyString(L"_Layer"), option("active Layer"));
    if (!multiple)
      keywords.push_back(CVyString(L"_Multiple"), option("Multiple"));
    const CVyString defaultLocal = layerOption ? option("active Layer") : option("Displacement");
    m_io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = m_io->FormatOptionsPrompt(defaultLocal, tr("Specify from point"));
    // Relative point joins after the prompt text is made, so the keywords are set a second time
    // for the input itself.
    keywords.push_back(CVyString(L"_Relative point"), tr("Relative point"));
    m_io->SetInputFlagsAndKeywords(8, keywords);
    const int result = m_io->GetPoint(prompt, nullptr, nullptr, m_basePoint);
    if (result == kVyNormal)
      return kVyNormal;
    if (result != kVyKeyword)
      return result;
    CVyString keyword = m_io->GetInputKeyword();
    // An empty keyword stands for the default shown in the prompt.
    if (keyword.isEmpty())
      keyword = CVyString(layerOption ? L"_LAYER" : L"_DISPLACEMENT");
    if (keyword.equalNoCase(CVyString(L"_DISPLACEMENT")) || keyword.equalNoCase(CVyString(L"_RELATIVE")))
      return Displacement();
    if (keyword.equalNoCase(CVyString(L"_MULTIPLE")))
      multiple = true;
    else if (keyword.equalNoCase(CVyString(L"_LAYER")))
    {
      // A normal answer falls through to the loop, which asks for the from point again.
      const int answer = PromptLayer();
      if (answer != kVyNormal)
        return answer;
    }
  }
}

int CVyCopyPlacement::Displacement()
{
  // The displacement is typed in the user coordinate system: its offset from that system's
  // origin, which the preview starts from.
  const auto known = m_memory.displacement.find(m_document->GetSerial());
  const OdGeVector3d last = known == m_memory.displacement.end() ? OdGeVector3d() : known->second;
  // With the origin at (10,0,0) and a remembered (5,0,0), the default point is (15,0,0);
  // subtracting the origin below gives (5,0,0) again.
  const OdGePoint3d defaultPoint = m_ucsOrigin + last;
  m_io->SetInputFlagsAndKeywords(8, CVyKeywordArray());
  const CVyString prompt = m_io->FormatPointPrompt(tr("Specify displacement"), &defaultPoint);
  OdGePoint3d entered = defaultPoint;
  int result;
  {
    // The inner block ends the preview before the result is handled.
    CVySelectionSetTranslateTracker tracker(m_document, m_ids, m_ucsOrigin, 1, true);
    result = m_io->GetPoint(prompt, &defaultPoint, &m_ucsOrigin, entered, &tracker);
  }
  if (result != kVyNormal)
    return result;
  m_displacement = entered - m_ucsOrigin;
  m_memory.displacement[m_document->GetSerial()] = m_displacement;
  m_displacementMode = true;
  // A displacement is placed exactly once, so an earlier choice of Multiple is dropped.
  multiple = false;
  return kVyNormal;
}

int CVyCopyPlacement::AskCount()
{
  const auto known = m_memory.count.find(m_document->GetSerial());
  const int defaultCount = known == m_memory.count.end() ? kDefaultCount : known->second;
  m_io->SetEnterHint(CVyString());
  m_io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
  int value = defaultCount;
  const int result = m_io->GetInteger(
    m_io->FormatIntegerPrompt(tr("Specify number of elements to pattern"), &defaultCount), &defaultCount, value, 2,
    32767);
  // An answer without a value keeps single copies: the next placement still copies.
  if (result == kVyNormal)
  {
    m_memory.count[m_document->GetSerial()] = value;
    // The number asked for includes the original: 5 elements make 4 copies. The lower limit of 2
    // keeps m_count at 1 or more.
    m_count = value - 1;
  }
  m_fit = false;
  return result;
}

void CVyCopyPlacement::Place(const OdGeVector3d& offset)
{
  std::vector<OdGeVector3d> offsets;
  // Counting starts at 1 because the original already stands at offset zero. With an offset of
  // (8,0,0) and m_count 4, Pattern gives x offsets 8, 16, 24, 32, while Fit divides the distance
  // and gives 2, 4, 6, 8.
  for (int i = 1; i <= m_count; ++i)
    offsets.push_back(offset * (m_fit ? double(i) / m_count : double(i)));
  PlaceCopies(offsets);
  m_count = 1;
  m_fit = false;
  // Counts placements, not copies: a row of four is one step for Undo.
  ++m_placed;
}

int CVyCopyPlacement::Placements()
{
  for (;;)
  {
    VyCommandUtils::SetLastPointUnrecorded(m_database, m_basePoint);
    if (m_displacementMode)
    {
      Place(m_displacement);
      return kVyNormal;
    }
    CVyKeywordArray keywords;
    // m_count is at least 1, so either Pattern or Fit is offered in each round and the list is not
    // empty when its first word is read below.
    if (m_fit || m_count == 1)
      keywords.push_back(CVyString(L"_Pattern"), option("Pattern"));
    if (m_count > 1 && !m_fit)
      keywords.push_back(CVyString(L"_Fit"), option("Fit"));
    if (m_placed > 0)
    {
      keywords.push_back(CVyString(L"_Exit"), option("Exit"));
      keywords.push_back(CVyString(L"_Undo"), option("Undo"));
    }
    m_io->SetInputFlagsAndKeywords(0, keywords);
    CVyString prompt;
    if (m_placed == 0)
    {
      // Only a single copy gets the hint, since Enter is ignored while a row is being set up.
      if (m_count == 1)
        m_io->SetEnterHint(tr("Enter to use first point as displacement"));
      prompt = m_io->FormatPrompt(tr("Specify second point"));
    }
    else
      prompt = m_io->FormatOptionsPrompt(CVyKeywordArray::DisplayWord(keywords.At(0)), tr("Specify second point"));
    // Cleared once the prompt is made, so that the hint does not carry over to a later prompt.
    m_io->SetEnterHint(CVyString());
    if (m_count == 1)
    {
      keywords.push_back(CVyString(L"_Array"), option("Array"));
      m_io->SetInputFlagsAndKeywords(0, keywords);
    }
    OdGePoint3d second;
    int result;
    {
      // The preview gets the same count and spacing mode that Place will use.
      CVySelectionSetTranslateTracker tracker(m_document, m_ids, m_basePoint, m_count, !m_fit);
      result = m_io->GetPoint(prompt, nullptr, &m_basePoint, second, &tracker);
    }
    if (result == kVyNormal)
    {
      Place(second - m_basePoint);
      if (!GoesOn())
        return kVyNormal;
      continue;
    }
    if (result != kVyKeyword)
      return Interrupted(result);
    const CVyString keyword = m_io->GetInputKeyword();
    if (keyword.isEmpty())
    {
      // Enter has three meanings: with a row pending it just asks again, after a placement it ends
      // the command, and at the first prompt it uses the base point.
      if (m_count > 1)
        continue;
      if (m_placed > 0)
        return kVyNormal;
      // The base point, as typed in the user system, is the displacement.
      multiple = false;
      // With the base point at (3,4,0) and the user origin at (1,1,0), the copy moves by (2,3,0).
      Place(m_basePoint - m_ucsOrigin);
      if (!GoesOn())
        return kVyNormal;
      continue;
    }
    if (keyword.equalNoCase(CVyString(L"_EXIT")))
      return kVyNormal;
    const bool pattern = keyword.equalNoCase(CVyString(L"_PATTERN")) || keyword.equalNoCase(CVyString(L"_ARRAY"));
    if (keyword.equalNoCase(CVyString(L"_UNDO")))
      VyCommandUtils::UndoCountedStep(m_database, m_placed, m_io, tr("Command has been completely undone."));
    else if (keyword.equalNoCase(CVyString(L"_FIT")))
      m_fit = true;
    else if (pattern)
    {
      m_patternChosen = true;
      // The count is asked only when coming from single copies. Choosing Pattern during Fit keeps
      // the count and changes the spacing alone.
      if (m_count == 1 && AskCount() == kVyCancel)
        return kVyNormal;
      m_fit = false;
    }
  }
}
