#pragma once
#include "OdString.h"

#include <mutex>
#include <vector>

// Told about each command the editor runs.
class OdEdEditorReactor
{
public:
  virtual ~OdEdEditorReactor() = default;
  virtual void commandWillStart(const OdString& globalName) {}
  virtual void commandEnded(const OdString& globalName) {}
  virtual void commandCancelled(const OdString& globalName) {}
  virtual void commandFailed(const OdString& globalName) {}
  // The opening of a drawing (the file, empty when none was chosen yet) was cancelled.
  virtual void cancelDwgOpen(const OdString& path) {}
  // A system variable or application setting was set (also to the value it had).
  virtual void sysVarChanged(const OdString& name) {}
};

// The editor's reactor list. The host fires the notifications around each command. The list
// may be read from worker threads (a drawing saved by a task tells the event reactors), so
// every access to it is locked; reactors are called without the lock.
class OdEdEditor
{
public:
  void addReactor(OdEdEditorReactor* reactor);
  void removeReactor(OdEdEditorReactor* reactor);
  bool hasReactor(const OdEdEditorReactor* reactor) const;
  size_t reactorCount() const;
  // A copy of the list: a reactor may remove itself while it is told.
  std::vector<OdEdEditorReactor*> reactors() const;

  void fireCommandWillStart(const OdString& globalName);
  void fireCommandEnded(const OdString& globalName);
  void fireCommandCancelled(const OdString& globalName);
  void fireCommandFailed(const OdString& globalName);
  void fireCancelDwgOpen(const OdString& path);
  void fireSysVarChanged(const OdString& name);

private:
  template <class Fn>
  void fire(Fn fn);
  std::vector<OdEdEditorReactor*> m_reactors;
  mutable std::mutex m_mutex;
};

OdEdEditor* odedEditor();
