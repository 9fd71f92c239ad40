// The new-drawing variants of "_DOCINIT".
#include "VyCommandDOCINIT.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocRequest.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyOpenNewUtils.h"
#include "CVyProfileStore.h"
#include "CVyScaleList.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandClose.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
// The second argument is Qt's disambiguation text. It must match the translation entry, so
// changing its wording loses the translation of that string.
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandDOCINIT", text, comment);
}

CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// In single-document mode the drawing a new one replaces gets the save question first.
int saveQuestionInSdi(CVyCommandContext* context)
{
  // With several documents allowed nothing gets replaced, so there is nothing to save and the
  // caller may go on.
  if (!app()->IsSingleDocumentMode())
    return kVyNormal;
  // A result other than kVyNormal, such as a cancel, must stop the caller before it makes the new
  // drawing.
  return CVyCommandClose::SaveBeforeClose(context, ACTIVE_DOCUMENT(), 0x18);
}

// Short form for the variants in this file, which have neither a password nor the second string to
// pass. An empty template path asks for a drawing without template.
int requestNew(CVyCommandContext* context, int caller, const CVyString& templatePath, int imperial)
{
  return CVyCommandDOCINIT::DoNewDoc(context->getDocument(), caller, templatePath, imperial, OdString(), CVyString());
}

void printTemplateMissing(CVyUserIO* io, const CVyString& name)
{
  const CVyString message(QStringLiteral("\n") + tr("Template \"%1\" cannot be loaded.").arg(name.toQString()));
  // DoNew can get here without user input, so the message then goes out through the system
  // services.
  if (io)
    io->PrintMessage(message);
  else
    GetVySystemServices()->Print(message);
}
// Sends the same request as DoNewDoc with an empty template, but returns the document itself,
// because newWithoutTemplate still has to set up its database.
CVyDocument* requestWithoutTemplate(CVyCommandContext* context, int caller, int imperial)
{
  CVyDocRequest request;
  request.action = 44;
  request.mode = imperial;
  request.document = context->getDocument();
  request.caller = caller;
  return GetVySystemServices()->GetDocumentManager()->NewFromTemplate(CVyString(), &request, OdString(), CVyString());
}

// The default scales of a drawing without template come from the profile's scale-list file,
// those of the drawing's unit system only.
void takeProfileScales(CVyUserIO* io, CVyDatabase* database, int type)
{
  const QString path =
    GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Scale List File")).toString();
  // Without a usable file the drawing keeps the scales it was made with, and nothing is reported.
  if (path.isEmpty() || !QFileInfo(path).isFile())
    return;
  const CVyScaleList file{CVyString(path)};
  // A file that exists but cannot be read properly is reported, and the drawing's scales stay
  // untouched.
  if (!file.Error().isEmpty())
  {
    const CVyString message(QStringLiteral("\n") + file.Error().toQString());
    if (io)
      io->PrintMessage(message);
    else
      GetVySystemServices()->Print(message);
    return;
  }
  const std::vector<CVyScale> scales = file.GetScaleList(type);
  // Updating with an empty list is avoided, so a file without scales for this unit system leaves
  // the present ones in place.
  if (scales.empty())
    return;
  CVyScaleList list(database, false, false);
  // The list works on its own copy of the scales: the update takes effect in the drawing through
  // SaveScaleList.
  list.UpdateScaleList(scales, type, true, true);
  list.SaveScaleList(database);
}

// Answers 2 (imperial) and 3 (metric) of the template question.
int newWithoutTemplate(CVyCommandContext* context, CVyUserIO* io, int caller, int answer)
{
  // Answer 2 gives mode 1 and imperial scales; answer 3 gives mode 0, metric scales and the
  // display precision set below.
  const bool imperial = answer == 2;
  CVyDocument* made = requestWithoutTemplate(context, caller, imperial ? 1 : 0);
  if (!made || !made->GetDatabase())
    return kVyNormal;
  CVyDatabase* database = made->GetDatabase();
  if (!imperial)
    database->setLUPREC(3);
  takeProfileScales(io, database, imperial ? CVyScaleList::kImperial : CVyScaleList::kMetric);
  // Has to come last. The precision and the scales change the database, and without this reset an
  // untouched new drawing would count as modified and bring up the save question.
  database->setDBMOD(0);
  return kVyNormal;
}
} // namespace

// Counterpart of DoOpenDoc for new drawings: action 44 and the unit choice go into the request,
// and the document manager makes the drawing. A missing document is reported as kVyError without
// further detail.
int CVyCommandDOCINIT::DoNewDoc(CVyDocument* document, int caller, const CVyString& templatePath, int imperial,
                                const OdString& password, const CVyString& other)
{
  CVyDocRequest request;
  request.action = 44;
  request.mode = imperial;
  request.document = document;
  request.caller = caller;
  CVyDocument* made = GetVySystemServices()->GetDocumentManager()->NewFromTemplate(templatePath, &request, password, other);
  return made ? kVyNormal : kVyError;
}

