/*
 * Owns the open documents, keeps track of the active one and tells the reactors of each change.
 * Every document enters through Adopt, which numbers, stores, announces and activates it, and
 * leaves through CloseDocument. Open and NewFromTemplate either load a drawing directly or, for
 * the "_DOCINIT" actions, make a waiting document and let that command fill it. When filling a
 * document just made fails, it is closed again.
 */
#include "CVyDocumentManager.h"
#include "OdCharMapper.h"
#include "CVyLayErpHandler.h"
#include "CVyDocument.h"
#include "CVyDocumentManagerReactor.h"
#include "CVyDocRequest.h"
#include "CVyDwlFileManager.h"
#include "CVyUserIO.h"
#include "CVySystemServices.h"
#include "OdEdEditor.h"

#include <QCoreApplication>
#include <algorithm>

CVyDocumentManager::CVyDocumentManager() = default;

// Reactors are not told here: at exit their owners may already be gone.
CVyDocumentManager::~CVyDocumentManager() = default;

// The count never goes back: after "Drawing1" is closed, or its start fails, the next name is
// still "Drawing2".
CVyString CVyDocumentManager::NextAutoName()
{
  return CVyString(QStringLiteral("Drawing%1").arg(++m_untitledCount));
}

// The title is set before Adopt, since reactors hear of the document there and may read it.
CVyDocument* CVyDocumentManager::NewDocument()
{
  auto document = std::make_unique<CVyDocument>(CVyString());
  document->SetTitle(NextAutoName());
  return Adopt(std::move(document));
}

// The file is loaded before a document is made, so a failed load changes neither the list nor the
// active document.
CVyDocument* CVyDocumentManager::OpenDocument(const CVyString& path, CVyString* error,
                                              std::vector<CVyString>* leftOut)
{
  CVyDatabasePtr db = CVyDatabase::LoadFile(path, nullptr, CVyString(), error, leftOut);
  if (!db)
    return nullptr;
  auto document = std::make_unique<CVyDocument>(CVyString());
  document->SetDatabase(db);
  return Adopt(std::move(document));
}

namespace
{
// True for 32 and 45, false for 43 and 44, which load or fill a document directly.
bool isDocInitAction(int action)
{
  return (action >= 32 && action <= 42) || action == 45;
}
} // namespace

// Success is judged by HasDrawing, not by the command's result: the flag is cleared here and
// SetDatabase sets it once a drawing arrives.
CVyDocument* CVyDocumentManager::RunDocInit(const CVyDocRequest& request, const OdString& path, int third)
{
  CVyDocument* previous = m_active;
  auto made = std::make_unique<CVyDocument>(CVyString());
  made->SetTitle(NextAutoName());
  made->SetHasDrawing(false);
  CVyDocument* document = Adopt(std::move(made));
  int result = -5001;
  if (m_runner)
  {
    // Queued before the command starts, because it reads them as typed input. Action 32 with
    // caller -1 and third value 0 gives "32", "-1", "0".
    document->getUserIO()->TypeAhead({CVyString(QString::number(request.action)),
                                      CVyString(QString::number(request.caller)), CVyString(QString::number(third))});
    result = m_runner(CVyString(L"_DOCINIT"));
  }
  // The command may have closed the document, so the pointer is looked up before it is used again.
  if (!HasDocument(document))
    return nullptr;
  if (document->HasDrawing())
    return document;
  if (result == -5002)
    odedEditor()->fireCancelDwgOpen(path);
  CloseDocument(document);
  // CloseDocument activates the last document in the list, which need not be the one that was
  // active before.
  if (HasDocument(previous))
    ActivateDocument(previous);
  return nullptr;
}

// The document is touched only after the load succeeded; on failure it keeps its drawing and the
// reason is printed.
bool CVyDocumentManager::LoadInto(CVyDocument* document, const CVyString& path, const int* codePage, int mode)
{
  CVyString error;
  std::vector<CVyString> leftOut;
  // The mode bits combine: 3 reads with recovery and makes the drawing read-only.
  CVyDatabasePtr db = (mode & 1) ? CVyDatabase::RecoverFile(path, nullptr, CVyString(), &error, &leftOut)
                                 : CVyDatabase::LoadFile(path, nullptr, CVyString(), &error, &leftOut);
  CVySystemServices* services = GetVySystemServices();
  if (!db)
  {
    services->Print(error);
    return false;
  }
  for (const CVyString& message : leftOut)
    services->Print(message);
  if (mode & 2)
    db->GetFileData()->SetReadOnly(true);
  // A chosen code page is the drawing's from now on, whatever the file said.
  OdString codePageName;
  if (codePage && OdCharMapper::codepageIdToDesc(OdCodePageId(*codePage), codePageName) == eOk)
  {
    // Setting the code page counts as a change of the drawing; putting DBMOD back keeps a drawing
    // just opened from seeming edited.
    const OdUInt16 modified = db->getDBMOD();
    db->setDWGCODEPAGE(codePageName);
    db->setDBMOD(modified);
  }
  document->SetDatabase(db);
  return true;
}

bool CVyDocumentManager::FillFromTemplate(CVyDocument* document, const CVyString& templatePath, int mode)
{
  // Taken first, because SetDatabase replaces the file data that hold the title.
  const CVyString title = document->GetTitle();
  CVyDatabasePtr db;
  if (templatePath.isEmpty())
    db = new CVyDatabase();
  else
  {
    CVyString error;
    db = CVyDatabase::LoadFile(templatePath, nullptr, CVyString(), &error);
    if (!db)
    {
      GetVySystemServices()->Print(error);
      return false;
    }
  }
  if (mode & 1)
    db->setMEASUREMENT(0);
  // Comes after the units are set, as that would mark the new drawing as modified.
  db->setDBMOD(0);
  // A drawing made from a template is a new drawing: it has no file of its own yet.
  db->GetFileData()->SetAutoName(title);
  document->SetDatabase(db);
  return true;
}

