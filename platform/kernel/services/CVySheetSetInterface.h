#pragma once

class QObject;

// The sheet-set service: it receives the events of commands that change what its sheets show
// (viewports erased). There is no sheet-set service yet: GetVySheetSetInterface answers null.
class CVySheetSetInterface
{
public:
  virtual ~CVySheetSetInterface() = default;
  virtual QObject* EventReceiver() = 0;
};

CVySheetSetInterface* GetVySheetSetInterface();

class OdDbObject;

namespace ssm
{
// Removes the sheet view attached to a viewport about to be erased (open for write). No sheet
// views exist without the sheet-set service: nothing to remove.
inline void removeAttachedVTR(OdDbObject*) {}
} // namespace ssm
