#pragma once
#include "CVyInputContextReactor.h"
#include "OdDbFullSubentPath.h"
#include "OdRxObject.h"

class CVyInputPointManager;

namespace VyCommandUtils
{
// Tells a command whether the point just entered was snapped to an entity, and to which.
//   OsnapCheckReactor snapCheck;
//   snapCheck.Attach(document->GetInputPointManager());
//   int rc = GetPointEx(...);
//   snapCheck.Detach();
//   if (rc == kVyNormal && snapCheck.wasOsnap()) ... snapCheck.getSubEntPath() ...
class OsnapCheckReactor : public CVyInputContextReactor
{
public:
  OsnapCheckReactor() = default;
  ~OsnapCheckReactor() override;
  OsnapCheckReactor(const OsnapCheckReactor&) = delete;
  OsnapCheckReactor& operator=(const OsnapCheckReactor&) = delete;

  // Joins the manager's reactors; the manager is the one asked about each snap.
  void Attach(CVyInputPointManager* manager);
  void Detach();

  void EndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point) override;

  bool wasOsnap() const { return m_snapped; }
  // The entity of the last snapped point; a later point without a snap leaves it as it was.
  OdDbFullSubentPath getSubEntPath() const { return m_path; }

private:
  CVyInputPointManager* m_manager = nullptr;
  bool m_snapped = false;
  OdDbFullSubentPath m_path;
};
} // namespace VyCommandUtils
