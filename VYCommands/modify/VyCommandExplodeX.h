#pragma once
#include "CVyCommand.h"
#include "CVySplineUtils.h"
#include "VyModifyHelpIds.h"

// EXPLODEX: replaces the selected ellipses and splines by polylines, splines at a precision
// that the user chooses and that is kept for the next run.
class CVyCommandExplodeX : public CVyCommand, public CVySplineUtils
{
public:
  CVyCommandExplodeX() { AddFlags(2); }

  OdString globalName() const override { return L"_EXPLODEX"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kExplodeX; }

  // The spline precision last entered, for every document while the module is loaded.
  static int m_CurPrecision;

private:
  static void CheckEntities(const std::vector<OdDbObjectId>& ids, bool& splines, bool& ellipses);
  static void FilterEntities(std::vector<OdDbObjectId>& ids, OdRxClass* cls);
  static int ExplodeEllipse(const OdDbEntity* ellipse, OdRxObjectPtrArray& parts, bool lightweight);
};
