/*
 * Keeps the last drawn point, direction and arc flag for each document in one shared Memory, to
 * which the static functions forward. Memory joins the document manager's reactors when the first
 * entry is set and drops an entry when its document is destroyed. Clear empties it and leaves the
 * reactors; a later Set joins them again.
 */
#include "VyPreviousPointHandler.h"

#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVySystemServices.h"

#include <map>

namespace
{
struct Entry
{
  OdGePoint3d point;
  OdGeVector3d direction;
  bool isArc = false;
};

// Documents are keyed by address; a closed document's address may be reused by the next one,
// so its entry must go with it.
class Memory : public OdStaticRxObject<CVyDocumentManagerReactor>
{
public:
  // The services are made first so that they outlive this memory at exit.
  Memory() { GetVySystemServices(); }
  ~Memory() override { Clear(); }

  // The pointer stays good while other documents' entries come and go, since map nodes do not
  // move; it ends with its own entry.
  const Entry* Find(CVyDocument* document) const
  {
    auto it = m_entries.find(document);
    return it == m_entries.end() ? nullptr : &it->second;
  }
  void Set(CVyDocument* document, const Entry& entry)
  {
    // Listening begins before the first entry is stored, so no entry can miss the destruction of
    // its document.
    if (!m_listening)
    {
      GetVySystemServices()->GetDocumentManager()->addReactor(this);
      m_listening = true;
    }
    m_entries[document] = entry;
  }
  void Erase(CVyDocument* document) { m_entries.erase(document); }
  int Count() const { return static_cast<int>(m_entries.size()); }
  void Clear()
  {
    m_entries.clear();
    if (m_listening)
      GetVySystemServices()->GetDocumentManager()->removeReactor(this);
    m_listening = false;
  }
  void DocumentToBeDestroyed(CVyDocument* document) override { m_entries.erase(document); }

private:
  std::map<CVyDocument*, Entry> m_entries;
  bool m_listening = false;
};

Memory& memory()
{
  // Made on first use, not at load, because the constructor already calls the system services.
  static Memory m;
  return m;
}
} // namespace

bool CVyPreviousPointHandler::IsValidPreviousData(CVyDocument* document)
{
  return memory().Find(document) != nullptr;
}

OdGePoint3d CVyPreviousPointHandler::GetPreviousPoint(CVyDocument* document)
{
  const Entry* e = memory().Find(document);
  // The origin can also be a real stored point; IsValidPreviousData tells the two apart.
  return e ? e->point : OdGePoint3d::kOrigin;
}

OdGeVector3d CVyPreviousPointHandler::GetPreviousDirection(CVyDocument* document)
{
  const Entry* e = memory().Find(document);
  return e ? e->direction : OdGeVector3d();
}

bool CVyPreviousPointHandler::IsPreviousObjArc(CVyDocument* document)
{
  const Entry* e = memory().Find(document);
  // False means either a straight segment or no entry at all.
  return e && e->isArc;
}

void CVyPreviousPointHandler::SetPreviousData(CVyDocument* document, const OdGePoint3d& point,
                                              const OdGeVector3d& direction, bool isArc)
{
  memory().Set(document, {point, direction, isArc});
}

void CVyPreviousPointHandler::RemovePreviousData(CVyDocument* document)
{
  memory().Erase(document);
}

int CVyPreviousPointHandler::EntryCount()
{
  return memory().Count();
}

void CVyPreviousPointHandler::Clear()
{
  memory().Clear();
}
