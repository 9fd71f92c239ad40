/*
 * Swaps the user coordinate system of the database, and of the user input with it, for one taken
 * from a plane. The changes go through Replace, which reports whether it altered anything;
 * m_replaced keeps that answer and decides whether the destructor puts m_saved back.
 */
#include "VyUcsHolder.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"

#include <cmath>

namespace VyCommandUtils
{
namespace
{
CVyDatabase* databaseOf(CVyCommandContext* context)
{
  return GetActiveVyDatabase(context);
}

// The user input follows the working plane at once: typed coordinates are in it.
void applyToUserInput(CVyCommandContext* context, const OdGePoint3d& origin, const OdGeVector3d& x,
                      const OdGeVector3d& y)
{
  if (CVyUserIO* io = GetVyUserIO(context))
    io->SetUcs(origin, x, y);
}
} // namespace

UcsHolder::UcsHolder(CVyCommandContext* context, const OdGePlane& plane) : m_context(context)
{
  m_replaced = Replace(plane, m_saved);
}

UcsHolder::~UcsHolder()
{
  if (!m_replaced)
    return;
  CVyDatabase* db = databaseOf(m_context);
  if (!db)
    return;
  OdGePoint3d origin;
  OdGeVector3d u, v;
  m_saved.get(origin, u, v);
  try
  {
    db->SetUcs(origin, u, v);
    applyToUserInput(m_context, origin, u, v);
  }
  catch (const OdError&)
  {
    // A destructor must not throw; the drawing keeps the temporary plane.
  }
}

void UcsHolder::init(const OdGePlane& plane)
{
  m_replaced = Replace(plane, m_saved);
}

void UcsHolder::SetPlane(const OdGePlane& plane)
{
  // While a temporary plane is active, the current system is not the user's own, so it goes into a
  // throwaway and m_saved keeps the first one.
  if (m_replaced)
  {
    OdGePlane ignored;
    Replace(plane, ignored);
    return;
  }
  m_replaced = Replace(plane, m_saved);
}

OdGeMatrix3d UcsHolder::WorldToWorkingPlaneMatrix() const
{
  CVyDatabase* db = databaseOf(m_context);
  // Without a database the identity leaves points in world coordinates.
  return db ? db->GetWorldToUcs() : OdGeMatrix3d::kIdentity;
}

bool UcsHolder::Replace(const OdGePlane& plane, OdGePlane& previous)
{
  CVyDatabase* db = databaseOf(m_context);
  if (!db)
    return false;
  OdGePoint3d origin;
  OdGeVector3d x, y;
  db->GetUcs(origin, x, y);
  previous.set(origin, x, y);
  // With the current origin at (0,0,0), the plane z = -5 lies at distance 5 and is applied, while
  // z = 0 gives 0 and returns false. By then the previous system has already been written out.
  if (std::fabs(plane.signedDistanceTo(origin)) <= 1e-10)
    return false;
  OdGePoint3d newOrigin;
  OdGeVector3d u, v;
  plane.get(newOrigin, u, v);
  db->SetUcs(newOrigin, u, v);
  applyToUserInput(m_context, newOrigin, u, v);
  return true;
}
} // namespace VyCommandUtils
