#pragma once
#include "VyCommandBreak.h"

// SPLIT@POINT: SPLIT that cuts at exactly one point.
class CVyCommandBreakP : public CVyCommandBreak
{
public:
  OdString globalName() const override { return L"_SPLIT@POINT"; }
  OdString localName() const override;
  bool IsAtPoint() const override { return true; }
};
