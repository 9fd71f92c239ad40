/*
 * Queues the close, quit and further-files events and carries them out in order of arrival. The
 * event filter turns each into a pending entry and tries the queue at once; what a running command
 * holds back stays queued until the next call of PerformPending. Document pointers may be stale by
 * then, so they are checked with the document manager before use.
 */
#include "CVyHostEvents.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyHostSession.h"
#include "CVySystemServices.h"
#include "VyCustomEvent.h"

bool CVyHostEvents::eventFilter(QObject* watched, QEvent* event)
{
  const int type = event->type();
  if (type != CVyCustomEvent::kCloseDocument && type != CVyCustomEvent::kQuit && type != CVyCustomEvent::kFurtherFiles)
    return QObject::eventFilter(watched, event);
  const auto* custom = static_cast<const CVyCustomEvent*>(event);
  // The values are copied out because Qt deletes a posted event after its delivery, while the
  // entry may wait longer.
  m_pending.push_back({type, reinterpret_cast<CVyDocument*>(custom->First()), custom->Second()});
  PerformPending();
  return true;
}

void CVyHostEvents::PerformPending()
{
  while (!m_pending.empty() && !m_session.IsCommandRunning())
  {
    // The entry leaves the queue before it is acted on, so a nested call cannot perform it a
    // second time.
    const Pending next = m_pending.front();
    m_pending.pop_front();
    if (next.type == CVyCustomEvent::kCloseDocument)
      Close(next.document);
    else if (next.type == CVyCustomEvent::kFurtherFiles)
      GetVySystemServices()->GetDocumentManager()->OpenFurtherFiles(next.record);
    else if (MayQuit(next.document))
    {
      // Once the session quits, whatever was still waiting is dropped.
      m_pending.clear();
      m_session.Quit();
    }
  }
}

void CVyHostEvents::Close(CVyDocument* document)
{
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  if (manager->HasDocument(document))
    manager->CloseDocument(document);
}

bool CVyHostEvents::MayQuit(CVyDocument* asked)
{
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  // The list is copied first, since the open documents may change while the user is being asked;
  // each one is looked up again before its turn.
  std::vector<CVyDocument*> others;
  for (int i = 0; i < manager->GetDocumentCount(); ++i)
    if (manager->GetDocument(i) != asked)
      others.push_back(manager->GetDocument(i));
  for (CVyDocument* document : others)
  {
    if (!manager->HasDocument(document) || !document->GetDatabase() || document->GetDatabase()->getDBMOD() == 0)
      continue;
    CVyCommandContext context(document->BindUserIO(m_session.CommandLine()), document);
    context.SetDialogsWanted(GetVySystemServices()->CanAnswerDialogs());
    // Any result but 5100 stops the quit at once, and the remaining documents are not asked about.
    if (manager->AskSaveBeforeClose(&context, document, 0x1) != 5100)
      return false;
  }
  return true;
}
