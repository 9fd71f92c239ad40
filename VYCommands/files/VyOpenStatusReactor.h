#pragma once
#include "OdEdEditor.h"
#include "VyResultCodes.h"

#include <memory>

// Carries the outcome of an open back to the code that asked for it: the document manager
// answers only with a document or none. -5001 until told; -5002 after a cancelled open or
// command; -5001 after a failed command. The last notification wins.
class CVyOpenStatusReactor : public OdEdEditorReactor
{
public:
  // A new reactor added to the editor; it is removed when the last owner lets go.
  static std::shared_ptr<CVyOpenStatusReactor> Create();

  void cancelDwgOpen(const OdString&) override { m_status = kVyCancel; }
  void commandCancelled(const OdString&) override { m_status = kVyCancel; }
  void commandFailed(const OdString&) override { m_status = kVyError; }

  int GetOpenStatus() const { return m_status; }

private:
  int m_status = kVyError;
};
