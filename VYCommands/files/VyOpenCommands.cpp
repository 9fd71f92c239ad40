// The open and new commands: each asks the document manager for a document in which
// "_DOCINIT" does the work, or calls a replace variant for the active document.
#include "VyCommandDxfIn.h"
#include "VyCommandNew.h"
#include "VyCommandOpen.h"
#include "VyCommandQOpen.h"
#include "VyCommandRNew.h"
#include "VyCommandROpen.h"
#include "VyCommandSmartNew.h"

#include "CVyApplicationServices.h"
#include "CVyDocRequest.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdEdCommandStack.h"
#include "VyCommandDOCINIT.h"
#include "VyOpenStatusReactor.h"

#include <QCoreApplication>

namespace
{
// Passed to translate as the disambiguation, which is part of the lookup key: a changed text here
// no longer finds the existing translations.
const char* const kName = "Command Name: Needs to be unique and all uppercase.";

// Sets the action alone; the other fields keep the defaults of CVyDocRequest.
CVyDocRequest request(int action)
{
  CVyDocRequest r;
  r.action = action;
  return r;
}

CVyDocumentManager* manager()
{
  return GetVySystemServices()->GetDocumentManager();
}

// Needs both the single document mode and an active document. With the mode on but nothing open
// there is nothing to replace, so OPEN and NEW take their usual way.
bool singleDocument()
{
  return GetVySystemServices()->GetApplicationServices()->IsSingleDocumentMode() && ACTIVE_DOCUMENT();
}

// Asks for a document with the action; 5100 when one came, else how the open ended.
int open(int action)
{
  // The reactor must be listening before Open runs, as it learns the outcome only from
  // notifications during the call. It is released when the function returns.
  std::shared_ptr<CVyOpenStatusReactor> reactor = CVyOpenStatusReactor::Create();
  CVyDocRequest r = request(action);
  return manager()->Open(CVyString(), nullptr, &r, OdString()) ? kVyNormal : reactor->GetOpenStatus();
}
} // namespace

CVyCommandOpen::CVyCommandOpen() { AddFlags(0x41009000); }
OdString CVyCommandOpen::localName() const { return CVyString(QCoreApplication::translate("CVyCommandOpen", "OPEN", kName)); }

// In single document mode the active document is replaced and the rest is skipped, the profile
// sync and the version message included. Otherwise a document is opened with action 32 and its
// file version is reported.
int CVyCommandOpen::Execute(CVyCommandContext* context)
{
  if (singleDocument())
    return CVyCommandDOCINIT::DoROpen(context);
  GetVySystemServices()->GetProfileStore()->Sync();
  std::shared_ptr<CVyOpenStatusReactor> reactor = CVyOpenStatusReactor::Create();
  CVyDocRequest r = request(32);
  CVyDocument* opened = manager()->Open(CVyString(), nullptr, &r, OdString());
  // No document means a cancelled or a failed open, and the reactor tells which: -5002 after a
  // cancel, -5001 after a failure or when no notification came.
  if (!opened)
    return reactor->GetOpenStatus();
  const CVyString version = CVyUtils::getDWGVersion(opened->GetDatabase()->originalFileVersion(), true);
  // The version text takes the place of %1, so a translation has to keep that marker.
  const CVyString message(
    QCoreApplication::translate("CVyCommandOpen", "Opening \"%1\" drawing file").arg(version.toQString()));
  // The active document is looked up anew after the open, and the message goes to its command
  // line. With none active the message is left out and the command still ends normally.
  if (CVyDocument* active = ACTIVE_DOCUMENT())
    active->getUserIO()->PrintMessage(message);
  return kVyNormal;
}

CVyCommandROpen::CVyCommandROpen() { AddFlags(static_cast<int>(0x80000000u)); }
OdString CVyCommandROpen::localName() const { return CVyString(QCoreApplication::translate("CVyCommandROpen", "REPLACEOPEN", kName)); }
// Replaces without asking for the single document mode, unlike OPEN, which takes this path only in
// that mode.
int CVyCommandROpen::Execute(CVyCommandContext* context) { return CVyCommandDOCINIT::DoROpen(context); }

CVyCommandQOpen::CVyCommandQOpen() { SetFlags(0x1000); }
OdString CVyCommandQOpen::localName() const { return CVyString(QCoreApplication::translate("CVyCommandQOpen", "SMARTOPEN", kName)); }
// Goes through the shared helper, so there is no test for single document mode and no version
// message as in OPEN.
int CVyCommandQOpen::Execute(CVyCommandContext*) { return open(34); }

CVyCommandDxfIn::CVyCommandDxfIn() { AddFlags(0x1000000); }
OdString CVyCommandDxfIn::localName() const { return CVyString(QCoreApplication::translate("CVyCommandDxfIn", "IMPORTDXF", kName)); }
// The same path as SMARTOPEN; only the action number, 35 in place of 34, tells the two requests
// apart.
int CVyCommandDxfIn::Execute(CVyCommandContext*) { return open(35); }

CVyCommandNew::CVyCommandNew() { AddFlags(0x41009000); }
OdString CVyCommandNew::localName() const { return CVyString(QCoreApplication::translate("CVyCommandNew", "NEW", kName)); }

// Follows the same split as OPEN: replace in single document mode, else request a new document,
// here with action 38 and an empty template name.
int CVyCommandNew::Execute(CVyCommandContext* context)
{
  if (singleDocument())
    return CVyCommandDOCINIT::DoRNew(context);
  CVyDocRequest r = request(38);
  manager()->NewFromTemplate(CVyString(), &r, OdString(), CVyString());
  return kVyNormal;
}

OdString CVyCommandSmartNew::localName() const { return CVyString(QCoreApplication::translate("CVyCommandSmartNew", "SMARTNEW", kName)); }

// The class derives from CVyCommandNew and so gets the flags set in that constructor, but this
// Execute does not call the base version: the single document test is not made, and the action is
// 40 instead of 38.
int CVyCommandSmartNew::Execute(CVyCommandContext*)
{
  CVyDocRequest r = request(40);
  manager()->NewFromTemplate(CVyString(), &r, OdString(), CVyString());
  return kVyNormal;
}

CVyCommandRNew::CVyCommandRNew() { AddFlags(static_cast<int>(0x80000000u)); }
OdString CVyCommandRNew::localName() const { return CVyString(QCoreApplication::translate("CVyCommandRNew", "REPLACENEW", kName)); }
// The same replace routine that NEW uses in single document mode, here called in every mode.
int CVyCommandRNew::Execute(CVyCommandContext* context) { return CVyCommandDOCINIT::DoRNew(context); }
