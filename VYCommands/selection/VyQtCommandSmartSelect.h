#pragma once
#include "CVyCommand.h"
#include "OdDbEntity.h"
#include "VySmartSelectSearchItem.h"

#include <vector>

class CVySelectionSet;

// SMARTSELECT: selects the entities of one type whose property compares with a value by an
// operator, in the drawing or in the current selection, through the smart select dialog.
class CVyQtCommandSmartSelect : public CVyCommand
{
public:
  CVyQtCommandSmartSelect()
  {
    SetFlags(0x1);
    AddFlags(0x2 | 0x4000000);
  }

  OdString globalName() const override { return L"_SMARTSELECT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1609; }

  // Each filters the ids in place and gives the number left.
  int searchMult(std::vector<OdDbObjectId>& ids, CVySmartSelectSearchItem item) const;
  int searchOneType(std::vector<OdDbObjectId>& ids, const OdRxClass* objectClass, CVySmartSelectSearchItem item) const;
  int searchSpecifyAll(std::vector<OdDbObjectId>& ids, CVySmartSelectSearchItem item) const;
  // The entity check: the block and cloud kinds, dynamic dimensions, then the comparison.
  bool checkEntity(OdSmartPtr<OdDbEntity> entity, CVySmartSelectSearchItem item) const;

private:
  void searchAndSelect(CVyCommandContext* context, CVySelectionSet* commandSet, const CVySmartSelectSearchItem& item);
};
