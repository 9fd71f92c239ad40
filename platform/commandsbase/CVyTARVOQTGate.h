#pragma once

// The host's Qt gate: a host that runs the module's background services itself says so here.
// Without a gate installed, GetVyTARVOQTGate() gives none and the module runs its own.
class CVyTARVOQTGate
{
public:
  virtual ~CVyTARVOQTGate() = default;
  // True: the module must not create its clipboard copy service and task processor.
  virtual bool SuppressServices() const = 0;
  // True: inline tasks are to be run in the background now.
  virtual bool SuppressInlineTasks() const = 0;
  // True: the document manager closes documents at once; otherwise a close goes through the
  // close event to the main window, after the command.
  virtual bool ClosesDocumentsAtOnce() const { return false; }
};

CVyTARVOQTGate* GetVyTARVOQTGate();
// Installs the gate (not owned), or removes it with none.
void SetVyTARVOQTGate(CVyTARVOQTGate* gate);
