#pragma once
#include "OdGeMatrix3d.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <vector>

class OdDbDatabase;
class OdDbDimension;
class OdDbEntity;

// What the host's drawing-database library adds to entities for the commands.
class CVyDbExtension
{
public:
  virtual ~CVyDbExtension() = default;
  // After a stretch: the world positions kept in the entity's extended data that lie in the
  // stretch window are moved by the displacement. windowPoints are the world vertices of the
  // window (of one or more windows, each given in turn), compared on the screen through
  // worldToScreen. The entity is open for write.
  virtual void MoveXDataHidden(OdDbEntity* entity, const std::vector<OdGePoint3d>& windowPoints,
                               const OdGeMatrix3d& worldToScreen, const OdGeVector3d& displacement) = 0;

  // Child dimension styles: a style named "<parent>$<digit>" of the same table governs one
  // kind of dimension of its parent (0 linear and aligned, 2 angular, 3 diameter, 4 radius,
  // 6 ordinate, 7 leaders). The parent of a child style; any other style gives its own id.
  virtual OdDbObjectId vyGetDimstyleParentId(const OdDbObjectId& style) const;
  // The parent's child style for the kind of this dimension, or the null id when it has none.
  // The dimension itself is asked because one class holds several kinds as files give them.
  virtual OdDbObjectId vyGetDimstyleChildId(const OdDbDimension* dimension, const OdDbObjectId& parent) const;
  // The digit of a dimension's kind in child-style names; -1 for a kind without children.
  static int DimstyleKindDigit(const OdDbDimension* dimension);

  // The objects of other programs (embedded Windows OLE objects) in the drawings read since
  // the last reset: they are kept in the drawing but cannot be shown here.
  int UnsupportedObjectCount() const { return m_unsupportedObjects; }
  void ResetUnsupportedObjectCount() { m_unsupportedObjects = 0; }
  // Counts those of a drawing just read.
  void CountUnsupportedObjects(const OdDbDatabase* database);

private:
  int m_unsupportedObjects = 0;
};

// The host's extension, or none.
CVyDbExtension* GetVyDbExtension();
// Installs the extension (not owned); none removes it.
void SetVyDbExtension(CVyDbExtension* extension);
