#pragma once
#include "VyPlineCommands.h"

#include "CVyCustomActionData.h"

#include <QMap>
#include <functional>
#include <vector>

typedef std::vector<OdDbObjectId> OdDbObjectIdArray;

class CVyKeywordArray;
class CVyPEditTracker;
class CVyUserIO;
class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbPolyline;
class OdGeTol;
struct PEditSettings;

// EDITPOLYLINE: edits one polyline or polygon mesh, or with Multiple many, option by option
// until Enter or eXit; lines and arcs picked are first turned into polylines when the user
// agrees. Every option that changes the drawing is one undo step of its own, which the Undo
// option takes back, and the whole run is one step for U.
class CVyCommandPEdit : public CVyPlineCommands
{
public:
  struct PolylineType
  {
    enum Type
    {
      kNone = 0,
      kPolyline = 1,
      k2dPolyline = 2,
      k3dPolyline = 3,
      kPolygonMesh = 4
    };
  };

  // One line or arc replaced by a polyline. Lists of them are kept sorted by polylineId, so
  // that the join engines find a polyline among them by halving.
  struct ConvertedObject
  {
    OdDbObjectId entityId;
    OdDbObjectId polylineId;
    mutable bool joined = false;
  };
  typedef std::vector<ConvertedObject> ConvertedObjects;

  CVyCommandPEdit();

