#include "CVyDatabase.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "VySelectionTestUtils.h"

#include <gtest/gtest.h>

using namespace VySelectionTest;
using Ids = std::vector<OdDbObjectId>;

// The click selection at "Command:": a click picks or starts a window, the result joins or
// replaces the current selection, Escape clears it.
namespace
{
struct Clicks : Session
{
  Clicks()
  {
    a = line({0, 0, 0}, {4, 0, 0});
    b = line({0, 5, 0}, {4, 5, 0});
    app()->SetInt(L"PICKBOX", 3);
    // A tenth of a unit per pixel: the pick box reaches 0.3 units.
    doc()->GetActiveView()->SetPixelSize(1000, 1000);
    doc()->GetActiveView()->SetHeight(100);
  }
  void click(const OdGePoint3d& p) { session.CommandLine().Pick(p); }
  void Run() { session.Run({}); }
  using Session::Run;
  OdDbObjectId a, b;
};
} // namespace

TEST(VyMainSelect, AClickPicksOrStartsAWindowAndTheAddModeDecidesHowItJoins)
{
  enum Result
  {
    kA,
    kB,
    kBoth
  };
  struct Case
  {
    const char* name;
    int pickAuto;
    int addMode;
    std::vector<OdGePoint3d> clicks;
    Result expected; // with `a` selected before
  };
  const std::vector<Case> cases = {
    {"pick adds", 1, 1, {{2, 5, 0}}, kBoth},
    {"pick replaces", 1, 0, {{2, 5, 0}}, kB},
    {"window to the right", 1, 1, {{-1, 4, 0}, {5, 6, 0}}, kBoth},
    {"crossing to the left", 1, 0, {{3, 4, 0}, {1, 6, 0}}, kB},
    {"no windows", 0, 0, {{10, 10, 0}}, kA},
    {"press on an unselected entity starts a window", 3, 1, {{2, 5, 0}, {5, 6, 0}}, kA},
    // Off the entity's grips: a press on a grip edits through it.
    {"press on a selected entity picks it", 3, 0, {{1, 0, 0}}, kA},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Clicks s;
    s.app()->SetInt(L"PICKAUTO", c.pickAuto);
    s.app()->SetInt(L"PICKADD", c.addMode);
    s.current()->AddIds({s.a});
    for (const OdGePoint3d& p : c.clicks)
      s.click(p);
    s.Run();
    const Ids expected = c.expected == kA ? Ids{s.a} : c.expected == kB ? Ids{s.b} : Ids{s.a, s.b};
    EXPECT_EQ(s.selected(), expected) << s.session.CommandLine().Transcript().toStdString();
  }
}

TEST(VyMainSelect, TheLastPointIsKeptAfterAPickAndIsTheFirstCornerAfterAWindow)
{
  Clicks s;
  s.app()->SetInt(L"PICKADD", 1);
  CVyDatabase* db = s.doc()->GetDatabase();
  db->setLASTPOINT(OdGePoint3d(7, 7, 0));
  s.click({2, 5, 0});
  s.Run();
  EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d(7, 7, 0));
  s.click({20, 20, 0});
  s.click({30, 30, 0});
  s.Run();
  EXPECT_EQ(db->getLASTPOINT(), OdGePoint3d(20, 20, 0));
}

TEST(VyMainSelect, NothingIsSelectedWithoutAFirstPointOrWithSelectionBeforeCommandsOff)
{
  Clicks s;
  s.app()->SetInt(L"PICKADD", 1);
  // A cancelled first point picks nothing at the origin (where `a` starts).
  s.Run({"_MAINSELECT", "*Cancel*"});
  EXPECT_TRUE(s.selected().empty());
  s.app()->SetBool(L"PICKFIRST", false);
  s.app()->SetInt(L"GRIPS", 0);
  s.click({2, 5, 0});
  s.Run();
  EXPECT_TRUE(s.selected().empty());
}

TEST(VyMainSelect, EscapeAtTheCommandPromptClearsTheSelection)
{
  Clicks s;
  s.current()->AddIds({s.a, s.b});
  s.Run({"*Cancel*"});
  EXPECT_TRUE(s.selected().empty());
}
