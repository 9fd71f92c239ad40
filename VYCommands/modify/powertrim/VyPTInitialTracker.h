#pragma once
#include "OdDbFullSubentPath.h"
#include "VyCommandPowerTrim.h"
#include "VyPTTrackerCursor.h"

// The main prompt of POWERTRIM: highlights the curve under the cursor and picks the glyphs of
// the mode (the arrow for power trim, the pick box over a curve or in corner trim).
class CVyPTInitialTracker : public CVyPTTrackerCursor
{
public:
  explicit CVyPTInitialTracker(CVyCommandPowerTrim::PowerTrimMode mode) : m_mode(mode) {}
  void Update(CVyTrackerContext* context, CVyHitTestInfo* hit) override;
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo* hit) const override;
  CVyString GetName() const override { return CVyString(L"CVyPowerTrimInitialTracker"); }
  const OdDbFullSubentPath& Path() const { return m_path; }

private:
  CVyCommandPowerTrim::PowerTrimMode m_mode;
  OdDbFullSubentPath m_path;
};
