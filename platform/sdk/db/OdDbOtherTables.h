#pragma once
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

// A dimension style: its variables by group code (DIMSCALE 40, DIMASZ 41, DIMTXT 140...).
#define VYDB_OdDbDimStyleTableRecord_MEMBERS                                                     \
  double dimscale() const { return getDouble(40, 1); }                                           \
  void setDimscale(double v) { setDouble(40, v); }                                               \
  double dimasz() const { return getDouble(41, 2.5); }                                           \
  void setDimasz(double v) { setDouble(41, v); }                                                 \
  double dimtxt() const { return getDouble(140, 2.5); }                                          \
  void setDimtxt(double v) { setDouble(140, v); }                                                \
  double dimexo() const { return getDouble(42, 0.625); }                                         \
  double dimexe() const { return getDouble(44, 1.25); }                                          \
  double dimgap() const { return getDouble(147, 0.625); }                                        \
  OdDbObjectId dimtxsty() const { return getId(340); }                                           \
  void setDimtxsty(OdDbObjectId id) { setId(340, id); }
VYDB_DECLARE_FIELDS_RECORD(OdDbDimStyleTable, OdDbDimStyleTableRecord, L"DIMSTYLE", L"AcDbDimStyleTableRecord")
