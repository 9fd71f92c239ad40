#pragma once
#include "CVyCommand.h"
#include "VyCommandArrayBase.h"

class CVyDlgArray;
struct VyArrayRun;

// PATTERN: a rectangular, polar or path pattern of entities set up in the pattern dialog. The
// dialog closes with a request whenever it needs something from the drawing; the command asks
// for it on the command line and shows the dialog again. In a script, or where nobody sees a
// dialog, it runs the -PATTERN prompts instead.
class CVyCommandArray : public CVyCommand, public CVyCommandArrayBase
{
public:
  CVyCommandArray();

  OdString globalName() const override { return L"_PATTERN"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1210; }

  // A plain pattern of the dialog's page; created (when not null) receives the new entities.
  void createEntities(VyArrayRun& run, std::vector<OdDbObjectId>* created);
  // An associative pattern through the pattern service. For a preview (created not null) it
  // is made of clones of the sources, which are hidden meanwhile, and its id is appended.
  bool CreateAssocArray(VyArrayRun& run, std::vector<OdDbObjectId>* created);

private:
  int runDialog(VyArrayRun& run);
  int selectEntities(VyArrayRun& run);
  int askPoint(VyArrayRun& run);
  int askDistance(VyArrayRun& run);
  int askPathSpacing(VyArrayRun& run);
  int askAngle(VyArrayRun& run);
  int askPath(VyArrayRun& run);
  int askTangent(VyArrayRun& run);
  int askPathRowSpacing(VyArrayRun& run);
  int preview(VyArrayRun& run, bool& accepted);
  void create(VyArrayRun& run, std::vector<OdDbObjectId>* created);
};
