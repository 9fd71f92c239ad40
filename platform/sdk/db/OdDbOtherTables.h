/*
 * Declares the UCS, view, viewport and dimension style tables with typed accessors over records
 * that keep their values by group code. Each record's accessors stand in a macro named after the
 * record class, defined before the line that declares it. They hold no state: a getter reads a
 * code, often with a default, and a setter writes the same code. Dimension style accessors come
 * from the VYDB_ALLDIMVARS list, where K picks the pair to generate; the string and id kinds
 * ignore the default. A viewport's width is derived, so setHeight() changes it too: ratio 1.5 and
 * height 200 give 300.
 */
#pragma once
#include "OdCmColor.h"
#include "OdDbDimVars.h"
#include "OdDbRecordFields.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdGePoint2d.h"

// A named coordinate system.
#define VYDB_OdDbUCSTableRecord_MEMBERS                                                          \
  OdGePoint3d origin() const { return getPoint(10); }                                            \
  void setOrigin(const OdGePoint3d& p) { setPoint(10, p); }                                      \
  OdGeVector3d xAxis() const { OdGePoint3d p = getPoint(11); return OdGeVector3d(p.x, p.y, p.z); } \
  void setXAxis(const OdGeVector3d& v) { setPoint(11, OdGePoint3d(v.x, v.y, v.z)); }             \
  OdGeVector3d yAxis() const { OdGePoint3d p = getPoint(12); return OdGeVector3d(p.x, p.y, p.z); } \
  void setYAxis(const OdGeVector3d& v) { setPoint(12, OdGePoint3d(v.x, v.y, v.z)); }
// The axes are directions kept in point fields, so the accessors copy x, y and z across between
// OdGeVector3d and OdGePoint3d. They neither normalise an axis nor check that the two are
// perpendicular; a caller that needs an orthonormal system must pass one in. Setting one axis
// leaves the other and the origin as they were, so turning the system takes both setters. The
// getters pass no default for a missing field and lean on the constructor, which stores the origin
// and the world x and y axes under codes 10, 11 and 12.
VYDB_DECLARE_FIELDS_RECORD(OdDbUCSTable, OdDbUCSTableRecord, L"UCS", L"AcDbUCSTableRecord")

// A named view.
#define VYDB_OdDbViewTableRecord_MEMBERS                                                         \
  OdGePoint2d centerPoint() const { OdGePoint3d p = getPoint(10); return OdGePoint2d(p.x, p.y); } \
  void setCenterPoint(const OdGePoint2d& p) { setPoint(10, OdGePoint3d(p.x, p.y, 0), false); }    \
  double height() const { return getDouble(40, 1); }                                             \
  void setHeight(double h) { setDouble(40, h); }                                                 \
  double width() const { return getDouble(41, 1); }                                              \
  void setWidth(double w) { setDouble(41, w); }                                                  \
  OdGeVector3d viewDirection() const { OdGePoint3d p = getPoint(11); return OdGeVector3d(p.x, p.y, p.z); } \
  void setViewDirection(const OdGeVector3d& v) { setPoint(11, OdGePoint3d(v.x, v.y, v.z)); }     \
  OdGePoint3d target() const { return getPoint(12); }                                            \
  void setTarget(const OdGePoint3d& p) { setPoint(12, p); }                                      \
  double viewTwist() const { return getDouble(50); }                                             \
  void setViewTwist(double a) { setDouble(50, a); }
VYDB_DECLARE_FIELDS_RECORD(OdDbViewTable, OdDbViewTableRecord, L"VIEW", L"AcDbViewTableRecord")

