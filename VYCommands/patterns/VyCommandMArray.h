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
  // The source entities through the pattern selection filter, less those constraints hold.
  int selectSources(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& ids);
  int getTypeOfArray(CVyUserIO* io, int& type);
  int getCount(CVyUserIO* io, const char* text, int& count);
  int getCellSizeIfOneRow(CVyUserIO* io, double& horizontal);
  int getCellSize(CVyCommandContext* context, CVyUserIO* io, double& horizontal, double& vertical,
                  bool askHorizontal);
  int getPolarParameters(CVyDatabase* database, CVyUserIO* io, OdGePoint3d& axis, OdGePoint3d& basePoint,
                         int& count, double& between, bool& rotate, bool& baseGiven, size_t sources);
  int rectangular(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);
  int polar(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);

  // What the path prompts gather; count or spacing is completed by the method.
  struct PathValues
  {
    OdGePoint3d pick, elementBase;
    OdDbObjectId path;
    double length = 0.0;
    bool closed = false;
    int method = 0; // 0 distance and number, 1 divide, 2 measure
    qint64 count = 1;
    double spacing = 0.0;
    int rows = 1;
    double rowSpacing = 0.0;
    bool align = true;
    bool baseGiven = false;
    OdGeVector3d tangent;
    double angle = 0.0;
  };
  int path(CVyCommandContext* context, CVyUserIO* io, const std::vector<OdDbObjectId>& ids);
  int getArrayPathParameters(CVyCommandContext* context, CVyUserIO* io, PathValues& values,
                             const std::vector<OdDbObjectId>& ids);
  int getPathCurve(CVyCommandContext* context, CVyUserIO* io, PathValues& values, const std::vector<OdDbObjectId>& ids);
  int getPathMethod(CVyUserIO* io, PathValues& values, double defaultDistance);

public:
  // Divide (1) gives the spacing of count items, measure (2) the count of items spacing apart.
  static void calculatePathArrayParam(double length, bool closed, int method, qint64& count, double& spacing);

private:

  // The kind offered first: 0 Linear, 1 Circular.
  static int _index;
};
