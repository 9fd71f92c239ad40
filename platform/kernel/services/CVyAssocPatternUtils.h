#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <vector>

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbEntity;

// The associative-pattern service, present where the pattern module "VyAssocPattern" is
// loaded. A pattern is a block reference of an anonymous block holding one block reference
// per item; the items show an anonymous item block holding the sources (or, for a replaced
// item, its replacement). Angles are radians. Creators write the new pattern's id to `out`
// and leave it null when they fail; setters regenerate the items and give false when they
// refuse (not a pattern of that kind, too many items, a path that is gone), changing nothing.
class CVyAssocPatternUtils
{
public:
  virtual ~CVyAssocPatternUtils() = default;

  // The sources become the item block's entities (they leave their space).
  virtual void CreateRectangularPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels, int columns,
                                        OdDbObjectId* out, double rowSpacing, double rowElevation,
                                        double levelSpacing, double columnSpacing, double angle,
                                        OdGePoint3d basePoint, OdGeVector3d normal) = 0;
  virtual void CreatePolarPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels, int count,
                                  bool rotateItems, double rowSpacing, double rowElevation, double levelSpacing,
                                  double angleBetween, double fillAngle, double unused, OdGePoint3d centre,
                                  OdGePoint3d basePoint, OdGeVector3d normal, bool counterClockwise,
                                  OdDbObjectId* out) = 0;
  // method: 0 distance and count, 1 divide equally, 2 measure equally.
  virtual void CreatePathPattern(OdDbObjectId path, const std::vector<OdDbObjectId>& sources, int rows, int levels,
                                 int count, double rowSpacing, double rowElevation, double levelSpacing,
                                 double itemDistance, double unused1, double unused2, OdGePoint3d basePoint,
                                 OdGeVector3d normal, int method, bool align, OdDbObjectId* out) = 0;

  virtual bool IsAssocPattern(const OdDbEntity* reference) const = 0;
  virtual bool IsRectangularPattern(const OdDbEntity* reference) const = 0;
  virtual bool IsPolarPattern(const OdDbEntity* reference) const = 0;
  virtual bool IsPathPattern(const OdDbEntity* reference) const = 0;

  // Every item shows the sources again.
  virtual bool ResetPattern(OdDbObjectId id) = 0;
  // basePoint in world coordinates.
  virtual bool SetRectangularParams(OdDbObjectId id, int rows, int columns, double rowSpacing, double columnSpacing,
                                    double angle, const OdGePoint3d& basePoint) = 0;
  virtual bool SetLevelsAndRows(OdDbObjectId id, int levels, int rows, double levelSpacing, double rowSpacing,
                                double fifth) = 0;
  virtual bool GetRectangularParams(OdDbObjectId id, int& rows, double& rowSpacing, int& columns,
                                    double& columnSpacing, double& angle, OdGePoint3d& basePoint) const = 0;
  virtual bool GetLevelsAndRows(OdDbObjectId id, int& levels, double& levelSpacing, int& rows, double& rowSpacing,
                                double& fifth) const = 0;
  // basePoint and centre in the pattern block's coordinates.
  virtual bool GetPolarParams(OdDbObjectId id, bool& clockwise, double& angleBetween, double& fillAngle, int& count,
                              OdGePoint3d& basePoint, OdGePoint3d& centre) const = 0;
  virtual bool GetRotateItems(OdDbObjectId id, bool& rotate) const = 0;
  virtual bool SetPolarParams(OdDbObjectId id, bool clockwise, int count, bool centreMoved, double angleBetween,
                              double fillAngle, const OdGePoint3d& basePoint, const OdGePoint3d& centre) = 0;
  virtual bool SetRotateItems(OdDbObjectId id, bool rotate) = 0;
  virtual bool GetPathParams(OdDbObjectId id, int& method, int& count, double& itemDistance, OdGePoint3d& basePoint,
                             int& rows, double& rowSpacing, bool& align, double& pathLength) const = 0;
  virtual bool SetPathParams(OdDbObjectId id, int method, int count, int rows, bool align, double itemDistance,
                             double rowSpacing, const OdGePoint3d& basePoint) = 0;
  // Turns the items into plain entities of the pattern's space, whose ids go to `made`, and
  // erases the pattern; 0 on success.
  virtual int ExplodePattern(OdDbEntity* reference, std::vector<OdDbObjectId>& made) = 0;
  // Copies of the replacements, their basePoint (world) on the pattern's, shown by the items
  // given (item references of the pattern's block).
  virtual bool ReplaceItems(OdDbObjectId id, OdDbDatabase* database, const std::vector<OdDbObjectId>& replacements,
                            const std::vector<OdDbObjectId>& items, const OdGePoint3d& basePoint) = 0;
  // World coordinates for a rectangular or path pattern, the block's for a polar one.
  virtual bool SetBasePoint(OdDbObjectId id, const OdGePoint3d& basePoint) = 0;
  virtual bool GetPolarAxisPoints(OdDbObjectId id, OdGePoint3d& centre, OdGePoint3d& basePoint) const = 0;

  // An item reference inside a pattern's block.
  virtual bool IsAssocPatternItem(const OdDbEntity* entity) const = 0;
  // Copies of the patterns, displaced by the offset, into the target; each has blocks of its own.
  virtual void CopyPatterns(OdDbDatabase* database, OdDbBlockTableRecord* target, const std::vector<OdDbObjectId>& ids,
                            const OdGeVector3d& offset, bool assignToActiveLayer) = 0;

  // The service, or none (the pattern module is not there).
  static CVyAssocPatternUtils* Get();
  static void Set(CVyAssocPatternUtils* service);
};