// A "_DOCINIT" action goes to RunDocInit, and any other action except 43 gives null with nothing
// made. Action 43, or no request, loads the file.
CVyDocument* CVyDocumentManager::Open(const CVyString& path, const int* codePage, CVyDocRequest* request,
                                      const OdString& password, int third)
{
  if (request && isDocInitAction(request->action))
    return RunDocInit(*request, path, third);
  if (request && request->action != 43)
    return nullptr;
  // A request whose document is null or already closed is served with a new document instead.
  CVyDocument* target = request && HasDocument(request->document) ? request->document : nullptr;
  if (!target)
  {
    CVyDocument* previous = m_active;
    CVyDocument* made = Adopt(std::make_unique<CVyDocument>(CVyString()));
    if (LoadInto(made, path, codePage, request ? request->mode : 0))
      return made;
    CloseDocument(made);
    if (HasDocument(previous))
      ActivateDocument(previous);
    odedEditor()->fireCommandFailed(L"_OPEN");
    return nullptr;
  }
  (void)password;
  // The request cannot be null here, since the target came from it. A failure leaves the target
  // open, and RunDocInit closes it if it is still waiting for a drawing.
  if (!LoadInto(target, path, codePage, request->mode))
  {
    odedEditor()->fireCommandFailed(L"_DOCINIT");
    return nullptr;
  }
  return target;
}

// Works as Open does, with 44 as the direct action; an empty template path gives a default
// drawing.
CVyDocument* CVyDocumentManager::NewFromTemplate(const CVyString& templatePath, CVyDocRequest* request,
                                                 const OdString&, const CVyString&)
{
  if (request && isDocInitAction(request->action))
    return RunDocInit(*request, OdString(templatePath), 0);
  if (request && request->action != 44)
    return nullptr;
  CVyDocument* target = request && HasDocument(request->document) ? request->document : nullptr;
  if (!target)
  {
    target = NewDocument();
    if (!FillFromTemplate(target, templatePath, request ? request->mode : 0))
    {
      CloseDocument(target);
      return nullptr;
    }
    return target;
  }
  return FillFromTemplate(target, templatePath, request->mode) ? target : nullptr;
}

// The document must be in the list before reactors hear of it, so that HasDocument accepts it, and
// before ActivateDocument, which refuses unlisted ones.
CVyDocument* CVyDocumentManager::Adopt(std::unique_ptr<CVyDocument> document)
{
  CVyDocument* added = document.get();
  added->SetDocNumber(++m_lastNumber);
  m_documents.push_back(std::move(document));
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentCreated(added); });
  ActivateDocument(added);
  return added;
}

bool CVyDocumentManager::CloseDocument(CVyDocument* document)
{
  auto it = std::find_if(m_documents.begin(), m_documents.end(),
                         [&](const std::unique_ptr<CVyDocument>& d) { return d.get() == document; });
  if (it == m_documents.end())
    return false;
  if (m_active == document)
  {
    // Reactors are told while the document is still the active one; the pointer is cleared before
    // destruction begins.
    m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeDeactivated(document); });
    m_active = nullptr;
  }
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeDestroyed(document); });
  // Copied now because it is needed after the document is gone.
  const CVyString fileName = document->GetFileName();
  // Moved out so that erasing the entry does not destroy the document yet: it leaves the list
  // first, then its history is dropped, then it is destroyed.
  std::unique_ptr<CVyDocument> closing = std::move(*it);
  m_documents.erase(it);
  // A document made later at the same address must not inherit this one's history.
  CVyLayErpHandler::OnDocumentClose(document);
  closing.reset();
  if (!fileName.isEmpty())
    CVyDwlFileManager::ReleaseDwlFile(fileName);
  // The document no longer exists here, so reactors may use the pointer only as an address to
  // compare.
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentDestroyed(document, fileName); });
  // With documents 1, 2 and 3 open, closing the active 3 activates 2. A document that a reactor
  // has activated meanwhile is kept.
  if (!m_active && !m_documents.empty())
    ActivateDocument(m_documents.back().get());
  return true;
}

void CVyDocumentManager::CloseAllDocuments()
{
  while (!m_documents.empty())
    CloseDocument(m_documents.back().get());
}

// Activating the active document again succeeds without telling the reactors. Otherwise the
// previous document stays active until both "to be" notices are out.
bool CVyDocumentManager::ActivateDocument(CVyDocument* document)
{
  if (!HasDocument(document))
    return false;
  if (m_active == document)
    return true;
  if (CVyDocument* previous = m_active)
    m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeDeactivated(previous); });
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeActivated(document); });
  m_active = document;
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentActivated(document); });
  return true;
}

CVyDocument* CVyDocumentManager::GetDocument(int index) const
{
  if (index < 0 || index >= GetDocumentCount())
    return nullptr;
  return m_documents[static_cast<size_t>(index)].get();
}

// Compares addresses without following the pointer, so a pointer to a closed document may be
// passed. A newer document at the same address would match; GetSerial tells them apart.
bool CVyDocumentManager::HasDocument(const CVyDocument* document) const
{
  return document && std::any_of(m_documents.begin(), m_documents.end(),
                                 [&](const std::unique_ptr<CVyDocument>& d) { return d.get() == document; });
}

// With no question installed the answer is 5100, whatever the arguments.
int CVyDocumentManager::AskSaveBeforeClose(CVyCommandContext* context, CVyDocument* document, int flags) const
{
  return m_saveQuestion ? m_saveQuestion(context, document, flags) : 5100;
}

CVyDocument* ACTIVE_DOCUMENT()
{
  return GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
}
