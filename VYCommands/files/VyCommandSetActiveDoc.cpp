/*
 * Asks on the command line whether to search by name or by number, reads that value, then walks
 * the open documents and activates the first one that matches. Both prompts must succeed before a
 * document is looked at; without a user interface, or when a prompt does not end normally, the
 * command ends with kVyError. A search that finds nothing prints a message and still ends with
 * kVyNormal.
 */
#include "VyCommandSetActiveDoc.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSetActiveDoc", text, comment));
}
} // namespace

CVyCommandSetActiveDoc::CVyCommandSetActiveDoc()
{
  AddFlags(0x11809000);
}

OdString CVyCommandSetActiveDoc::localName() const
{
  return tr("SETACTIVEDOCUMENT", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandSetActiveDoc::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const char* const option = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
  io->SetInputFlagsAndKeywords(0x80, CVyKeywordArray{CVyString(L"_Name"), tr("Name", option), CVyString(L"_NUmber"),
                                                      tr("NUmber", option)});
  CVyString choice;
  if (io->GetKeyword(io->FormatPrompt(CVyString()), CVyString(), choice) != kVyNormal)
    return kVyError;
  // Only the global words are compared, without regard to case, so "_Name" from the keyword list
  // matches "_NAME" here.
  const bool byName = choice.EqualsNoCase(L"_NAME");
  if (!byName && !choice.EqualsNoCase(L"_NUMBER"))
    return kVyError;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  CVyString name;
  int number = 0;
  // Only one of the two prompts runs. The other variable keeps its initial value, and the loop
  // does not read it, because byName picks the comparison as well.
  if (byName ? io->GetString(1, CVyString(), nullptr, name) != kVyNormal
             : io->GetInteger(CVyString(), nullptr, number) != kVyNormal)
    return kVyError;

  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  for (int i = 0; i < manager->GetDocumentCount(); ++i)
  {
    CVyDocument* document = manager->GetDocument(i);
    // The number as a whole integer: 65537 is not document 1.
    const bool matches = byName ? document->GetFileName().EqualsNoCase(name)
                                : static_cast<long long>(document->GetDocNumber()) == number;
    if (matches)
    {
      // The search stops at the first match, so of two documents with an equal name the one with
      // the lower index becomes active.
      manager->ActivateDocument(document);
      return kVyNormal;
    }
  }
  io->PrintMessage(tr("Specified document is not opened"));
  return kVyNormal;
}
