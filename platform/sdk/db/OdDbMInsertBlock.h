#pragma once
#include "OdDbBlockReference.h"

// A block reference shown as an array: columns along the reference's x axis and rows along its
// y axis, spaced in the plane of the normal and turned with the rotation.
class OdDbMInsertBlock : public OdDbBlockReference
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMInsertBlock);

  OdUInt16 columns() const;
  // Raise OdError(eInvalidInput) for a count outside 1 to 32767.
  void setColumns(OdUInt16 n);
  OdUInt16 rows() const;
  void setRows(OdUInt16 n);
  double columnSpacing() const;
  void setColumnSpacing(double d);
  double rowSpacing() const;
  void setRowSpacing(double d);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  OdUInt64 cellCount() const override { return OdUInt64(m_rows) * m_columns; }
  OdGeMatrix3d cellTransform(OdUInt64 cell) const override;
  std::vector<OdGeMatrix3d> boundingCellTransforms() const override;
  void dxfOutArrayFields(OdDbDxfFiler* filer) const override;
  bool dxfInArrayField(OdDbDxfFiler* filer, int code) override;

private:
  OdUInt16 m_columns = 1, m_rows = 1;
  double m_columnSpacing = 0, m_rowSpacing = 0;
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
