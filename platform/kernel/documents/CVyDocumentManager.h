#pragma once
#include "CVyString.h"
#include "OdReactorList.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class CVyCommandContext;
struct CVyDocRequest;
class CVyDocument;
class CVyDocumentManagerReactor;

// The host's open documents and the active one. Reactors hear of every document made,
// activated and destroyed.
class CVyDocumentManager
{
public:
  CVyDocumentManager();
  ~CVyDocumentManager();

  // A new drawing, made active. Its title is "Drawing1", "Drawing2", ...
  CVyDocument* NewDocument();
  // Opens the drawing file in a new document, made active; null when the file is refused, with
  // the reason in `error`. The documents that are open stay as they were. What the drawing was
  // read without goes to `leftOut` (see CVyDatabase::LoadFile).
  CVyDocument* OpenDocument(const CVyString& path, CVyString* error = nullptr,
                            std::vector<CVyString>* leftOut = nullptr);
  // The open operation. Without a request, or for action 43 without a document, the file
  // opens in a new document. A "_DOCINIT" action (32 to 42, 45) makes a new active document
  // and runs "_DOCINIT" there with the action, the caller number and `third` typed ahead;
  // action 43 loads the file into the request's document. Null when nothing came of it: a
  // document made for it is closed again and the one active before is active again; the
  // editor's reactors have heard cancelDwgOpen or the command's end. A refused file is told
  // on the command line.
  CVyDocument* Open(const CVyString& path, const int* codePage, CVyDocRequest* request,
                    const OdString& password, int third = 0);
  // The new-from-template operation: "_DOCINIT" actions as Open; action 44 (or no request)
  // fills the request's document (or a new one) from the template, an empty path giving the
  // default drawing (mode 1: imperial units).
  CVyDocument* NewFromTemplate(const CVyString& templatePath, CVyDocRequest* request,
                               const OdString& password, const CVyString& other);
  // How the host runs a command in the active document: the command's result code.
  using CommandRunner = std::function<int(const CVyString& globalName)>;
  void SetCommandRunner(CommandRunner runner) { m_runner = std::move(runner); }

  // Closes the document: DocumentToBeDestroyed, then it is gone, then DocumentDestroyed. The
  // next document, if any, becomes active. False when the manager does not hold it.
  bool CloseDocument(CVyDocument* document);
  void CloseAllDocuments();
  // Makes the document active; false when the manager does not hold it.
  bool ActivateDocument(CVyDocument* document);

  // The next automatic name of a new drawing: "Drawing1", "Drawing2", ...
  CVyString NextAutoName();

  CVyDocument* GetActiveDocument() const { return m_active; }
  int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }
  CVyDocument* GetDocument(int index) const;
  bool HasDocument(const CVyDocument* document) const;

  // The module's save question for a drawing about to be closed (the host asks it when the
  // application quits): 5100 when the document may go, -5002 when the user cancelled, other
  // codes when it must stay. Without one every document may go.
  using SaveQuestion = std::function<int(CVyCommandContext* context, CVyDocument* document, int flags)>;
  void SetSaveQuestion(SaveQuestion question) { m_saveQuestion = std::move(question); }
  int AskSaveBeforeClose(CVyCommandContext* context, CVyDocument* document, int flags) const;

  // The module's opening of further files chosen with a first one (the record it posted with
  // them, which the opener takes over). Without one the record is dropped.
  using FurtherFilesOpener = std::function<void(quintptr record)>;
  void SetFurtherFilesOpener(FurtherFilesOpener opener) { m_furtherFiles = std::move(opener); }
  void OpenFurtherFiles(quintptr record) const
  {
    if (m_furtherFiles)
      m_furtherFiles(record);
  }

  void addReactor(CVyDocumentManagerReactor* reactor) { m_reactors.add(reactor); }
  void removeReactor(CVyDocumentManagerReactor* reactor) { m_reactors.remove(reactor); }
  bool hasReactor(const CVyDocumentManagerReactor* reactor) const { return m_reactors.contains(reactor); }
  size_t reactorCount() const { return m_reactors.size(); }

private:
  CVyDocument* Adopt(std::unique_ptr<CVyDocument> document);
  CVyDocument* RunDocInit(const CVyDocRequest& request, const OdString& path, int third);
  bool LoadInto(CVyDocument* document, const CVyString& path, const int* codePage, int mode);
  bool FillFromTemplate(CVyDocument* document, const CVyString& templatePath, int mode);
  std::vector<std::unique_ptr<CVyDocument>> m_documents;
  OdReactorList<CVyDocumentManagerReactor> m_reactors;
  CVyDocument* m_active = nullptr;
  SaveQuestion m_saveQuestion;
  CommandRunner m_runner;
  FurtherFilesOpener m_furtherFiles;
  int m_untitledCount = 0;
  unsigned int m_lastNumber = 0;
};

// The active document of the host, or none.
CVyDocument* ACTIVE_DOCUMENT();
