/*
 * Runs the dialogue of the offset command: it asks for a distance and passes it, or the choice of
 * a through point, to InnerOffsetLoop. Execute repeats its prompt while keywords lead to
 * AskGapType, AskDelete, AskLayer or MultipleOffsets, so a changed setting shows in the next
 * status message. The delete and layer choices are static and shared by all instances, while the
 * gap type is kept through VyOffsetSettings. A cancel at the prompts asked here ends the command.
 */
#include "VyCommandOffset.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"
#include "VyOffsetSettings.h"

#include <QCoreApplication>

// Static, so both choices outlive a run and are the defaults of the next one, until
// ResetToDefaults clears them.
bool CVyCommandOffset::ms_erase = false;
bool CVyCommandOffset::ms_layerCurrent = false;

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandOffset", text, comment));
}

// Qt looks up a translation by text and comment together, so the same word can be translated
// differently in each group; the strings must match the translation files.
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMainComment = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kLayerComment = "[GROUP LAYER] Command Option: Upper- and Lowercase letters are relevant.";

// Compares the whole word without regard to case, so "_LAyer" and "_Layer" lead to the same branch
// in Execute.
bool is(const CVyString& keyword, const wchar_t* name) { return keyword.equalNoCase(CVyString(name)); }

} // namespace

CVyCommandOffset::CVyCommandOffset() : CVyCommandReset(this)
{
  AddFlags(2);
}

OdString CVyCommandOffset::localName() const
{
  return tr("OFFSET", "Command Name: Needs to be unique and all uppercase.");
}

// Resets the two static choices only; the gap type stays as VyOffsetSettings has it.
void CVyCommandOffset::ResetToDefaults(CVyCommandContext*)
{
  ms_erase = false;
  ms_layerCurrent = false;
}

// The codes are the ones AskGapType stores; an unknown code gives an empty name in the status
// message.
OdString CVyCommandOffset::gapType(int code)
{
  switch (code)
  {
  case 0:
    return L"Natural";
  case 1:
    return L"Arc";
  case 2:
    return L"Chamfer";
  default:
    return OdString();
  }
}

int CVyCommandOffset::Execute(CVyCommandContext* context)
{
  m_offsetCount = 0;
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;
  // Opened before the first prompt and held until the method returns, so all that the run changes
  // falls inside one undo block.
  VyCommandUtils::UndoBlock undo(database.get());
  // A negative stored distance stands for the through point mode: 2.5 offers 2.5 as the default,
  // -1 offers "Through point".
  const double stored = database->getOFFSETDIST();
  // A single preselected entity is kept, a larger preselection is dropped.
  if (io->Preselection().size() > 1)
    io->SetPreselection({});
  m_gapType = VyOffsetSettings::GapType();

  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Delete"), tr("Delete", kMainComment));
    keywords.push_back(CVyString(L"_DIstances"), tr("DIstances", kMainComment));
    keywords.push_back(CVyString(L"_Layer"), tr("destination Layer", kMainComment));
    keywords.push_back(CVyString(L"_Through point"), tr("Through point", kMainComment));
    keywords.push_back(CVyString(L"_Gaptype"), tr("Gap type", kMainComment));
    const CVyString defaultText = stored >= 0 ? io->DistanceToString(stored) : tr("Through point", kMainComment);
    io->SetInputFlagsAndKeywords(1, keywords);
    const CVyString prompt = io->FormatStringPrompt(tr("Specify distance"), &defaultText);
    // The prompt is already formed, so it cannot list these three keywords; setting the list again
    // below still lets them be typed.
    keywords.push_back(CVyString(L"_Erase"), tr("Erase", kMainComment));
    keywords.push_back(CVyString(L"_Multiple offsets"), tr("Multiple offsets", kMainComment));
    keywords.push_back(CVyString(L"_LAyer"), tr("LAyer", kMainComment));
    io->SetInputFlagsAndKeywords(1, keywords);
    io->PrintMessage(CVyString(tr("Active settings: Delete source=%1 Layer=%2 Gap type=%3")
                                 .toQString()
                                 .arg((ms_erase ? tr("Yes") : tr("No")).toQString(),
                                      (ms_layerCurrent ? tr("Active") : tr("Source")).toQString(),
                                      CVyString(gapType(VyOffsetSettings::GapType())).toQString())));

    double distance = stored;
    int result = io->GetDistance(prompt, &stored, nullptr, distance);
    CVyString keyword = io->GetInputKeyword();
    // With a negative stored value, accepting the default returns that value unchanged, for
    // example -1. It is turned into an empty keyword, which the next step reads as the through
    // point, so it does not reach the check for positive distances.
    if (result == kVyNormal && stored < 0 && distance == stored)
    {
      result = kVyKeyword;
      keyword = CVyString();
    }
    if (result == kVyKeyword && keyword.isEmpty())
      keyword = CVyString(L"_THROUGH");

    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyKeyword)
    {
      // Stays normal for branches that have no sub-prompt to cancel, so the loop then asks for the
      // distance again.
      int sub = kVyNormal;
      if (is(keyword, L"_Gaptype"))
        sub = AskGapType(context);
      else if (is(keyword, L"_THROUGH"))
        return InnerOffsetLoop(context, stored, true);
      else if (is(keyword, L"_ERASE") || is(keyword, L"_Delete"))
        sub = AskDelete(context);
      else if (is(keyword, L"_LAYER"))
        sub = AskLayer(context);
      else if (is(keyword, L"_Multiple") || is(keyword, L"_Distances"))
        MultipleOffsets(context);
      if (sub == kVyCancel)
        return kVyCancel;
      continue;
    }
    if (result == kVyNormal)
    {
      // A stored distance of 0 is offered as the default, but accepting it ends up here too and
      // the prompt returns.
      if (distance <= 0)
      {
        io->PrintMessage(tr("Value must be positive and nonzero."));
        continue;
      }
      return InnerOffsetLoop(context, distance, false);
    }
  }
}

