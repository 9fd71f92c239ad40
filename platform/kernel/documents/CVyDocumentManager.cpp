#include "CVyDocumentManager.h"
#include "CVyDocument.h"
#include "CVyDocumentManagerReactor.h"
#include "CVySystemServices.h"

#include <QCoreApplication>
#include <algorithm>

CVyDocumentManager::CVyDocumentManager() = default;

// Reactors are not told here: at exit their owners may already be gone.
CVyDocumentManager::~CVyDocumentManager() = default;

CVyDocument* CVyDocumentManager::NewDocument()
{
  auto document = std::make_unique<CVyDocument>(CVyString());
  document->SetTitle(CVyString(QStringLiteral("Drawing%1").arg(++m_untitledCount)));
  return Adopt(std::move(document));
}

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
    m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeDeactivated(document); });
    m_active = nullptr;
  }
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentToBeDestroyed(document); });
  const CVyString fileName = document->GetFileName();
  std::unique_ptr<CVyDocument> closing = std::move(*it);
  m_documents.erase(it);
  closing.reset();
  m_reactors.fire([&](CVyDocumentManagerReactor* r) { r->DocumentDestroyed(document, fileName); });
  if (!m_active && !m_documents.empty())
    ActivateDocument(m_documents.back().get());
  return true;
}

void CVyDocumentManager::CloseAllDocuments()
{
  while (!m_documents.empty())
    CloseDocument(m_documents.back().get());
}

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

bool CVyDocumentManager::HasDocument(const CVyDocument* document) const
{
  return document && std::any_of(m_documents.begin(), m_documents.end(),
                                 [&](const std::unique_ptr<CVyDocument>& d) { return d.get() == document; });
}

int CVyDocumentManager::AskSaveBeforeClose(CVyCommandContext* context, CVyDocument* document, int flags) const
{
  return m_saveQuestion ? m_saveQuestion(context, document, flags) : 5100;
}

CVyDocument* ACTIVE_DOCUMENT()
{
  return GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
}
