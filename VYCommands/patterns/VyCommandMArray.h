#pragma once
#include "CVyCommand.h"
#include "VyCommandArrayBase.h"

struct VyMArrayRun;

// -PATTERN: a plain rectangular or polar pattern of selected entities on the command line.
// The preset commands derive from it and skip the question of the kind.
class CVyCommandMArray : public CVyCommand, public CVyCommandArrayBase
{
public:
  CVyCommandMArray();

  OdString globalName() const override { return L"_-PATTERN"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1233; }

  // type is an ArrayType, or -1 to ask.
  int createArray(CVyCommandContext* context, int type);

private:
  int getTypeOfArray(CVyUserIO* io, int& type);
  int getCount(CVyUserIO* io, const char* text, int& count);
  int getCellSizeIfOneRow(CVyUserIO* io, double& horizontal);
  int getCellSize(CVyCommandContext* context, CVyUserIO* io, double& horizontal, double& vertical,
                  bool askHorizontal);
  int getPolarParameters(CVyDatabase* database, CVyUserIO* io, OdGePoint3d& axis, OdGePoint3d& basePoint,
                         int& count, double& between, bool& rotate, bool& baseGiven, size_t sources);
  int rectangular(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);
  int polar(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);

  // The kind offered first: 0 Linear, 1 Circular.
  static int _index;
};
