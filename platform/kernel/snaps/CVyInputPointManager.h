#pragma once
#include "OdDbFullSubentPath.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdReactorList.h"

#include <QString>
#include <memory>
#include <vector>

class CVyHitTestInfo;
class CVyInputContextReactor;
class CVyEntityIndex;
class CVySelectionSet;
class CVyUserIO;
class OdDbDatabase;
struct OdDbStub;

// The snap a point took: the OdDb::OsnapMode number (0 for none), the point and the entity.
struct CVySnapInfo
{
  int mode = 0;
  OdGePoint3d point;
  OdDbStub* entity = nullptr;
  OdDbStub* otherEntity = nullptr; // the second entity of an intersection
  // The entities the snap was taken on, as paths (one, two for an intersection).
  std::vector<OdDbFullSubentPath> paths;
};

// Entity snaps of the point requests: the running modes (OSMODE bits), the aperture in screen
// pixels turned into drawing units through the view's scale, and the search over the entities
// near the cursor through the drawing's spatial index.
class CVyInputPointManager
{
public:
  // OSMODE bits.
  enum Modes
  {
    kEnd = 0x1,
    kMid = 0x2,
    kCen = 0x4,
    kNode = 0x8,
    kQuad = 0x10,
    kInt = 0x20,
    kIns = 0x40,
    kPerp = 0x80,
    kTan = 0x100,
    kNear = 0x200,
    kExt = 0x1000,
    kOff = 0x4000 // snaps are suspended; the other bits are kept
  };

  CVyInputPointManager();
  ~CVyInputPointManager();

  int GetRunningModes() const { return m_modes; }
  void SetRunningModes(int osmode) { m_modes = osmode & 0xFFFF; }
  int GetAperture() const { return m_aperture; }
  void SetAperture(int pixels);
  double GetUnitsPerPixel() const { return m_unitsPerPixel; }
  void SetUnitsPerPixel(double units);
  // The pick box: half its side in pixels (PICKBOX), and in drawing units.
  int GetPickBox() const { return m_pickBox; }
  void SetPickBox(int pixels);
  double PickBoxUnits() const { return m_pickBox * m_unitsPerPixel; }
  const OdGeMatrix3d& GetWorldToEye() const { return m_worldToEye; }
  void SetWorldToEye(const OdGeMatrix3d& m) { m_worldToEye = m; }

  // The drawing whose entities are snapped to; its index is kept current by reactors.
  void SetIndex(CVyEntityIndex* index) { m_index = index; }
  CVyEntityIndex* GetIndex() const { return m_index; }

  // The bit of a snap word typed at a point prompt ("end", "mid", "cen", "nod", "qua",
  // "int", "ins", "per", "tan", "nea", "ext", and their longer forms, each also after an
  // underscore); "non" and "none" give
  // kOff. 0 when the word is none of them.
  static int ModeFromWord(const QString& word);

  // Snaps a cursor position with the running modes, or with oneShotModes when not 0.
  // Tangent and perpendicular are taken only when lastPoint is given and the snap can be
  // solved from it; otherwise the entity is left in the hit information for the deferred
  // trackers. Returns the point to use.
  OdGePoint3d ProcessPoint(const OdGePoint3d& cursor, const OdGePoint3d* lastPoint,
                           int oneShotModes, CVyHitTestInfo& hit);
  OdGePoint3d CurrentPoint() const { return m_current; }
  // The entities under the pick box at the last processed cursor position join the set,
  // nearest first (the set refuses and counts those on locked layers); the number added.
  // Entities on layers that are off or frozen are not under the cursor. Only kind 2 (the
  // entities) is kept here.
  int GetEntitiesUnderCursor(int kind, CVySelectionSet& set) const;
  // The snap of the last processed point; null when it took none.
  const CVySnapInfo* GetSnapInfo(int index = 0) const;

  // Reactors told at the end of every point request; a reactor knows the manager it was
  // added to (CVyInputContextReactor::GetInputPointManager) until it is removed.
  void AddReactor(CVyInputContextReactor* reactor);
  void RemoveReactor(CVyInputContextReactor* reactor);
  void FireEndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point);

private:
  void Search(const OdGePoint3d& cursor, const OdGePoint3d* lastPoint, CVyHitTestInfo& hit);
  int m_modes = kEnd | kCen | kInt | kExt;
  int m_aperture = 10;
  int m_pickBox = 3;
  double m_unitsPerPixel = 0.01;
  OdGeMatrix3d m_worldToEye;
  CVyEntityIndex* m_index = nullptr;
  OdGePoint3d m_current;
  OdGePoint3d m_cursor;
  CVySnapInfo m_snap;
  OdReactorList<CVyInputContextReactor> m_reactors;
};
