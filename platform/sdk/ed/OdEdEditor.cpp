#include "OdEdEditor.h"

#include <algorithm>

OdEdEditor* odedEditor()
{
  static OdEdEditor editor;
  return &editor;
}

void OdEdEditor::addReactor(OdEdEditorReactor* reactor)
{
  if (reactor && !hasReactor(reactor))
    m_reactors.push_back(reactor);
}

void OdEdEditor::removeReactor(OdEdEditorReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool OdEdEditor::hasReactor(const OdEdEditorReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

// A reactor may remove itself while it is told; work on a copy of the list.
template <class Fn>
void OdEdEditor::fire(Fn fn)
{
  const std::vector<OdEdEditorReactor*> reactors = m_reactors;
  for (OdEdEditorReactor* r : reactors)
    if (hasReactor(r))
      fn(r);
}

void OdEdEditor::fireCommandWillStart(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandWillStart(name); }); }
void OdEdEditor::fireCommandEnded(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandEnded(name); }); }
void OdEdEditor::fireCommandCancelled(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandCancelled(name); }); }
void OdEdEditor::fireCommandFailed(const OdString& name) { fire([&](OdEdEditorReactor* r) { r->commandFailed(name); }); }
