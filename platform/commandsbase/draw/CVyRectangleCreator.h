#pragma once
#include "OdGePlane.h"
#include "OdGePoint2d.h"
#include "OdDbPolyline.h"
#include "VyRectangCommandData.h"

#include <vector>

// One vertex of a rectangle's outline: its position in the outline's plane coordinates (those
// of OdGeMatrix3d::worldToPlane of the normal) and the bulge of the segment that starts there.
struct VyRectangleVertex
{
  OdGePoint2d point;
  double bulge = 0.0;
};

// Turns a rectangle record into its shape: the four corners for each input mode, then the
// outline with chamfered or filleted corners where they fit.
class CVyDocument;

class CVyRectangleCreator
{
public:
  // Gives the polyline (which has its defaults, normal, thickness and width already) the
  // closed outline of the record, at its elevation, in the working plane of the document.
  // False, and the polyline left without vertices, when the record gives no finite shape.
  static bool MakeRectangle(CVyDocument* document, RECTANG_COMMAND_DATA& data, OdSmartPtr<OdDbPolyline>& polyline);
  static bool MakeRectangle(const OdGePlane& workingPlane, const RECTANG_COMMAND_DATA& data, OdDbPolyline* polyline);
  // The working plane of the document's drawing.
  static OdGePlane WorkingPlane(CVyDocument* document);

  // The four corners in world coordinates, in outline order, on the rectangle's plane: parallel
  // to the working plane, through the first point, or at the record's elevation above the
  // working plane when it is not 0. False when the record gives no finite shape.
  static bool ComputeCorners(const RECTANG_COMMAND_DATA& data, const OdGePlane& workingPlane, OdGePoint3d corners[4]);

  // The closed outline and its elevation along the working plane's normal. Chamfers (both
  // lengths above 0) or a fillet (radius above 0) go on every corner when they fit on the sides;
  // otherwise, and always for a parallelogram, the corners stay sharp.
  static bool ComputeOutline(const RECTANG_COMMAND_DATA& data, const OdGePlane& workingPlane,
                             std::vector<VyRectangleVertex>& outline, double& elevation);

  // The opposite corner of a rectangle of the given sides from first, its sides along the
  // working plane's axes turned by rotation about its normal.
  static OdGePoint3d CornerFromDimensions(const OdGePoint3d& first, double horizontal, double vertical,
                                          double rotation, const OdGePlane& workingPlane);

  // The other side of a rectangle of the given area whose known side is `known`. False, and
  // nothing computed, for a known side of 0 (no rectangle of non-zero area has one) or a
  // result that is not finite.
  static bool OtherSideFromArea(double area, double known, double& other);

  // The rotation of the direction from the first picked point to the second, counter-clockwise
  // about the working plane's normal from its x axis, in 0 .. 2pi. False, and rotation left as
  // it is, when the two points coincide seen along the normal.
  static bool RotationFromPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePlane& workingPlane,
                                 double& rotation);
};
