/*
 * Runs the counted form of redo: one prompt takes either a number or the keywords All and Last,
 * and each path ends in redoStep, which turns a thrown OdError into a printed reason and false.
 * The callers test hasRedo before each step, so an empty history gives a message of its own
 * instead of an error.
 */
#include "VyCommandMRedo.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMRedo", text, comment));
}

// One redo; false (with the reason printed) when it could not be applied.
bool redoStep(CVyUserIO* io, CVyDatabase* db)
{
  try
  {
    db->redo();
    return true;
  }
  catch (const OdError& e)
  {
    io->PrintMessage(CVyString(e.description()));
    return false;
  }
}
} // namespace

OdString CVyCommandMRedo::localName() const
{
  return tr("REDON", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandMRedo::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = context->getDocument()->GetDatabase();
  const char* comment = "Command Option: Upper- and Lowercase letters are relevant.";
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_All", tr("All", comment), L"_Last", tr("Last", comment)});
  const int one = 1;
  int count = 0;
  // A keyword comes back as kVyKeyword and leaves count unused; a number is limited to 1 through
  // 32767, with 1 as the default.
  const int result =
    io->GetInteger(io->FormatIntegerPrompt(tr("Specify number of actions to redo"), &one), &one, count, 1, 32767);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyKeyword)
  {
    const CVyString answer = io->GetInputKeyword();
    if (answer.equalNoCase(L"_ALL"))
    {
      if (!db->hasRedo())
        io->PrintMessage(tr("Nothing to redo"));
      // redoStep must stay in the condition: a step that fails may leave hasRedo true, and the
      // loop would then not end.
      while (db->hasRedo() && redoStep(io, db))
      {
      }
    }
    else if (answer.equalNoCase(L"_LAST"))
    {
      if (db->hasRedo())
        redoStep(io, db);
      else
        io->PrintMessage(tr("Nothing to redo"));
    }
    return kVyNormal;
  }
  if (result != kVyNormal)
    return kVyNormal;
  // Asking for 5 with 2 steps available redoes both, then prints the message on the third pass and
  // stops.
  for (int i = 0; i < count; ++i)
  {
    if (!db->hasRedo())
    {
      io->PrintMessage(tr("Nothing to redo"));
      break;
    }
    if (!redoStep(io, db))
      break;
  }
  return kVyNormal;
}
