#pragma once
#include "CVyCommand.h"

// RAY: rays from one start point through any number of points, with a preview ray.
class CVyCommandRay : public CVyCommand
{
public:
  OdString globalName() const override { return L"_RAY"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1139; }
  int Execute(CVyCommandContext* context) override;
};
