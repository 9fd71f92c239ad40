#pragma once
#include "CVyString.h"
#include "OdRxObject.h"

class CVyDatabase;
class OdDbDatabase;

// The host's undo settings of one drawing beyond its undo history: the permanent-undo switch
// (keeping the history with the drawing between sessions). This build does not keep undo
// data in files: saving and loading it are refused with the reason.
class CVyUndoController
{
public:
  // The controller of a host drawing; null for a database the host did not make.
  static CVyUndoController* GetVyUndoController(OdDbDatabase* database);

  void EnablePermanentUndo(bool on) { m_permanent = on; }
  bool IsPermanentUndoEnabled() const { return m_permanent; }

  // False with the reason in `reason`: no data is written or read.
  static bool SavePermanentUndo(CVyDatabase* database, const CVyString& folder, CVyString* reason);
  static OdRxObjectPtr LoadPermanentUndo(const CVyString& folder, CVyString* reason);

private:
  bool m_permanent = false;
};
