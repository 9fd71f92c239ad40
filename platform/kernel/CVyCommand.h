#pragma once
#include "CVyString.h"
#include "OdEdCommand.h"
#include "VyResultCodes.h"

class CVyCommandContext;

// Base of every command of the module. The editor calls execute; the base hands the run to
// Execute with the kernel's context and keeps its result code.
class CVyCommand : public OdEdCommand
{
public:
  CVyCommand() = default;

  OdString groupName() const override;
  void execute(OdEdCommandContext* context) override;
  int flags() const override { return m_flags; }

  virtual int Execute(CVyCommandContext* context) = 0;
  virtual void Help() {}
  virtual int GetHelpId() const { return 0; }
  virtual CVyString displayName() const { return localName(); }
  virtual bool undefine() const { return false; }

  // The result code of the last run.
  int LastResult() const { return m_lastResult; }

  // A command with this flag works on the undo history itself (undo, redo, undo groups): the
  // host opens no undo step around it.
  static const int kWorksOnUndoHistory = 0x1000000;

  // The group the module's commands are registered in.
  static const wchar_t* const kGroupName;

protected:
  void SetFlags(int flags) { m_flags = flags; }
  void AddFlags(int flags) { m_flags |= flags; }
  void RemoveFlags(int flags) { m_flags &= ~flags; }

private:
  int m_flags = 0;
  int m_lastResult = kVyNormal;
};
