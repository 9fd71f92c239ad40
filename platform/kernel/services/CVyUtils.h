#pragma once
#include "CVyString.h"
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <vector>

// Small host queries that the commands share.
class CVyView;
class OdDbDatabase;
class QIcon;
class OdGePlane;
class OdGeExtents2d;
class OdGeExtents3d;

class CVyUtils
{
public:
  // The plane of the view: its direction (towards the viewer), the centre of the view and the
  // screen's axes in world coordinates. False without a view.
  static bool GetViewCoords(const CVyView* view, OdGeVector3d& direction, OdGePoint3d& origin, OdGeVector3d& xAxis,
                            OdGeVector3d& yAxis);
  // The world box that the view shows (and its 2D form when asked for). False without a view.
  static bool GetViewportExtents(const CVyView* view, OdGeExtents2d* extents2d, OdGeExtents3d& extents);

  // The ortho point of `point` from `base`: the point seen along `direction` on the plane
  // through `base` parallel to `plane`, kept on that plane's axis through `base` that lies
  // nearer to it. False when the direction lies in the plane.
  static bool OrthoProject(const OdGePlane& plane, const OdGeVector3d& direction, const OdGePoint3d& point,
                           const OdGePoint3d& base, OdGePoint3d& result);

  // An angle between directions as the drawing's user gives it (ANGDIR's sense) turned
  // counter-clockwise, the sense in which geometry turns.
  static double getAngleOf(double angle, const OdDbDatabase* database);

  // The kernel's common messages, by type: 0 says that what was asked cannot be done.
  static CVyString getBaseString(int type);

  // A name a layer may carry: a valid symbol name without '|', which marks the layers of
  // external references.
  static bool IsValidLayerName(const CVyString& name);
  // A name a multiline style may carry: a valid symbol name.
  static bool IsValidMLStyleName(const CVyString& name);

  // Child dimension styles: "<parent>$<digit>" governs one kind of dimension of its parent
  // (0 linear, 2 angular, 3 diameter, 4 radius, 6 ordinate, 7 leader). The name of the child;
  // the kind's label ("Radius"), empty for another digit; the digit of a child's name (its
  // parent's name in `parent`), or -1 for a name that is no child's.
  static CVyString DimStyleChildName(const CVyString& parent, int digit);
  static CVyString DimStyleKindLabel(int digit);
  static int DimStyleChildDigit(const CVyString& name, CVyString* parent = nullptr);
  // The name lists show for a dimension style: a child as "<parent>: <kind>" ("Standard:
  // Radius"), any other style by its name. With a drawing, a child whose parent the drawing's
  // dimension style table lacks keeps its own name.
  static CVyString DimStyleDisplayName(const CVyString& name, OdDbDatabase* database = nullptr);

  // Whether the dynamic coordinate system (a working plane that follows the face under the
  // cursor) is on. This host has none, so commands always keep the document's working plane.
  static bool isDynamicUcsEnabled() { return false; }

  // A lineweight as typed: "ByLayer", "ByBlock", "Default" (any case) or millimetres of a
  // standard lineweight ("0.25", "0.25 mm"). False for anything else.
  static bool GetLineWeightForString(const CVyString& text, OdDb::LineWeight& weight, class CVyUserIO* io = nullptr);
  // "ByLayer", "ByBlock", "Default" or the millimetres ("0.25 mm").
  static CVyString LineWeightToDisplayString(OdDb::LineWeight weight);

  // The text a list shows for a linestyle record: "ByLayer", "ByBlock" and "Continuous" in
  // that spelling whatever the drawing holds, any other record by its name; empty for an id
  // that opens no linestyle.
  static CVyString LineTypeToDisplayString(const OdDbObjectId& id);

  // The kernel's small pictures by number, drawn at `size` pixels; `themed` follows the
  // interface's light or dark style. 26 is the entity pick. An unknown number gives an empty icon.
  static QIcon GetIcon(int id, int size, bool themed);

  // Whether new entities of the drawing belong in model space: model space is current.
  // Paper-space viewports are not modelled, so a current layout always means paper space.
  static bool IsModelModeActive(const OdDbDatabase* database);
  // The dynamic block definition behind a block reference. Dynamic blocks are not modelled,
  // so there is none (null).
  static OdDbObjectId GetDynBlockId(const OdDbObjectId& blockReference);

  // The block's name as dynamic-block lists show it; dynamic blocks are not modelled, so it is
  // the record's own name (empty for an id that opens no block).
  static CVyString GetDynBlockName(const OdDbObjectId& blockId);
  // Between the internal names "ByLayer" and "ByBlock" (any case) and the texts shown for
  // them; every other name is handed back as it is.
  static CVyString cvtByNameToDisplayName(const CVyString& name);
  static CVyString cvtByNameFromDisplayName(const CVyString& text);

  // Whether dynamic (parametric) blocks are supported by this host.
  static bool IsDynBlockSupportEnabled();
  static void SetDynBlockSupportEnabled(bool enabled);

  // The name of a drawing-file version: with `shortName` the year ("2018", "2013", ...,
  // "R12"), otherwise the file's own version string ("AC1032").
  static CVyString getDWGVersion(OdDb::DwgVersion version, bool shortName);
  // A message made ready for the command line: with `forMessage` line breaks at its end are
  // dropped (the command line ends the line itself); otherwise the text in double quotes,
  // quotes inside it doubled.
  static CVyString quoteString(const CVyString& text, bool forMessage);
  // The paper-space viewports with a clipping boundary that is not a rectangle among the
  // selection, for the copies that must take their boundary along. Paper-space viewports are
  // kept whole but not modelled yet, so there are none.
  static void GetNonRectViewports(const std::vector<OdDbObjectId>& selection, std::vector<OdDbObjectId>& viewports,
                                  bool addToSelection);
};
