// GRIPPATTERNROTATE and GRIPPATTERNSCALE from the hot grip of a hatch, the grip set filled as
// the host fills it.
#include "CVyDocument.h"
#include "CVyGripPointSetEx.h"
#include "CVyMultiModesGripPE.h"
#include "CVySelectionSet.h"
#include "OdDbHatch.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VyModifyTest;

namespace
{
// Each test or table case makes its own HatchGrips, so no entity, grip mode or hot grip carries
// over. Hatch adds the entity, the caller selects it, and only then does Hot look up its grips.
struct HatchGrips
{
  // Each initialiser below reads the member declared before it, so session, document and set must
  // stay in this order.
  VyTestSession session;
  CVyDocument* document = session.Document();
  CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(document);

  // A 10 by 10 square at x0 with its grip in the middle.
  OdDbObjectId Hatch(double x0)
  {
    // With x0 = 20 the square runs from (20,0) to (30,10) and its grip is looked up at (25,5). The
    // empty bulge array leaves the edges straight.
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
    h->appendLoop(OdDbHatch::kExternal,
                  {OdGePoint2d(x0, 0), OdGePoint2d(x0 + 10, 0), OdGePoint2d(x0 + 10, 10), OdGePoint2d(x0, 10)},
                  OdGeDoubleArray());
    return addEntity(document, h.get());
  }
  // The grips at the points become hot, the first in the mode.
  void Hot(const std::vector<OdGePoint3d>& points, unsigned int mode)
  {
    // The caller has just changed the selection, so the set is refreshed before grips are looked
    // up in it by point.
    set->UpdateGrips();
    CVyGripPointExArray grips;
    for (const OdGePoint3d& p : points)
      grips.push_back(set->GetGripByPoint(p, false));
    // A fatal gtest assertion returns from this function only and needs a void return type; the
    // calling test runs on.
    ASSERT_TRUE(grips.front());
    OdDbEntityPtr owner = OdDbEntity::cast(grips.front()->GetOwnerId().openObject().get());
    // An owner without this extension gets no mode, but its grips still go on to become hot.
    OdSmartPtr<CVyMultiModesGripPE> modes = CVyMultiModesGripPE::of(owner.get());
    if (modes)
      modes->setMode(owner.get(), grips.front()->GetGripData().get(), mode);
    OdGePoint3d at = points.front();
    set->DoClickBegin(grips, at);
  }
};

// Opens the hatch anew at each call, so a check made after a command reads what the drawing then
// holds.
OdDbHatchPtr hatchOf(OdDbObjectId id)
{
  return OdDbHatch::cast(id.openObject().get());
}
} // namespace

// Mode 105 belongs to the rotate command and 106 to the scale command. In any other mode the
// command still ends with kVyNormal but leaves the angle at 0 and the scale at 1, so the result
// code alone does not show that a value was set.
TEST(VyCommandMultiGripPatternTest, EachCommandSetsItsValueOnlyInItsOwnMode)
{
  struct Case
  {
    const char* name;
    const char* command;
    unsigned int mode;
    QStringList answers;
    double angle;
    double scale;
    int result;
  };
  // atan(1) is a quarter of pi, so this is pi/2, or 90 degrees; a third of it is the 30 degrees of
  // the typed case.
  const double quarter = std::atan(1.0) * 2;
  // Points are measured from the grip at (5,5): (5,9) lies straight above it and gives 90 degrees,
  // (15,5) is 10 away and gives scale 10. A typed 0 is refused and the prompt asks again, so 2.5
  // is the value that counts.
  const Case cases[] = {
    {"angle straight above", "GRIPPATTERNROTATE", 105, {"5,9"}, quarter, 1, kVyNormal},
    {"typed angle", "GRIPPATTERNROTATE", 105, {"30"}, quarter / 3, 1, kVyNormal},
    {"scale is the distance", "GRIPPATTERNSCALE", 106, {"15,5"}, 0, 10, kVyNormal},
    {"scale of 0 refused", "GRIPPATTERNSCALE", 106, {"0", "2.5"}, 0, 2.5, kVyNormal},
    {"rotate in the scale mode", "GRIPPATTERNROTATE", 106, {}, 0, 1, kVyNormal},
    {"scale in the angle mode", "GRIPPATTERNSCALE", 105, {}, 0, 1, kVyNormal},
    {"scale in the stretch mode", "GRIPPATTERNSCALE", 1, {}, 0, 1, kVyNormal},
    {"cancel", "GRIPPATTERNSCALE", 106, {"*Cancel*"}, 0, 1, kVyCancel},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    HatchGrips s;
    const OdDbObjectId hatch = s.Hatch(0);
    s.document->GetCurrentSelection()->AddIds({hatch});
    s.Hot({{5, 5, 0}}, c.mode);
    const QString transcript = s.session.Run(QStringList{c.command, "5,5"} + c.answers);
    // Results are looked up by the global command name, which has a leading underscore that the
    // typed name lacks.
    EXPECT_EQ(c.result, lastResult(std::wstring(L"_" + QString(c.command).toStdWString()).c_str())) << qPrintable(transcript);
    EXPECT_NEAR(c.angle, hatchOf(hatch)->patternAngle(), 1e-9);
    EXPECT_NEAR(c.scale, hatchOf(hatch)->patternScale(), 1e-9);
  }
}

