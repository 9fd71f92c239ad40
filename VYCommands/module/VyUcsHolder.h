#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

class CVyCommandContext;

namespace VyCommandUtils
{
// Makes a plane the working plane of the running command's document for as long as the holder
// lives, then puts the previous one back (also when the scope is left by an exception). A
// plane through the current origin changes nothing and so restores nothing.
class UcsHolder
{
public:
  UcsHolder(CVyCommandContext* context, const OdGePlane& plane);
  ~UcsHolder();
  UcsHolder(const UcsHolder&) = delete;
  UcsHolder& operator=(const UcsHolder&) = delete;

  // Replaces the working plane again, remembering the one current now as the one to restore.
  void init(const OdGePlane& plane);
  // Moves the temporary working plane; the plane restored at the end stays the first one.
  void SetPlane(const OdGePlane& plane);
  OdGeMatrix3d WorldToWorkingPlaneMatrix() const;

private:
  bool Replace(const OdGePlane& plane, OdGePlane& previous);

  CVyCommandContext* m_context;
  OdGePlane m_saved;
  bool m_replaced = false;
};
} // namespace VyCommandUtils