// A model-space tile; "*Active" is the current one.
#define VYDB_OdDbViewportTableRecord_MEMBERS                                                     \
  OdGePoint2d centerPoint() const { OdGePoint3d p = getPoint(12); return OdGePoint2d(p.x, p.y); } \
  void setCenterPoint(const OdGePoint2d& p) { setPoint(12, OdGePoint3d(p.x, p.y, 0), false); }    \
  double height() const { return getDouble(40, 1); }                                             \
  void setHeight(double h) { setDouble(40, h); }                                                 \
  double width() const { return getDouble(41, 1) * height(); }                                   \
  OdUInt16 circleSides() const { return OdUInt16(getInt(72, 1000)); }                            \
  void setCircleSides(OdUInt16 n) { setInt(72, n); }                                             \
  bool ucsFollowMode() const { return getInt(71) & 4; }                                          \
  void setUcsFollowMode(bool on) { setInt(71, on ? (getInt(71) | 4) : (getInt(71) & ~4)); }      \
  bool gridEnabled() const { return getInt(76) != 0; }                                           \
  void setGridEnabled(bool on) { setInt(76, on); }                                               \
  bool snapEnabled() const { return getInt(75) != 0; }                                           \
  void setSnapEnabled(bool on) { setInt(75, on); }                                               \
  OdGePoint3d target() const { return getPoint(17); }                                            \
  void setTarget(const OdGePoint3d& p) { setPoint(17, p); }                                      \
  OdGeVector3d viewDirection() const { OdGePoint3d p = getPoint(16); return OdGeVector3d(p.x, p.y, p.z); } \
  void setViewDirection(const OdGeVector3d& v) { setPoint(16, OdGePoint3d(v.x, v.y, v.z)); }     \
  /* Shows the drawing's extents whole (10 units about the origin for an empty drawing); open \
     for write. */                                                                               \
  void zoomExtents();
VYDB_DECLARE_FIELDS_RECORD(OdDbViewportTable, OdDbViewportTableRecord, L"VPORT", L"AcDbViewportTableRecord")

// A dimension style: its variables by group code (OdDbDimVars.h), each with a getter named
// after it (dimasz) and a setter (setDimasz).
#define VYDB_DIMVAR_MEMBER(N, get, set, K, code, saved, def) VYDB_DIMVAR_MEMBER_##K(get, set, code, def)
#define VYDB_DIMVAR_MEMBER_Int(get, set, code, def)     \
  int get() const { return int(getInt(code, def)); }     \
  void set(int v) { setInt(code, v); }
#define VYDB_DIMVAR_MEMBER_Bool(get, set, code, def)    \
  bool get() const { return getInt(code, def) != 0; }    \
  void set(bool v) { setInt(code, v ? 1 : 0); }
#define VYDB_DIMVAR_MEMBER_Double(get, set, code, def)  \
  double get() const { return getDouble(code, def); }    \
  void set(double v) { setDouble(code, v); }
#define VYDB_DIMVAR_MEMBER_String(get, set, code, def)  \
  OdString get() const { return getString(code); }       \
  void set(const OdString& v) { setString(code, v); }
#define VYDB_DIMVAR_MEMBER_Color(get, set, code, def)   \
  OdCmColor get() const                                  \
  {                                                      \
    OdCmColor c;                                         \
    c.setColorIndex(OdUInt16(getInt(code, def)));        \
    return c;                                            \
  }                                                      \
  void set(const OdCmColor& c) { setInt(code, c.colorIndex()); }
#define VYDB_DIMVAR_MEMBER_Weight(get, set, code, def)  \
  OdDb::LineWeight get() const { return OdDb::LineWeight(getInt(code, def)); } \
  void set(OdDb::LineWeight v) { setInt(code, v); }
#define VYDB_DIMVAR_MEMBER_Id(get, set, code)           \
  OdDbObjectId get() const { return getId(code); }       \
  void set(OdDbObjectId id) { setId(code, id); }
#define VYDB_DIMVAR_MEMBER_Block(get, set, code, def) VYDB_DIMVAR_MEMBER_Id(get, set, code)
#define VYDB_DIMVAR_MEMBER_TextStyle(get, set, code, def) VYDB_DIMVAR_MEMBER_Id(get, set, code)
#define VYDB_DIMVAR_MEMBER_Linetype(get, set, code, def) VYDB_DIMVAR_MEMBER_Id(get, set, code)
#define VYDB_OdDbDimStyleTableRecord_MEMBERS                                                     \
  VYDB_ALLDIMVARS(VYDB_DIMVAR_MEMBER)
VYDB_DECLARE_FIELDS_RECORD(OdDbDimStyleTable, OdDbDimStyleTableRecord, L"DIMSTYLE", L"AcDbDimStyleTableRecord")
