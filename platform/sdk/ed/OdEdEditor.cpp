/*
 * Keeps the list of reactors and passes notifications on to them. The fire methods all go through
 * the fire template, which walks a copy of the list and asks hasReactor before each call, so a
 * reactor removed by an earlier one is skipped. The list holds bare pointers and does not own
 * them: a reactor must be removed before it is destroyed.
 */
#include "OdEdEditor.h"

#include <algorithm>

OdEdEditor* odedEditor()
{
  static OdEdEditor editor;
  return &editor;
}

void OdEdEditor::addReactor(OdEdEditorReactor* reactor)
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  // Null and repeated reactors are ignored, so one removeReactor is enough however often a reactor
  // was added.
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void OdEdEditor::removeReactor(OdEdEditorReactor* reactor)
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool OdEdEditor::hasReactor(const OdEdEditorReactor* reactor) const
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  // Compares addresses only, so a pointer to a reactor that is already gone may be asked about.
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

size_t OdEdEditor::reactorCount() const
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_reactors.size();
}

std::vector<OdEdEditorReactor*> OdEdEditor::reactors() const
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_reactors;
}

// A reactor may remove itself while it is told; work on a copy of the list.
template <class Fn>
void OdEdEditor::fire(Fn fn)
{
  // The mutex is not recursive; calling a reactor under the lock would hang as soon as it added or
  // removed one. Reactors added meanwhile are first told of the next event.
  for (OdEdEditorReactor* r : reactors())
    if (hasReactor(r))
      fn(r);
}

void OdEdEditor::fireCommandWillStart(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandWillStart(name); }); }
void OdEdEditor::fireCommandEnded(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandEnded(name); }); }
void OdEdEditor::fireSysVarChanged(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->sysVarChanged(name); }); }
void OdEdEditor::fireCommandCancelled(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandCancelled(name); }); }
void OdEdEditor::fireCommandFailed(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandFailed(name); }); }
void OdEdEditor::fireCancelDwgOpen(const OdString& path) { fire([&](OdEdEditorReactor* r) { r->cancelDwgOpen(path); }); }
