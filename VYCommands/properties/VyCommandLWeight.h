#pragma once
#include "CVyCommand.h"
#include "OdDb.h"

class CVyUserIO;

// -LINEWEIGHT: the lineweight of new entities (CELWEIGHT), asked on the command line.
class CVyCommandLWeight : public CVyCommand
{
public:
  OdString globalName() const override { return L"_-LINEWEIGHT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1954; }

  // "Active LineWeight: 0.25 mm" on the command line.
  void writeLWeight(OdDb::LineWeight lineweight, bool millimetres, CVyUserIO* io);
};
