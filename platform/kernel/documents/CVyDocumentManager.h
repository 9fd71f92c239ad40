#pragma once
#include "CVyString.h"
#include "OdReactorList.h"

#include <functional>
#include <memory>
#include <vector>

class CVyCommandContext;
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
  // Closes the document: DocumentToBeDestroyed, then it is gone, then DocumentDestroyed. The
  // next document, if any, becomes active. False when the manager does not hold it.
  bool CloseDocument(CVyDocument* document);
  void CloseAllDocuments();
  // Makes the document active; false when the manager does not hold it.
  bool ActivateDocument(CVyDocument* document);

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

  void addReactor(CVyDocumentManagerReactor* reactor) { m_reactors.add(reactor); }
  void removeReactor(CVyDocumentManagerReactor* reactor) { m_reactors.remove(reactor); }
  bool hasReactor(const CVyDocumentManagerReactor* reactor) const { return m_reactors.contains(reactor); }
  size_t reactorCount() const { return m_reactors.size(); }

private:
  CVyDocument* Adopt(std::unique_ptr<CVyDocument> document);
  std::vector<std::unique_ptr<CVyDocument>> m_documents;
  OdReactorList<CVyDocumentManagerReactor> m_reactors;
  CVyDocument* m_active = nullptr;
  SaveQuestion m_saveQuestion;
  int m_untitledCount = 0;
  unsigned int m_lastNumber = 0;
};

// The active document of the host, or none.
CVyDocument* ACTIVE_DOCUMENT();
