#pragma once
#include "CVyCommand.h"
#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdGePlane.h"

#include <vector>

class CVyDocument;
class CVyEdInputTracker;
class CVyKeywordArray;
class CVyTracker;
class CVyUserIO;
struct VyArcData;

// ARC: one arc per run, through three points, from start and centre (with end, included angle
// or chord), from start and end (with centre, included angle, start direction or radius), or
// continuing tangentially from the last line or arc. Each arc is remembered for the document
// as the point and direction the next line or arc continues from, and written to LASTANGLE.
class CVyCommandArc : public CVyCommand
{
public:
  OdString globalName() const override { return L"_ARC"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1104; }
  int Execute(CVyCommandContext* context) override;

  // The arcs whose centre comes before their end. With hasStart false the start point is asked
  // after the centre.
  int DoCenter(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
               OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, bool hasStart,
               const OdGePlane& plane);
  int DoAngle(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
              OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, OdGePoint3d center,
              const OdGePlane& plane);
  int DoLength(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
               OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, OdGePoint3d center,
               const OdGePlane& plane);

  // The point prompts of the command; each answers the code of the point request.
  int GetStartPoint(CVyUserIO* io, CVyEdInputTracker* tracker, const OdGePoint3d* base, OdGePoint3d& result,
                    const OdGePlane& plane);
  int GetCenterPoint(CVyUserIO* io, CVyKeywordArray& keywords, CVyEdInputTracker* tracker,
                     const OdGePoint3d* base, OdGePoint3d& result, const OdGePlane& plane);
  int GetCenterPoint(CVyUserIO* io, CVyEdInputTracker* tracker, const OdGePoint3d* base, OdGePoint3d& result,
                     const OdGePlane& plane);
  int GetEndPoint(CVyUserIO* io, CVyKeywordArray& keywords, CVyEdInputTracker* tracker,
                  std::vector<CVyTracker*>* trackers, const OdGePoint3d* base, OdGePoint3d& result,
                  const OdGePlane& plane);
  int GetEndPoint(CVyUserIO* io, CVyEdInputTracker* tracker, std::vector<CVyTracker*>* trackers,
                  const OdGePoint3d* base, OdGePoint3d& result, const OdGePlane& plane);

  // LASTANGLE for the direction in which an arc ends.
  static void setLASTANGLE(OdSmartPtr<CVyDatabase> database, const OdGeVector3d& direction);
  // Appends the arc with the drawing's defaults and thickness, remembers where its stroke ends
  // for the document and writes LASTANGLE. False, after the command's message, for an arc whose
  // numbers the drawing cannot hold: nothing is appended or remembered then.
  static bool AppendArc(CVyUserIO* io, CVyDocument* document, CVyDatabase* database,
                        OdDbBlockTableRecord* blockTableRecord, const VyArcData& arc);

private:
  struct Run;
  int StartAndEnd(Run& run);
  int Continue(Run& run, bool append);
  int ThreePoints(Run& run);
};
