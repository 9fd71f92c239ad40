#pragma once
#include "CVyCommand.h"
#include "OdDbFullSubentPath.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdSmartPtr.h"

#include <vector>

class CVyCommandContext;
class CVyDatabase;
class CVyDocument;
class OdDb2dVertex;
class OdDbObject;
class OdGePoint2d;
struct POLYSOLID_DATA;

// The interactive polyline input: a start point, then line segments (and, with the arc mode,
// arc segments) with start and end widths, until the user closes the polyline or ends the
// input. POLYLINE runs it as it is; commands that let the user draw a boundary or a path
// derive from it and run the same loop. The polyline is always reached by its id and opened
// only for the one thing a primitive does, so nothing holds it open across a prompt.
class CVyPlineCommands : public CVyCommand
{
public:
  enum KeywordsType
  {
    kPolylineKeywords = 0, // the width options are offered
    kBoundaryKeywords = 1  // they are neither offered nor accepted
  };

  // Segment modes of the input loop.
  enum SegmentMode
  {
    kModeLine = 0,
    kModeArc = 1,
    kModeFinished = -1,
    kModeAbandoned = -2
  };

  explicit CVyPlineCommands(KeywordsType keywordsType);
  ~CVyPlineCommands() override;

  // Hooks of the poly-solid path; the base has no wall.
  virtual bool getPolySolidData(POLYSOLID_DATA& data);
  virtual void finishWall(POLYSOLID_DATA& data);
  virtual bool makeWall(CVyCommandContext* context, OdDbObjectId& polyline, const POLYSOLID_DATA& data, bool rebuild);

  // Runs one polyline input. boundaryPrompts words the prompts for a boundary; requirePolyline
  // takes Enter on the start vertex alone as a cancel and offers no continuation from the last
  // point; startPoint, when given, is where the polyline starts (without a prompt unless
  // interactiveStart). polylineId receives the polyline as soon as it exists.
  int CreatePLINE(CVyCommandContext* context, OdDbObjectId& polylineId, bool boundaryPrompts, bool requirePolyline,
                  OdGePoint3d* startPoint, bool interactiveStart);

  // A polyline of one vertex at the (world) start point in the working plane, appended to the
  // active block: lightweight, or 2D when the host asks for old polylines.
  static OdDbObjectId CreatePolyline(const OdGePoint3d& start, CVyDatabase* database);

  // Vertex primitives. Points are world coordinates unless said otherwise; a polyline that is
  // neither lightweight nor 2D (or does not open) is left alone and the getters give neutral
  // values. Indices at or past the vertex count find nothing.
  static int numVerts(const OdDbObjectId& id);
  static OdGePoint3d getPointAt(const OdDbObjectId& id, unsigned index);
  static void setPointAt(const OdDbObjectId& id, unsigned index, const OdGePoint3d& point);
  static double getBulgeAt(const OdDbObjectId& id, unsigned index);
  static void setBulgeAt(const OdDbObjectId& id, unsigned index, double bulge);
  static void getWidthsAt(const OdDbObjectId& id, unsigned index, double& startWidth, double& endWidth);
  static void setWidthsAt(const OdDbObjectId& id, unsigned index, double startWidth, double endWidth);
  static OdGeVector3d GetNormal(const OdDbObjectId& id);
  static void setClosed(const OdDbObjectId& id, bool closed);
  // The 2D polyline's vertex at the index, open for write; null for other objects.
  static OdSmartPtr<OdDb2dVertex> getVertexAt(const OdSmartPtr<OdDbObject>& polyline, unsigned index);
  // The point is in the polyline's plane coordinates. False when rejectDuplicate refused a
  // point equal to the end point.
  static bool addVertexAt(const OdDbObjectId& id, unsigned index, const OdGePoint2d& point, double bulge,
                          double width, bool rejectDuplicate);
  // The unit tangent at the polyline's end, in the plane coordinates of its normal.
  static OdGeVector3d GetDirectionVector(const OdDbObjectId& id);
  // Adds the segment from the last vertex to the point as one undo step, with the bulge and
  // the running widths (which then go back to PLINEWID), and remembers the point, its
  // direction and LASTANGLE. False, with nothing changed, when the point was refused.
  static bool AddVertex(const OdDbObjectId& id, OdGePoint3d point, double bulge, double* startWidth,
                        double* endWidth, CVyDocument* document, bool rejectDuplicate);

  // Options of the segment modes; each gives kVyNormal when done, else the code that ended it.
  static int DoWidth(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  static int DoHalfWidth(CVyCommandContext* context, double* startWidth, double* endWidth,
                         const OdDbObjectId& polyline);
  static int DoLength(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  int DoUndo(CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth, double& endWidth,
             bool polySolid);

  // Arc segments given another way than by the end point of a tangent arc.
  int DoDirection(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  int DoSecond(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  static int DoAngle(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  static int DoCenter(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);
  static int DoRadius(CVyCommandContext* context, double* startWidth, double* endWidth, const OdDbObjectId& polyline);

  // The arc segment mode.
  int DoArc(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth, double& endWidth,
            bool requirePolyline);

  // The line segment mode.
  int DoLine(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
             double& endWidth, bool boundaryPrompts, bool requirePolyline);

  // The start tangent of an arc drawn as the first segment (world coordinates).
  static OdGeVector3d startDirection;
  // How many width records the running input holds: one per vertex.
  static int WidthStackDepth() { return int(m_widthStack.size()); }

protected:
  KeywordsType m_keywordsType;
  bool m_lineModeActive = false;
  OdDbFullSubentPath m_startEntity;
  int m_startSnapType = -1;
  int m_trackerMode = kTrackerStartPoint;

  static const int kTrackerStartPoint = 16;
  static const int kTrackerFixedStart = 256;

private:
  // The widths of the segment that starts at each vertex of the polyline being drawn; the top
  // record belongs to the segment about to be drawn.
  struct LineWidth_st
  {
    double startWidth;
    double endWidth;
  };
  static std::vector<LineWidth_st> m_widthStack;

  int AskStartPoint(CVyCommandContext* context, OdGePoint3d& start, bool boundaryPrompts, bool requirePolyline,
                    bool interactiveStart, bool polySolid);
  int RunSegments(CVyCommandContext* context, const OdDbObjectId& polyline, bool boundaryPrompts,
                  bool requirePolyline);
  void FinishInput(CVyCommandContext* context, const OdDbObjectId& polyline, POLYSOLID_DATA& data, bool polySolid);
  void ResetStartSnap();
  int LinePass(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
               double& endWidth, bool boundaryPrompts, bool requirePolyline, bool& again);
  int ArcPass(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
              double& endWidth, bool requirePolyline, bool& again);
  int ArcKeyword(const CVyString& keyword, int& mode, CVyCommandContext* context, const OdDbObjectId& polyline,
                 double& startWidth, double& endWidth, bool requirePolyline, bool polySolid, bool& again);
  int DoArcClose(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
                 double& endWidth);
  // On a wall path, builds the wall for the segment just added; a path that crosses itself
  // takes the segment back. kVyNormal, or kVyError when the wall fails otherwise.
  int BuildWall(CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth, double& endWidth);
  int DoClose(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
              double& endWidth);
  // AddVertex that first moves the last vertex to newStart (a solved deferred start) within
  // the same undo step.
  static bool AddSegment(const OdDbObjectId& id, const OdGePoint3d* newStart, const OdGePoint3d& point, double bulge,
                         double* startWidth, double* endWidth, CVyDocument* document, bool rejectDuplicate);
};