  OdString globalName() const override { return L"_EDITPOLYLINE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1216; }
  int Execute(CVyCommandContext* context) override;

  bool IsMultiple() const { return m_bMultiple; }
  void SetIsMultiple(bool multiple) { m_bMultiple = multiple; }
  int GetUndoCount() const { return m_undoRecords; }

  // Class filters of the selection: keeps polylines, meshes, lines and arcs / whether anything
  // but a polyline or mesh is left / keeps polylines and meshes only.
  static void RemoveNonConvertable(OdDbObjectIdArray& ids);
  static bool HasNotPolyline(const OdDbObjectIdArray& ids);
  static void RemoveNotPolylines(OdDbObjectIdArray& ids);
  bool ShouldConvert(CVyCommandContext* context, int& result);

  // Lines and arcs of ids become polylines in the active space: their ids leave the array and
  // the new ones are appended; other objects that are no polyline or mesh leave it too. The
  // two vectors are not used.
  static void ConvertToPolylines(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& unused1,
                                 OdGeVector3d& unused2, ConvertedObjects& converted, bool eraseOriginals);
  // The lightweight form of the polyline, keeping its id (a 2D polyline is converted, made from
  // a copy of the template when one is given); null for other objects.
  static OdSmartPtr<OdDbPolyline> ConvertToNew(OdDbObjectId id, const OdDbPolyline* templ);
  static OdSmartPtr<OdDb3dPolyline> ConvertTo3D(OdDbObjectId id);
  // The polyline as a 2D polyline open for write (a lightweight one is converted in place,
  // keeping its id); null for other objects.
  static OdSmartPtr<OdDb2dPolyline> ConvertTo2D(OdDbObjectId id);
  // Makes the associative dimensions and dimension breaks of the source refer to the target.
  static bool copyDimAssoc(const OdSmartPtr<OdDbObject>& source, OdDbObjectId target);

  // Widths of a lightweight or 2D polyline.
  static void SetWidth(OdDbObjectId id, double width);
  static double GetWidth(OdDbObjectId id);
  static int applyTaper(CVyCommandContext* context, OdDbObjectId id, CVyUserIO* io, bool ask, bool single);
  // The length of each segment in vertex order (marked where a vertex is a spline control
  // vertex), their total, the first start and the last end width; the number of vertices.
  static unsigned getPolylineSegmentsLength(OdDbObjectId id, std::vector<double>& lengths, std::vector<bool>& control,
                                            double& total, double& firstStart, double& lastEnd);
  // The control frame's lengths of a spline-fit 2D polyline; the number of control vertices.
  static int getSplinedPlineCntrlSegmentsLength(OdDbObjectId id, std::vector<double>& lengths, double& total);
  static bool isSplinedPline(OdDbObjectId id);
  static bool updateSplinedPline(const OdSmartPtr<OdDbObject>& object, bool straighten, bool fit);
  static bool updateSplinedPline(OdDbObjectId id, bool straighten, bool fit);

  // Join. A print callback shows the engine's count message (none when it is empty).
  typedef std::function<void(const CVyString&)> Print;
  int OnJoin(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& unused, OdGeVector3d& normal,
             bool multiple, PolylineType::Type type, ConvertedObjects& converted);
  // Joins the other objects (polylines made by ConvertToPolylines) to the base polyline, for
  // commands of their own; nothingJoined tells whether no converted piece took part.
  static int DoSingleJoin(OdDbObjectIdArray& baseList, OdDbObjectIdArray& otherList,
                          std::vector<std::pair<OdDbObjectId, bool>>& polylinePairs, OdSmartPtr<CVyDatabase> database,
                          OdGeVector3d& unused, OdGeVector3d& normal, bool& nothingJoined, bool addPolylineCount,
                          const ConvertedObjects& converted, const Print& print);
  // The join engines: open lightweight and 2D polylines (turned 2D), or open 3D polylines.
  static int joinPolylines(OdSmartPtr<CVyDatabase> database, const OdDbObjectIdArray& ids, OdGeVector3d normal,
                           bool multiple, bool extend, bool add, double gapTolerance, bool addPolylineCount,
                           const ConvertedObjects& converted, const Print& print);
  static int join3DPolylines(OdSmartPtr<CVyDatabase> database, const OdDbObjectIdArray& ids, OdGeVector3d normal,
                             bool multiple, bool extend, bool add, double gapTolerance, bool addPolylineCount,
                             const ConvertedObjects& converted, const Print& print);
  // Appends the source to the target at the ends of the joint case (0 start-start, 1
  // start-end, 2 end-start, 3 end-end, target first) and erases the source; with snap both
  // meeting ends are first brought to the join point.
  static void appendToPolyline(OdSmartPtr<CVyDatabase> database, OdDbObjectId target, OdDbObjectId source,
                               OdGePoint3d& joinPoint, int jointCase, OdGeVector3d& normal, bool snap,
                               const ConvertedObjects& converted, const OdGeTol& tol);
  static void appendTo3DPolyline(OdSmartPtr<CVyDatabase> database, OdDbObjectId target, OdDbObjectId source,
                                 OdGePoint3d& joinPoint, int jointCase, OdGeVector3d& normal, bool snap,
                                 const ConvertedObjects& converted, const OdGeTol& tol);
  static void GetMergeIntAndResultPoint(OdGePoint3d& targetEnd, OdGePoint3d sourceStart, OdGePoint3d sourceEnd,
                                        OdGePoint3d& targetStart, OdGeTol& tol, int& jointCase,
                                        OdGePoint3d& mergePoint);
  static OdGeTol GetTolFromObjectExtent(OdDbObjectIdArray& polylines, OdGeTol fallback);
  static int ReverseNormal(OdSmartPtr<OdDb2dPolyline> polyline);
  static OdSmartPtr<OdDb2dPolyline> Reverse(OdSmartPtr<OdDb2dPolyline> polyline);
  static OdSmartPtr<OdDb3dPolyline> Reverse(OdSmartPtr<OdDb3dPolyline> polyline);

  // Vertex editing: the loop, and the operations on the tracker's current vertex.
  typedef std::pair<CVyString, CVyString> Option;
  int OnEdit(CVyCommandContext* context, OdDbObjectId polyline);
  int OnEditAddVertex(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditConvertToArc(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditConvertToLine(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditInsert(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditMove(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditTangent(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditWidth(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker);
  int OnEditBreak(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker, Option& option);
  int OnEditStraighten(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker,
                       Option& option);
  // Whether the current vertex starts a segment; the message otherwise.
  static bool validateVertex(CVyUserIO* io, OdDbObjectId polyline, CVyPEditTracker& tracker,
                             const CVyString& message);

  // The settings record of EDITPOLYLINE kept with the drawing.
  static PEditSettings* GetSettingsCache(CVyDatabase* database);

  // The option loop.
  int DoPEdit(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& normal,
              ConvertedObjects& converted);
  void StartUndoRecord();
  void DoUndo(OdDbObjectIdArray& ids);

  int OnOpen(OdDbObjectIdArray& ids);
  int OnClose(OdDbObjectIdArray& ids);
  int OnWidth(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnFit(OdDbObjectIdArray& ids);
  int OnSpline(OdDbObjectIdArray& ids);
  int OnDecurve(OdDbObjectIdArray& ids);
  int OnReverse(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnTaper(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnLtype(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnSmooth(CVyCommandContext* context, OdDbObjectIdArray& ids);
  int OnDesmooth(OdDbObjectIdArray& ids);
  int OnMopen(OdDbObjectIdArray& ids);
  int OnMclose(OdDbObjectIdArray& ids);
  int OnNopen(OdDbObjectIdArray& ids);
  int OnNclose(OdDbObjectIdArray& ids);
  int OnUndo(CVyCommandContext* context, OdDbObjectIdArray& ids);

  // The recorder's kind of an EDITPOLYLINE step.
  static constexpr int kActionKind = 40;

private:
  // One selection pass; false when the run goes on with another pass.
  bool SelectionPass(CVyCommandContext* context, CVyUserIO* io, OdDbObjectIdArray& ids, ConvertedObjects& converted,
                     const OdGeVector3d& normal, int& result);
  void BuildOptions(CVyKeywordArray& keywords, const OdDbObjectIdArray& ids, OdDbObjectId first,
                    PolylineType::Type& firstType);
  bool RunOption(const CVyString& keyword, CVyCommandContext* context, OdDbObjectIdArray& ids);
  // The Join option; false when it ends the command (with result).
  bool Join(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& normal, ConvertedObjects& converted,
            int& result);
  void RecordStep(const CVyString& keyword, const OdDbObjectIdArray& ids, bool recording);
  int OnMesh(int option, CVyCommandContext* context, OdDbObjectIdArray& ids);
  void RecordVertexStep(std::vector<CVyCustomActionData> values);
  // Go of SPlit on the range from lo to hi.
  void Break(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker, int lo, int hi,
             bool closed);
  // The walk of SPlit and Straighten to the other end of their range: true at Go.
  bool WalkRange(CVyUserIO* io, CVyPEditTracker& tracker, Option& option, const char* comment,
                 const CVyString& lead);
  OdDbDatabase* Database() const;

  CVyCommandContext* m_pContext = nullptr;
  bool m_bMultiple = false;
  PolylineType::Type m_type = PolylineType::kNone;
  int m_undoRecords = 0;
  QMap<int, OdDbObjectIdArray> m_joinedIdArrays;
  std::vector<CVyCustomActionData> m_actionData;
};
