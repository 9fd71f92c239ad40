/*
 * Changes the drawing order of selected entities in the active space. DoDrawOrder leads the whole
 * run: it collects the entities, settles the choice, asks for reference entities where the choice
 * is above or under, and only then opens the sort table and moves the ids. A cancel during any
 * question therefore leaves the drawing unchanged. The helpers return kVy codes, and kVyNormal
 * with an empty id list means that nothing was picked.
 */
#include "VyCommandDrawOrder.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbSortentsTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandDrawOrder", text));
}

// Qt finds a translation by context, source text and disambiguation together, so the third
// argument is part of the key and must match the translation files.
CVyString option(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandDrawOrder", text,
                                               "[GROUP OPTION] Command Option: Upper- and Lowercase letters are relevant."));
}

CVyString commandName(const char* context, const char* name)
{
  return CVyString(QCoreApplication::translate(context, name, "Command Name: Needs to be unique and all uppercase."));
}

int select(CVyUserIO* io, CVySelectionSet* set, const CVyString& prompt)
{
  return io->GetSelection(1, set, 0x7f1ff, prompt, CVyString(), 0, 0, 0, 121, 0);
}
} // namespace

OdString CVyCommandDrawOrder::localName() const
{
  return commandName("CVyCommandDrawOrder", "DISPLAYORDER");
}
OdString CVyCommandDrawOrder_FRONT::localName() const
{
  return commandName("CVyCommandDrawOrder_FRONT", "DISPLAYORDER_FRONT");
}
OdString CVyCommandDrawOrder_BACK::localName() const
{
  return commandName("CVyCommandDrawOrder_BACK", "DISPLAYORDER_BACK");
}
OdString CVyCommandDrawOrder_ABOVE::localName() const
{
  return commandName("CVyCommandDrawOrder_ABOVE", "DISPLAYORDER_ABOVE");
}
OdString CVyCommandDrawOrder_UNDER::localName() const
{
  return commandName("CVyCommandDrawOrder_UNDER", "DISPLAYORDER_UNDER");
}

// Needs a non-null CVyUserIO, which DoDrawOrder checks first. An ended selection (kVyNone) becomes
// kVyNormal with no ids; on other failures ids is left untouched.
int CVyCommandDrawOrder::GetEntities(CVyCommandContext* context, Ids& ids)
{
  CVyUserIO* io = GetVyUserIO(context);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  set->Clear();
  io->SetInputFlags(0);
  const int result = select(io, set.get(), CVyString());
  if (result == kVyNone)
  {
    ids.clear();
    return kVyNormal;
  }
  if (result == kVyNormal)
    ids = set->Ids();
  return result;
}

// The choice is both input and output: kFront to kUnder return at once, so the fixed subclasses
// ask nothing here, while kAsk brings up the keyword question.
int CVyCommandDrawOrder::GetOption(CVyCommandContext* context, int& choice)
{
  if (choice >= kFront && choice <= kUnder)
    return kVyNormal;
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords{L"_Above entities", option("Above entities"), L"_Back", option("in Back"),
                           L"_Front", option("in Front"), L"_Under entities", option("Under entities")};
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(option("in Back"), CVyString());
  // The prompt is already formatted, so these two spellings are accepted as input without being
  // shown in it. The keywords must then be set again for the longer list to apply.
  keywords.Add(L"_ABove objects", option("ABove objects"));
  keywords.Add(L"_UNder objects", option("UNder objects"));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int result = io->GetKeyword(prompt, L"_Back", answer);
  if (result != kVyNormal)
    return result;
  // A keyword of several words is reported by its first word.
  const CVyString word(answer.toQString().section(QLatin1Char(' '), 0, 0));
  // The first word is enough to tell the options apart: "_Above entities" and "_ABove objects"
  // both arrive here as "_Above".
  if (word.EqualsNoCase(L"_FRONT"))
    choice = kFront;
  else if (word.EqualsNoCase(L"_BACK"))
    choice = kBack;
  else if (word.EqualsNoCase(L"_ABOVE"))
    choice = kAbove;
  else if (word.EqualsNoCase(L"_UNDER"))
    choice = kUnder;
  return kVyNormal;
}

// Asks until the references share no id with the entities to move, since an entity cannot be
// placed above or under itself. With ids {A, B}, the references {B, C} are refused because of B.
int CVyCommandDrawOrder::GetReferenceEntities(CVyCommandContext* context, const Ids& ids, Ids& references)
{
  CVyUserIO* io = GetVyUserIO(context);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  set->Clear();
  io->SetInputFlags(0);
  const CVyString prompt = io->FormatPrompt(tr("Specify reference entities"));
  for (;;)
  {
    const int result = select(io, set.get(), prompt);
    if (result == kVyNone)
    {
      references.clear();
      return kVyNormal;
    }
    if (result != kVyNormal)
      return result;
    references = set->Ids();
    const bool shared = std::any_of(references.begin(), references.end(), [&](OdDbObjectId id) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
    if (!shared)
      return kVyNormal;
    io->PrintMessage(tr("Cannot use same entities"));
    // The same set serves the next round, so the refused picks must be dropped first.
    set->Clear();
  }
}

int CVyCommandDrawOrder::DoDrawOrder(CVyCommandContext* context, int choice)
{
  // Accepts 0 (kAsk) to 4 (kUnder); -1 or 5 gives kVyError before anything is asked.
  if (choice < kAsk || choice > kUnder)
    return kVyError;
  if (!GetVyUserIO(context))
    return kVyError;
  Ids ids;
  int result = GetEntities(context, ids);
  // An empty selection ends the command here with kVyNormal, before the option is asked.
  if (result != kVyNormal || ids.empty())
    return result;
  result = GetOption(context, choice);
  if (result != kVyNormal)
    return result;
  Ids references;
  if (choice == kAbove || choice == kUnder)
  {
    result = GetReferenceEntities(context, ids, references);
    if (result != kVyNormal)
      return result;
  }
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  if (!space)
    return kVyError;
  // The argument true creates the sort table when the space has none yet.
  OdDbSortentsTablePtr table = space->getSortentsTable(true);
  if (!table)
    return kVyError;
  switch (choice)
  {
  case kFront: table->moveToTop(ids); break;
  case kBack: table->moveToBottom(ids); break;
  default:
    // Without references the order stays as it is.
    table->getRelativeDrawOrder(references, false);
    // The move is made against a single target id, taken from the references after they have been
    // put in drawing order.
    if (choice == kAbove)
      table->moveAbove(ids, vyGetTop(table.get(), references));
    else
      table->moveBelow(ids, vyGetBottom(table.get(), references));
    break;
  }
  return kVyNormal;
}
