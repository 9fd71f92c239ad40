/*
 * Checks how a deferred snap tracker picks its entity from the ones under the cursor: Update
 * offers them in order to the virtual IsValid, keeps the first that is accepted together with the
 * cursor point and the icon, and DrawTracker then shows a marker for it. A later Update without a
 * taker clears that state again.
 */
#include "CVyDeferredTracker.h"

#include "CVyTrackerContext.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Accepts the entities it was told to, as a perpendicular snap.
class PickyTracker : public CVyDeferredTracker
{
public:
  explicit PickyTracker(std::set<OdDbStub*> accepted) : CVyDeferredTracker(nullptr), m_accepted(accepted) {}
  int offered = 0;
  int lastModes = 0;

protected:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d&, int& iconType, int modes,
               const OdGePoint3d&) override
  {
    ++offered;
    lastModes = modes;
    if (!m_accepted.count(path.objectIds().back().stub()))
      return false;
    // The icon is set on acceptance alone, so a refused entity leaves the caller's value as it
    // was.
    iconType = kIconPerpendicular;
    return true;
  }

private:
  std::set<OdDbStub*> m_accepted;
};

// Makes a distinct object id from the address of a local variable. IsValid compares such ids and
// does not look behind them, so no database is needed.
OdDbStub* stub(int& slot)
{
  return reinterpret_cast<OdDbStub*>(&slot);
}

TEST(CVyDeferredTrackerTest, KeepsTheFirstEntityThatTakesTheSnap)
{
  int a = 0, b = 0, c = 0;
  // Both b and c would be accepted, which tells the first taker from the last. The count of 2 is a
  // refused plus b taken, with c not offered.
  PickyTracker tracker({stub(b), stub(c)});
  CVyHitTestInfo info;
  info.cursor = OdGePoint3d(3, 4, 0);
  info.entities = {stub(a), stub(b), stub(c)};
  info.requestedModes = 0x80;
  info.aperture = 0.5;
  tracker.Update(nullptr, &info);
  ASSERT_FALSE(tracker.GetEntity().isEmpty());
  EXPECT_EQ(OdDbObjectId(stub(b)), tracker.GetEntity().objectIds().back());
  EXPECT_EQ(CVyDeferredTracker::kIconPerpendicular, tracker.GetIconType());
  EXPECT_TRUE(tracker.GetPoint().isEqualTo({3, 4, 0}));
  EXPECT_EQ(2, tracker.offered) << "the search stops at the first taker";
  EXPECT_EQ(0x80, tracker.lastModes);

  OdGiRecordingDraw preview;
  CVyTrackerContext context(nullptr, nullptr, nullptr, &preview);
  tracker.DrawTracker(&context, &info);
  EXPECT_FALSE(preview.isEmpty()) << "the marker is shown";

  info.entities = {stub(a)};
  tracker.Update(nullptr, &info);
  EXPECT_TRUE(tracker.GetEntity().isEmpty()) << "moving off the entity forgets it";
  EXPECT_EQ(CVyDeferredTracker::kIconNone, tracker.GetIconType());
  // The recorder still holds the marker from the first draw, so it is emptied before checking that
  // nothing new is drawn.
  preview.clear();
  tracker.DrawTracker(&context, &info);
  EXPECT_TRUE(preview.isEmpty());
}
} // namespace