// Both hatches have a hot grip, but the mode is set on the first one's grip and only that hatch
// takes the new scale. The second half uses a fresh session with a line as the owner.
TEST(VyCommandMultiGripPatternTest, OnlyTheFirstHotGripsHatchChangesAndALineIsRefused)
{
  HatchGrips s;
  const OdDbObjectId first = s.Hatch(0);
  const OdDbObjectId second = s.Hatch(20);
  s.document->GetCurrentSelection()->AddIds({first, second});
  s.Hot({{5, 5, 0}, {25, 5, 0}}, 106);
  OdDbEntityPtr other = OdDbEntity::cast(second.openObject().get());
  s.session.Run({"GRIPPATTERNSCALE", "5,5", "4"});
  EXPECT_NEAR(4, hatchOf(first)->patternScale(), 1e-9);
  EXPECT_NEAR(1, hatchOf(second)->patternScale(), 1e-9);

  HatchGrips l;
  const OdDbObjectId line = addLine(l.document, {0, 0, 0}, {10, 0, 0});
  l.document->GetCurrentSelection()->AddIds({line});
  l.Hot({{10, 0, 0}}, 106);
  l.session.Run({"GRIPPATTERNSCALE", "10,0", "4"});
  // An owner that is not a hatch ends in kVyError, unlike a hatch in the wrong mode, which ends in
  // kVyNormal.
  EXPECT_EQ(kVyError, lastResult(L"_GRIPPATTERNSCALE"));
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}

// The command name is never typed here: the pick on the grip has to start GRIPPATTERNSCALE because
// the grip was left in mode 106, and the 4 then answers its prompt.
TEST(VyCommandMultiGripPatternTest, AClickOnAHatchGripInAPatternModeStartsItsCommand)
{
  HatchGrips s;
  const OdDbObjectId hatch = s.Hatch(0);
  s.document->GetCurrentSelection()->AddIds({hatch});
  s.Hot({{5, 5, 0}}, 106);
  s.set->DoClickEnd(s.set->GetActiveGrips(), true); // the mode stays with the grip
  s.session.CommandLine().Pick({5, 5, 0});
  s.session.Run({"4"});
  EXPECT_EQ(kVyNormal, lastResult(L"_GRIPPATTERNSCALE"));
  EXPECT_NEAR(4, hatchOf(hatch)->patternScale(), 1e-9);
  // The command must also leave no grip hot, or the next click would start from a stale set.
  EXPECT_TRUE(s.set->GetActiveGrips().empty());
}

TEST(VyCommandMultiGripPatternTest, TheGripsModesAreKeywordsOfItsPromptsAndTheClickGoesOnInTheModeChosen)
{
  HatchGrips s;
  const OdDbObjectId hatch = s.Hatch(0);
  s.document->GetCurrentSelection()->AddIds({hatch});
  s.set->UpdateGrips();
  // Looks the grip up again at every call, so the mode is read from the set as it stands after the
  // step.
  auto mode = [&] {
    CVyGripPointExPtr grip = s.set->GetGripByPoint({5, 5, 0}, false);
    OdDbEntityPtr owner = OdDbEntity::cast(hatch.openObject().get());
    return CVyMultiModesGripPE::of(owner.get())->mode(owner.get(), grip->GetGripData().get());
  };
  // The steps share one session and each starts in the mode, angle and scale the step before it
  // left, so their order matters. The prompt in shown is that of the starting mode, before the
  // keyword switches it.
  struct Step
  {
    const char* name;
    QStringList answers; // after the click on the grip
    const char* shown;
    unsigned int mode;   // the grip's mode afterwards
    double angle;
    double scale;
  };
  // Pi divided by 6, the 30 degrees typed in the first step.
  const double sixth = std::atan(1.0) * 4 / 6;
  // The mode goes from stretch to 105 with PA, to 106 with PS and back to 1 with ST. The 30 sets
  // the angle and the 4 the scale; the cancel in the last step keeps both.
  const Step steps[] = {
    {"stretch offers the pattern modes", {"PA", "30"}, "Stretch point [Base point/Copy/Undo/eXit/Pattern Angle/Pattern Scale]", 105,
     sixth, 1},
    {"the angle offers stretch and scale", {"PS", "4"}, "Specify pattern angle [STretch/Pattern Scale]", 106, sixth, 4},
    {"back to stretch", {"ST", "*Cancel*"}, "Specify pattern scale [STretch/Pattern Angle]", 1, sixth, 4},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.name);
    // Without this the prompts of earlier steps would still be in the transcript and could satisfy
    // the check on shown.
    s.session.CommandLine().ClearTranscript();
    s.session.CommandLine().Pick({5, 5, 0});
    const QString transcript = s.session.Run(step.answers);
    EXPECT_TRUE(transcript.contains(step.shown)) << qPrintable(transcript);
    EXPECT_EQ(step.mode, mode());
    EXPECT_NEAR(step.angle, hatchOf(hatch)->patternAngle(), 1e-9);
    EXPECT_NEAR(step.scale, hatchOf(hatch)->patternScale(), 1e-9);
    EXPECT_TRUE(s.set->GetActiveGrips().empty());
  }
  // The hatch itself was not stretched by the keyword answers.
  OdGeExtents3d extents;
  hatchOf(hatch)->getGeomExtents(extents);
  EXPECT_TRUE(samePoint({0, 0, 0}, extents.minPoint()));
}