// Settles the save question, asks for a template and requests the drawing. The answer leads one of
// three ways: no template with chosen units, no template at all, or a named template that is
// looked up first.
int CVyCommandDOCINIT::DoNew(CVyCommandContext* context, int caller)
{
  const int saved = saveQuestionInSdi(context);
  if (saved != kVyNormal)
    return saved;
  CVyUserIO* io = UserIO(context);
  const QString last = app()->GetString(L"NEWTEMPLATE").toQString();
  // The bare file name is offered as the default, not its path. Accepting it therefore relies on
  // the lookup below, which also tries the template folder.
  const CVyString lastName(QFileInfo(last).fileName());
  const CVyString folder(GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Drawing Template File Location")).toString());
  CVyString chosen;
  // Starts at a value that is neither 2 nor 3, so a question that leaves it alone is not taken for
  // a choice of units.
  int answer = 1;
  std::vector<CVyString> names;
  std::vector<CVyString> patterns;
  CVyOpenNewUtils::GetNewOptions(0, names, patterns);
  const CVyString filter = CVyOpenNewUtils::GetFilter(names, patterns);
  const CVyString title(tr("Specify Template"));
  const int flags = 1 | CVyUserIO::kVyFileOfferNoTemplate;
  int filterIndex = 0;
  int code = kVyNormal;
  if (!io)
    code = CVyUserIO::GetFileNameStatic_Obsolete(&answer, chosen, 0, 1, title, CVyString(), filter, folder, &filterIndex,
                                                 nullptr, flags, nullptr);
  else
  {
    bool useDialog = GetDocumentFileDia();
    // Making "." a keyword lets the user ask for no template by typing it.
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"."), CVyString(tr(". for none,.",
                                                    "Command Option: Upper- and Lowercase letters are relevant."))});
    // The typed name is looked up below (in the template folder too), so that "." stays ".".
    code = io->GetFileName(&useDialog, CVyString(tr("Specify template file")), lastName, &answer, chosen, 0, 1, title,
                           CVyString(), filter, folder, &filterIndex, nullptr, flags, nullptr);
    // Cleared at once, whatever the answer was, so that the next question does not accept "." as a
    // keyword.
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  }
  // Tested before the name, since these two answers need no file name.
  if (code == kVyNormal && (answer == 2 || answer == 3))
    return newWithoutTemplate(context, io, caller, answer);
  // The "." may come back as a keyword or as plain text, and both mean no template. Other codes, a
  // cancel among them, end the command.
  if (code == kVyKeyword || (code == kVyNormal && chosen == CVyString(L".")))
    chosen = CVyString();
  else if (code != kVyNormal)
    return code;
  if (chosen.isEmpty())
  {
    requestNew(context, caller, CVyString(), 0);
    return kVyNormal;
  }
  // The name is tried as given first, so a full path or a file on the search path wins over one of
  // the same name in the template folder.
  CVyString found = GetVySystemServices()->FindFile(chosen);
  if (found.isEmpty() && !folder.isEmpty())
  {
    QString inFolder = QDir(folder.toQString()).filePath(chosen.toQString());
    // A name without suffix gets one: "plan" is looked for as "plan.dwt", while "plan.dwg" stays
    // as typed.
    if (QFileInfo(inFolder).suffix().isEmpty())
      inFolder += QStringLiteral(".dwt");
    found = GetVySystemServices()->FindFile(CVyString(inFolder));
  }
  if (found.isEmpty())
    printTemplateMissing(io, chosen);
  // If nothing was found the path is empty, so after the message the user still gets a drawing,
  // one without template.
  requestNew(context, caller, found, 0);
  // A template that was not found does not replace the one remembered.
  if (!found.isEmpty())
    app()->SetString(L"NEWTEMPLATE", found);
  return kVyNormal;
}

// Makes a drawing without asking for a template: the profile's name comes first, then NEWTEMPLATE,
// and only if both are empty does it turn to DoNew and its question.
int CVyCommandDOCINIT::DoSmartNew(CVyCommandContext* context, int caller)
{
  const int saved = saveQuestionInSdi(context);
  if (saved != kVyNormal)
    return saved;
  QString name =
    GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Template file name for SmartNew")).toString();
  if (name.isEmpty())
    name = app()->GetString(L"NEWTEMPLATE").toQString();
  if (name.isEmpty())
    return DoNew(context, caller);
  const CVyString found = GetVySystemServices()->FindFile(CVyString(name));
  // Unlike DoNew, a configured template that cannot be found ends the command with an error, and
  // no drawing is made.
  if (found.isEmpty())
  {
    printTemplateMissing(UserIO(context), CVyString(name));
    return kVyError;
  }
  requestNew(context, caller, found, 0);
  return kVyNormal;
}

// Puts a fresh database into the active document instead of having the document manager make a new
// one, so the document stays and its drawing is replaced.
int CVyCommandDOCINIT::DoRNew(CVyCommandContext* context)
{
  if (!UserIO(context))
    return kVyError;
  CVyDocument* active = ACTIVE_DOCUMENT();
  // Asked in multiple-document mode too, because here the active drawing is replaced in either
  // mode.
  const int saved = CVyCommandClose::SaveBeforeClose(context, active, 0x18);
  if (saved != kVyNormal)
    return saved;
  if (!active)
    return kVyError;
  CVyDatabase* old = active->GetDatabase();
  CVyDatabasePtr db(new CVyDatabase());
  // Units and plot style mode carry over from the old drawing. They must be read before
  // SetDatabase puts the new database in its place.
  db->setMEASUREMENT(old->getMEASUREMENT());
  db->setPSTYLEMODE(old->getPSTYLEMODE());
  // Follows the two settings above, which would otherwise leave the new drawing marked as changed.
  db->setDBMOD(0);
  db->GetFileData()->SetAutoName(GetVySystemServices()->GetDocumentManager()->NextAutoName());
  // Done once the database is complete, so the document never holds one without its settings or
  // name.
  active->SetDatabase(db);
  return kVyNormal;
}
