/*
 * Declares the operations on associative patterns: creating rectangular, polar and path patterns,
 * telling the kinds apart, reading and changing parameters, replacing items, exploding and
 * copying. The creators take source entities and hand their result back through an id pointer; the
 * other calls name an existing pattern by its id or its entity. Private helpers build a pattern
 * from a parameter set and change one by a callable followed by regeneration. Argument order
 * differs between related calls, and neighbours often share a type, so a swapped pair compiles
 * silently.
 */
#pragma once
#include "CVyAssocPatternUtils.h"

#include "OdDbBlockReference.h"

struct CVyAssocPatternParams;

// The associative-pattern service of the pattern module (see CVyAssocPatternUtils).
class CVyAssocPatternService : public CVyAssocPatternUtils
{
public:
  // Counts come as rows, levels, columns here, while SetRectangularParams takes rows, then
  // columns, with no levels.
  void CreateRectangularPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels, int columns,
                                OdDbObjectId* out, double rowSpacing, double rowElevation, double levelSpacing,
                                double columnSpacing, double angle, OdGePoint3d basePoint,
                                OdGeVector3d normal) override;
  // The centre precedes the base point and the direction is given as counterClockwise.
  // GetPolarParams and SetPolarParams use the opposite on both points: base point first, and a
  // clockwise flag.
  void CreatePolarPattern(const std::vector<OdDbObjectId>& sources, int rows, int levels, int count, bool rotateItems,
                          double rowSpacing, double rowElevation, double levelSpacing, double angleBetween,
                          double fillAngle, double unused, OdGePoint3d centre, OdGePoint3d basePoint,
                          OdGeVector3d normal, bool counterClockwise, OdDbObjectId* out) override;
  void CreatePathPattern(OdDbObjectId path, const std::vector<OdDbObjectId>& sources, int rows, int levels, int count,
                         double rowSpacing, double rowElevation, double levelSpacing, double itemDistance,
                         double unused1, double unused2, OdGePoint3d basePoint, OdGeVector3d normal, int method,
                         bool align, OdDbObjectId* out) override;

  bool IsAssocPattern(const OdDbEntity* reference) const override;
  bool IsRectangularPattern(const OdDbEntity* reference) const override;
  bool IsPolarPattern(const OdDbEntity* reference) const override;
  bool IsPathPattern(const OdDbEntity* reference) const override;

  bool ResetPattern(OdDbObjectId id) override;
  bool SetRectangularParams(OdDbObjectId id, int rows, int columns, double rowSpacing, double columnSpacing,
                            double angle, const OdGePoint3d& basePoint) override;
  // Levels come before rows, both in the counts and in the spacings; the creators put rows first.
  bool SetLevelsAndRows(OdDbObjectId id, int levels, int rows, double levelSpacing, double rowSpacing,
                        double fifth) override;
  // Each count is followed by its own spacing, unlike SetRectangularParams, which takes both
  // counts and then both spacings.
  bool GetRectangularParams(OdDbObjectId id, int& rows, double& rowSpacing, int& columns, double& columnSpacing,
                            double& angle, OdGePoint3d& basePoint) const override;
  bool GetLevelsAndRows(OdDbObjectId id, int& levels, double& levelSpacing, int& rows, double& rowSpacing,
                        double& fifth) const override;
  bool GetPolarParams(OdDbObjectId id, bool& clockwise, double& angleBetween, double& fillAngle, int& count,
                      OdGePoint3d& basePoint, OdGePoint3d& centre) const override;
  bool GetRotateItems(OdDbObjectId id, bool& rotate) const override;
  // The two flags stand on either side of the count, and since bool and int convert to each other,
  // a misplaced argument raises no compile error.
  bool SetPolarParams(OdDbObjectId id, bool clockwise, int count, bool centreMoved, double angleBetween,
                      double fillAngle, const OdGePoint3d& basePoint, const OdGePoint3d& centre) override;
  bool SetRotateItems(OdDbObjectId id, bool rotate) override;
  // Reports the path length as well, which SetPathParams has no argument for.
  bool GetPathParams(OdDbObjectId id, int& method, int& count, double& itemDistance, OdGePoint3d& basePoint,
                     int& rows, double& rowSpacing, bool& align, double& pathLength) const override;
  bool SetPathParams(OdDbObjectId id, int method, int count, int rows, bool align, double itemDistance,
                     double rowSpacing, const OdGePoint3d& basePoint) override;
  int ExplodePattern(OdDbEntity* reference, std::vector<OdDbObjectId>& made) override;
  bool ReplaceItems(OdDbObjectId id, OdDbDatabase* database, const std::vector<OdDbObjectId>& replacements,
                    const std::vector<OdDbObjectId>& items, const OdGePoint3d& basePoint) override;
  bool SetBasePoint(OdDbObjectId id, const OdGePoint3d& basePoint) override;
  // Returns the centre first, the reverse of the order in GetPolarParams.
  bool GetPolarAxisPoints(OdDbObjectId id, OdGePoint3d& centre, OdGePoint3d& basePoint) const override;

  bool IsAssocPatternItem(const OdDbEntity* entity) const override;
  void CopyPatterns(OdDbDatabase* database, OdDbBlockTableRecord* target, const std::vector<OdDbObjectId>& ids,
                    const OdGeVector3d& offset, bool assignToActiveLayer) override;

  // A pattern reference that shares its blocks with another (a deep clone) gets copies of its own.
  static void GiveOwnBlocks(OdDbBlockReference* reference);

private:
  // Creates the pattern of the parameters from the sources; null id when it cannot.
  static OdDbObjectId Create(const std::vector<OdDbObjectId>& sources, CVyAssocPatternParams& params,
                             const OdGePoint3d& position, const OdGeVector3d& normal);
  // Changes the pattern's parameters with `change` and regenerates; nothing changes when the
  // change is refused or the items cannot be made.
  template <class Change>
  static bool Update(OdDbObjectId id, int kind, Change change);
};
