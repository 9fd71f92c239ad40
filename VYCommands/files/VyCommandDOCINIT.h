#pragma once
#include "CVyCommand.h"

#include <QtGlobal>
#include <set>

class CVyDocument;
class CVyUserIO;

// "_DOCINIT": runs in a document the document manager made, reads the action code, the
// caller number and a third value as typed input and runs the matching variant: open, quick
// open, DXF import or a new drawing. Its statics are the variants, which the front-end
// commands call too.
class CVyCommandDOCINIT : public CVyCommand
{
public:
  CVyCommandDOCINIT();
  OdString globalName() const override { return L"_DOCINIT"; }
  OdString localName() const override { return L"DOCINIT"; }
  int Execute(CVyCommandContext* context) override;

  // The file-name answer that asks for a read-only open.
  static const int kReadOnlyAnswer = 0x300;

  static int DoOpen(CVyCommandContext* context, int caller, int answer, int openType);
  static int DoOpenInternal(CVyCommandContext* context, const CVyString& name, int answer, int caller,
                            const int* codePage);
  static int DoOpenDoc(CVyDocument* document, int caller, const CVyString& path, const int* codePage, int mode,
                       const OdString& password, bool flag);
  static bool GetDocumentFileDia();

  static int DoNew(CVyCommandContext* context, int caller);
  static int DoSmartNew(CVyCommandContext* context, int caller);
  static int DoRNew(CVyCommandContext* context);
  static int DoNewDoc(CVyDocument* document, int caller, const CVyString& templatePath, int imperial,
                      const OdString& password, const CVyString& other);

  static int DoROpen(CVyCommandContext* context);
  static int DoQOpen(CVyCommandContext* context, int caller);
  static int DoDxfIn(CVyCommandContext* context, int caller);

  // Recovery of a damaged drawing into the "_DOCINIT" document, or in place of the active one.
  static int DoRecover(CVyCommandContext* context, int caller);
  static int DoRRecover(CVyCommandContext* context);

  // The record of the further files chosen with a first one, posted with the event 1280.
  struct FurtherFiles
  {
    int answer = 0;
    std::set<CVyString> names;
  };
  // Opens each further file in a document of its own through the first one's checks, and
  // deletes the record; the main window hands it here.
  static void OpenFurtherFiles(quintptr record);

  // The warning about embedded objects of other programs in the drawings just read, shown
  // when file dialogs are in effect and the user has not switched it off.
  static void WarnUnsupportedObjects(CVyCommandContext* context);
  static void ResetUnsupportedObjects();

  // A hook for the host; it has nothing to do.
  static void RemovedCancelledDoc(int& number);

  // The user input the variants ask through: the active document's, else the context's.
  static CVyUserIO* UserIO(CVyCommandContext* context);
};
