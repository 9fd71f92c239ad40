#pragma once
#include "CVySessionProfileItem.h"
#include "CVyString.h"
#include "OdDbHandle.h"
#include "OdGeArrays.h"
#include "OdGePlane.h"
#include "VyTrimBoundary.h"

#include <QList>
#include <QtGlobal>
#include <list>
#include <map>
#include <vector>

class CVyCommandContext;
class CVyDocument;
class CVySelectionSet;
class CVyView;
class OdDbCurve;
class OdDbEntity;
class OdGeExtents3d;
class OdResBuf;
class OdRxClass;

// The engine of TRIM and EXTEND: the edge set, the projection and edge modes, the loop of the
// segment prompt with its options, the in-command undo and the trim engine.
class CVyTrimExtendContainer
{
public:
  enum CalledByCommand
  {
    kTrim = 0,
    kExtend = 1
  };
  struct Projection
  {
    enum Type
    {
      kNone = 0,
      kCcs = 1,
      kView = 2
    };
  };
  typedef TVySessionProfileItemDefault<Projection::Type, Projection::kCcs> ProjectionItem;

  CVyTrimExtendContainer() = default;
  CVyTrimExtendContainer& operator=(const CVyTrimExtendContainer& other);

  bool Init(int by, CVyCommandContext* context, bool extend);
  void Clear();
  int Execute(int by, CVyCommandContext* context);

  CVyView* getView() const;
  CVyCommandContext* commandContext() const { return m_pContext; }
  Projection::Type projectionType() const { return m_projectionType; }
  void setProjectionType(Projection::Type type) { m_projectionType = type; }
  int undoCounter() const { return m_undoCounter; }
  void incUndoCounter() { ++m_undoCounter; }
  int decUndoCounter();
  bool isUndoAvailable() const { return m_undoCounter != 0; }

  // Options of the segment prompt.
  CVyString projectionTypeToString() const;
  CVyString edgeModeToString() const;
  // Every entity but dimensions, points and solids may be an edge.
  static OdSmartPtr<OdResBuf> BoundaryFilter();
  int selectProjectionType();
  int selectEdgeMode();
  int executeErase();
  int executeUndo();
  bool hasProjectionPlane(OdGePlane& plane) const;
  void redrawBoundaries() const {}

  // Cuts the picked stretches; results, sourceHandles and sourceClasses follow the pieces made
  // during the whole run (see the loop's records).
  void InvokeTrim(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* results,
                  QList<OdDbHandle>* sourceHandles, QList<const OdRxClass*>* sourceClasses,
                  std::vector<OdDbObjectId>* spare);

  // Lengthen the picked ends to the nearest boundary: among the user's edges, or (fast) among
  // the entities in a window around each pick that grows until it finds one.
  void InvokeExtend(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* ids);
  void InvokeExtendFast(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* ids);

  // One undoable step: counted, recorded by the database, with the edge set as it was before.
  void startUndoRecord();
  void insertBoundarySubentPaths(const OdDbObjectId& id, const OdGeTol& tol);
  void removeBoundarySubentPaths(const OdDbObjectId& id);
  void updateBoundarySubentRxPaths(const OdDbObjectId& id, const OdGeTol& tol);
  void updateBoundarySubentRxPaths(const std::vector<OdDbObjectId>& ids, const OdGeTol& tol);
  bool extendBoundaries() const { return m_bExtendBoundaries; }
  // The application setting that every run of TRIM and EXTEND starts its edge mode from.
  static const wchar_t* EdgeModeSetting() { return L"EDGEMODE"; }
  void setExtendBoundaries(bool extend);

  // Whether the entity may be trimmed (by 0) or extended (by 1), or serve as an edge; curve
  // receives the entity as a curve when it is one that the engine works on.
  static bool isValidEntity(const OdDbEntity* entity, int by, bool asEdge, OdSmartPtr<OdDbCurve>* curve);
  // The points where the entity meets the edges; isEdge is set when the entity is an edge
  // itself, perpendicular when an edge stands perpendicular to the projection plane (which
  // ends the search with false).
  bool Intersect(const OdDbObjectId& id, OdSmartPtr<OdDbEntity> entity, bool project, const OdGePlane& plane,
                 const OdGeVector3d& normal, bool& isEdge, bool& perpendicular, OdGePoint3dArray& points) const;

