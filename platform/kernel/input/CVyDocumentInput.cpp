/*
 * Keeps one input object per document in a shared map. Asking for a document's input makes it on
 * first use and also sees to it that a reactor is registered, which erases the entry when the
 * document is about to be destroyed. Pointers handed out are therefore good only while the
 * document lives.
 */
#include "CVyDocumentInput.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVySystemServices.h"

#include <map>

namespace
{
std::map<CVyDocument*, std::unique_ptr<CVyDocumentInput>>& inputs()
{
  static std::map<CVyDocument*, std::unique_ptr<CVyDocumentInput>> map;
  return map;
}

// Drops a document's input (and its index's database reactor) before the document goes.
class Forget : public CVyDocumentManagerReactor
{
public:
  void DocumentToBeDestroyed(CVyDocument* document) override { inputs().erase(document); }
};

OdStaticRxObject<Forget> g_forget;

// Runs at each request, so registration is tried again if the services were not there earlier; the
// check keeps the reactor from being added twice.
void watch()
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* manager = services ? services->GetDocumentManager() : nullptr;
  if (manager && !manager->hasReactor(&g_forget))
    manager->addReactor(&g_forget);
}
} // namespace

CVyDocumentInput::CVyDocumentInput(CVyDocument* document)
  : m_document(document), m_manager(new CVyInputPointManager())
{
}

CVyDocumentInput::~CVyDocumentInput() = default;

CVyDocumentInput* CVyDocumentInput::Get(CVyDocument* document)
{
  if (!document)
    return nullptr;
  watch();
  std::unique_ptr<CVyDocumentInput>& slot = inputs()[document];
  if (!slot)
    slot.reset(new CVyDocumentInput(document));
  return slot.get();
}

CVyEntityIndex* CVyDocumentInput::GetEntityIndex()
{
  CVyDatabase* db = m_document->GetDatabase();
  if (!db)
    return nullptr;
  const OdDbObjectId space = db->GetActiveBlockId();
  // An index serves one database and one space, so a change of either calls for a new one.
  // Pointers to the old index are then no longer valid.
  if (!m_index || m_index->database() != db || m_index->space() != space)
  {
    m_index.reset();
    m_index.reset(new CVyEntityIndex(db, space));
    // The manager must be given the new index, because the one it had has just been deleted.
    m_manager->SetIndex(m_index.get());
  }
  return m_index.get();
}
