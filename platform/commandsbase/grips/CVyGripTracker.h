#pragma once
#include "CVyEdInputTracker.h"
#include "CVyGripPointEx.h"
#include "OdDbEntity.h"
#include "OdGeMatrix3d.h"

#include <optional>
#include <vector>

class OdDbDatabase;

// The preview of a grip edit while the cursor moves: the hot grips stretched to the cursor, or
// the entities of the current selection moved, mirrored, turned or scaled by it. The drawing
// itself is never changed; the command applies the same transforms when the point is chosen.
class CVyGripTracker : public CVyEdInputTracker
{
public:
  enum GripEditMode
  {
    kStretch = 1,
    kMove = 2,
    kMirror = 3,
    kRotate = 4,
    kScale = 5
  };

  // vector: a fixed displacement the preview shows instead of the cursor's; basePoint: the
  // point displacements are measured from (the grip point when none).
  CVyGripTracker(CVyDocument* document, const CVyGripPointExArray& grips, const OdGePoint3d& gripPoint, int mode,
                 bool copy, const OdGeVector3d* vector, const OdGePoint3d* basePoint, bool drawInAllViewports);

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  bool IsDrawInAllViewports() const override { return m_drawInAllViewports; }
  // The entities as the preview shows them for the last cursor position.
  std::vector<OdDbEntityPtr> PreviewEntities() const;
  int GetMode() const { return m_mode; }
  bool IsCopy() const { return m_copy; }

  // The matrix of a move (mode 2: by the displacement) or a mirror (mode 3: about the line from
  // base along the displacement, or along xAxis when the displacement is zero, in the plane of
  // the normal). False for other modes and a mirror line along the normal.
  static bool GetModeTransform(int mode, const OdGePoint3d& base, const OdGeVector3d& displacement,
                               const OdGeVector3d& xAxis, OdGeMatrix3d& matrix,
                               const OdGeVector3d& normal = OdGeVector3d::kZAxis);
  // Rotation by angle (counter-clockwise) about the drawing's current Z axis through centre.
  static OdGeMatrix3d RotationTransform(const OdDbDatabase* database, const OdGePoint3d& centre, double angle);
  // The turn a point gives about the centre: counter-clockwise about the drawing's current Z
  // axis from the ANGBASE direction, as a picked angle is.
  static double AngleOfPoint(const OdDbDatabase* database, const OdGePoint3d& centre, const OdGePoint3d& point);
  // The drawing's current Z axis (UCSXDIR × UCSYDIR).
  static OdGeVector3d DrawingNormal(const OdDbDatabase* database);
  // The ids the edit works on: the owners of the grips (the entities of a group grip) for a
  // stretch, the current selection of the document otherwise; each once, in order.
  static std::vector<OdDbObjectId> EditedIds(CVyDocument* document, const CVyGripPointExArray& grips, int mode);

private:
  std::optional<OdGeMatrix3d> TransformAt(const OdGePoint3d& point) const;

  CVyGripPointExArray m_grips;
  OdGePoint3d m_gripPoint;
  int m_mode;
  bool m_copy;
  std::optional<OdGeVector3d> m_vector;
  OdGePoint3d m_base;
  bool m_drawInAllViewports;
  OdGePoint3d m_cursor;
  bool m_hasCursor = false;
};