  // Whether the point factor / 2 of the curve's length beyond the tested end (for a ray,
  // factor / 1024 of the drawing's longest side behind its base) lies outside the drawing, so
  // that a wider window cannot find more; also true where the test does not apply (arcs,
  // ellipses, polylines not flat or without a projection plane, an empty drawing).
  bool checkOverallExtentsIntersection(const CVySelectionPoint& pick, const OdDbCurve* curve, double factor,
                                       bool start) const;
  // The extents of the entities of the current space; false when it has none.
  bool DrawingExtents(OdGeExtents3d& extents) const;

  // For the tests of the engine.
  const CVyTrimBoundary& Boundary() const { return m_boundary; }
  const std::list<CVySubentPaths>& UndoSnapshots() const { return m_undoSnapshots; }

private:
  struct Run;
  struct TrimCall;
  void TrimPick(TrimCall& call, const CVySelectionPoint& pick, const OdSmartPtr<OdDbEntity>& entity);
  void TrimPiece(TrimCall& call, const OdGePoint3d& pick, const OdDbEntity* key, const OdSmartPtr<OdDbEntity>& piece,
                 size_t position);
  void TrimCurve(TrimCall& call, const OdGePoint3d& pick, const OdDbEntity* key, const OdSmartPtr<OdDbEntity>& piece,
                 size_t position);
  bool BuildCutList(TrimCall& call, const OdDbObjectId& id, const OdDbCurve* curve,
                    std::map<double, OdGePoint3d>& cuts, bool& perpendicular) const;
  void WriteBack(TrimCall& call, const OdDbEntity* key, const OdSmartPtr<OdDbEntity>& piece, size_t position,
                 const std::vector<OdSmartPtr<OdDbEntity>>& kept, bool isEdge);
  void ShortenDimension(TrimCall& call, const OdGePoint3d& pick, const OdSmartPtr<OdDbEntity>& dimension,
                        const OdGePoint3d& first, const OdGePoint3d& second);
  void OpenTrimUndo(TrimCall& call);
  struct ExtendCall;
  struct ExtendSearch;
  void RunExtend(const std::vector<CVySelectionPoint>& picks, std::vector<OdDbObjectId>* ids, bool fast);
  bool PrepareExtendPick(ExtendCall& call, ExtendSearch& search) const;
  static bool ChooseExtendEnd(ExtendSearch& search);
  void ExtendToEdges(ExtendCall& call, ExtendSearch& search);
  void ExtendFast(ExtendCall& call, ExtendSearch& search);
  void CollectBoundaryPoints(ExtendCall& call, ExtendSearch& search, int kind) const;
  void WriteExtension(ExtendCall& call, ExtendSearch& search);
  void ReportPerpendicularEdge(ExtendCall& call) const;
  void ReportNoEdge(ExtendCall& call, const ExtendSearch& search) const;
  bool WindowCoversDrawing(ExtendCall& call, const OdDbEntity* entity, double factor) const;
  int EdgePrompt(Run& run);
  int SegmentLoop(Run& run);
  int Dispatch(Run& run, const CVyString& keyword, bool& handled);
  void EngineCall(Run& run, const std::vector<CVySelectionPoint>& picks);
  void RecordEdges(Run& run);
  void RecordPick(Run& run, const CVySelectionPoint& pick);
  void RecordFinal(Run& run);

  CVyCommandContext* m_pContext = nullptr;
  Projection::Type m_projectionType = Projection::kNone;
  int m_undoCounter = 0;
  std::list<CVySubentPaths> m_undoSnapshots;
  CVyTrimBoundary m_boundary;
  CVySelectionSet* m_pBoundarySelectionSet = nullptr;
  // Keyed by the document and its serial, so that a new document at a closed one's address
  // starts with the default.
  std::map<std::pair<CVyDocument*, quint64>, ProjectionItem> m_projectionItems;
  ProjectionItem* m_currentProjectionItem = nullptr;
  bool m_bExtendBoundaries = false;
};

// An entity seen edge-on from the normal: its plane holds the normal (lines never count).
bool isPerpendicularToPlane(const OdGeVector3d& normal, const OdDbEntity* entity, const OdGeTol& tol);
