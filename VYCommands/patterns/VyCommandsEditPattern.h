#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"

class CVyUserIO;
class OdDbBlockReference;

// -EDITPATTERN: changes a rectangular or polar associative pattern option by option.
class CVyCommandsEditPattern : public CVyCommand
{
public:
  CVyCommandsEditPattern();

  OdString globalName() const override { return L"_-EDITPATTERN"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 133496; }

  // The first pre-selected entity when it is an associative pattern, else null; the current
  // selection is cleared either way.
  OdDbObjectId getPreselectedAssocID(CVyCommandContext* context);

private:
  int pickPattern(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId& pattern);
  int rectangularLoop(CVyCommandContext* context, CVyUserIO* io, const OdDbBlockReference* reference);
  int polarLoop(CVyCommandContext* context, CVyUserIO* io, const OdDbBlockReference* reference);
  // Source hands over to the editing of the items in place, Replace to the replacing of items.
  int handOver(CVyCommandContext* context, const OdDbObjectId& pattern, bool source);
};