int CVyCommandOffset::AskGapType(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Arc"), tr("Arc", kOptionComment));
  keywords.push_back(CVyString(L"_Chamfer"), tr("Chamfer", kOptionComment));
  keywords.push_back(CVyString(L"_Natural"), tr("Natural", kOptionComment));
  // Both arrays are indexed by the gap type code, 0 Natural, 1 Arc, 2 Chamfer, and must keep that
  // order; the keyword list above has an order of its own.
  const CVyString locals[] = {tr("Natural", kOptionComment), tr("Arc", kOptionComment), tr("Chamfer", kOptionComment)};
  const wchar_t* const globals[] = {L"_Natural", L"_Arc", L"_Chamfer"};
  // A stored code outside 0 to 2 would read past the arrays, so Natural is offered instead.
  const int current = m_gapType >= 0 && m_gapType <= 2 ? m_gapType : 0;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(locals[current], CVyString());
    CVyString answer;
    const int result = io->GetKeyword(prompt, CVyString(globals[current]), answer);
    if (result == kVyCancel)
      return kVyCancel;
    int code = -1;
    if (is(answer, L"_Arc"))
      code = 1;
    else if (is(answer, L"_Chamfer"))
      code = 2;
    else if (is(answer, L"_Natural"))
      code = 0;
    // An answer that is none of the three words asks again and leaves the setting as it was.
    if (code < 0)
      continue;
    m_gapType = code;
    // Written to the shared settings as well, because the status message in Execute reads the gap
    // type from there and not from the member.
    VyOffsetSettings::SetGapType(code);
    return kVyNormal;
  }
}

// Offers the present choice as the default and changes it only on a clear Yes or No; a cancel
// leaves it as it was and ends the command.
int CVyCommandOffset::AskDelete(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Yes"), tr("Yes", kOptionComment));
  keywords.push_back(CVyString(L"_No"), tr("No", kOptionComment));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatYesNoPrompt(tr("Delete source entity?"),
                                                   ms_erase ? tr("Yes", kOptionComment) : tr("No", kOptionComment));
    CVyString answer;
    const int result = io->GetKeyword(prompt, CVyString(ms_erase ? L"_Yes" : L"_No"), answer);
    if (result == kVyCancel)
      return kVyCancel;
    if (is(answer, L"_Yes") || is(answer, L"_No"))
    {
      ms_erase = is(answer, L"_Yes");
      return kVyNormal;
    }
  }
}

int CVyCommandOffset::AskLayer(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Active"), tr("Active", kLayerComment));
  keywords.push_back(CVyString(L"_Source"), tr("Source", kLayerComment));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt =
      io->FormatOptionsPrompt(ms_layerCurrent ? tr("Active", kLayerComment) : tr("Source", kLayerComment), CVyString());
    // "Current" is accepted as another word for "Active". It joins a copy of the list after the
    // prompt is formed, so the prompt does not offer it.
    CVyKeywordArray withCurrent = keywords;
    withCurrent.push_back(CVyString(L"_Current"), tr("Current", kLayerComment));
    io->SetInputFlagsAndKeywords(0, withCurrent);
    const CVyString defaultGlobal(ms_layerCurrent ? L"_Active" : L"_Source");
    CVyString answer;
    const int result = io->GetKeyword(prompt, defaultGlobal, answer);
    if (result == kVyCancel)
      return kVyCancel;
    // An empty answer takes the default that the prompt showed, so the present choice stays.
    if (answer.isEmpty())
      answer = defaultGlobal;
    if (is(answer, L"_Current") || is(answer, L"_Active") || is(answer, L"_Source"))
    {
      // Active and Current both give true; only Source gives false.
      ms_layerCurrent = !is(answer, L"_Source");
      return kVyNormal;
    }
  }
}
