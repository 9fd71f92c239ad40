// Crosses, tees and corner joints of -EDITRICHLINE on multilines drawn with RICHLINE.
#include "CVyApplicationServices.h"
#include "CVyCommand.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdEdCommandStack.h"
#include "VyMlineFixture.h"
#include "VyTestSession.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VyMlineFixture;

namespace
{
typedef std::vector<double> Values;

std::vector<OdDbMlinePtr> mlines(OdDbDatabase* db)
{
  std::vector<OdDbMlinePtr> out;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    if (OdDbMlinePtr m = OdDbMline::cast(id.openObject().get()))
      out.push_back(m);
  return out;
}

// The break values rounded to 1e-9: the joints come from crossings of lines.
Values rounded(const OdDbMlinePtr& m, int vertex, int element)
{
  Values out = breaks(m, vertex, element);
  for (double& v : out)
    v = std::round(v * 1e9) / 1e9;
  return out;
}

int circles(OdDbDatabase* db)
{
  int count = 0;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    count += OdDbCircle::cast(id.openObject().get()) ? 1 : 0;
  return count;
}

// A session with two multilines of the standard style (elements at 0.5 and -0.5 of the zero
// line) or of a three-element style (0.5, 0, -0.5).
struct Joint
{
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  // With three, both are of the three-element style; with onlyFirst, the second is not.
  Joint(const QStringList& first, const QStringList& second, bool three = false, bool onlyFirst = false)
  {
    db->setCMLSCALE(1.0);
    const OdDbObjectId standard = db->getCMLSTYLE();
    if (three)
      db->setCMLSTYLE(makeStyle(db, L"THREE", {0.5, 0.0, -0.5}));
    s.Run(QStringList{"RICHLINE", "J", "Z"} + first + QStringList{""});
    if (onlyFirst)
      db->setCMLSTYLE(standard);
    s.Run(QStringList{"RICHLINE"} + second + QStringList{""});
  }
  OdDbMlinePtr a() const { return mlines(db)[0]; }
  OdDbMlinePtr b() const { return mlines(db)[1]; }
};

const QStringList kBar{"0,0", "40,0"};
const QStringList kUpright{"20,-20", "20,20"};
} // namespace

TEST(VyMlineJointsTest, Crosses)
{
  const struct
  {
    const char* name;
    const char* keyword;
    Values a, b;
  } cases[] = {
    {"closed", "CR", {0, 19.5, 20.5}, {0}},
    {"closed by its old name", "CC", {0, 19.5, 20.5}, {0}},
    {"open", "C", {0, 19.5, 20.5}, {0, 19.5, 20.5}},
    {"merged", "CRO", {0, 19.5, 20.5}, {0, 19.5, 20.5}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Joint j(kBar, kUpright);
    const QString transcript = j.s.Run({"-EDITRICHLINE", c.keyword, "10,0.5", "20.5,10", ""});
    for (int e = 0; e < 2; ++e)
    {
      EXPECT_EQ(c.a, rounded(j.a(), 0, e)) << e << qPrintable(transcript);
      EXPECT_EQ(c.b, rounded(j.b(), 0, e)) << e;
    }
  }
  // Three elements: the merged cross leaves the middle lines crossing uncut.
  Joint three(kBar, kUpright, true);
  three.s.Run({"-EDITRICHLINE", "CRO", "10,0.5", "20.5,10", ""});
  EXPECT_EQ(Values({0, 19.5, 20.5}), rounded(three.a(), 0, 0));
  EXPECT_EQ(Values({0}), rounded(three.a(), 0, 1));
  EXPECT_EQ(Values({0, 19.5, 20.5}), rounded(three.b(), 0, 2));
  EXPECT_EQ(Values({0}), rounded(three.b(), 0, 1));
  Joint open(kBar, kUpright, true);
  open.s.Run({"-EDITRICHLINE", "C", "10,0.5", "20.5,10", ""});
  EXPECT_EQ(Values({0, 19.5, 20.5}), rounded(open.a(), 0, 1));
  EXPECT_EQ(Values({0, 19.5, 20.5}), rounded(open.b(), 0, 0));
  EXPECT_EQ(Values({0}), rounded(open.b(), 0, 1));

  // Parallel multilines do not cross.
  Joint parallel(kBar, {"0,10", "40,10"});
  const QString transcript = parallel.s.Run({"-EDITRICHLINE", "CR", "10,0.5", "10,10.5", ""});
  EXPECT_TRUE(transcript.contains("RichLines do not intersect.")) << qPrintable(transcript);
  EXPECT_EQ(Values({0}), rounded(parallel.a(), 0, 0));
}

TEST(VyMlineJointsTest, Tees)
{
  const struct
  {
    const char* name;
    const char* keyword;
    QStringList stem;
    Values stem0, bar0;
  } cases[] = {
    {"closed, the stem stopping short", "TE", {"20,20", "20,5"}, {0, 19.5}, {0}},
    {"closed, the stem running through", "TE", {"20,20", "20,-20"}, {0, 19.5}, {0}},
    {"open", "T", {"20,20", "20,5"}, {0, 19.5}, {0, 19.5, 20.5}},
    {"merged", "TEE", {"20,20", "20,5"}, {0, 19.5}, {0, 19.5, 20.5}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Joint j(c.stem, kBar);
    const QString transcript = j.s.Run({"-EDITRICHLINE", c.keyword, "20.5,15", "10,0.5", ""});
    const OdDbMlinePtr stem = j.a();
    ASSERT_EQ(2, stem->numVertices()) << qPrintable(transcript);
    EXPECT_TRUE(stem->vertexAt(1).isEqualTo(OdGePoint3d(20, 0, 0))) << qPrintable(transcript);
    EXPECT_EQ(c.stem0, rounded(stem, 0, 0));
    EXPECT_EQ(c.stem0, rounded(stem, 0, 1));
    EXPECT_TRUE(stem->supressEndCaps());
    EXPECT_FALSE(stem->supressStartCaps());
    EXPECT_EQ(c.bar0, rounded(j.b(), 0, 0));
    EXPECT_EQ(Values({0}), rounded(j.b(), 0, 1)) << "the far line stays whole";
  }
  // Three elements, merged: the outer stem lines end on the near bar line, which opens between
  // them; the middle stem line ends on the bar's middle line, which stays whole.
  Joint merged({"20,20", "20,5"}, kBar, true);
  merged.s.Run({"-EDITRICHLINE", "TEE", "20.5,15", "10,0.5", ""});
  EXPECT_EQ(Values({0, 19.5}), rounded(merged.a(), 0, 0));
  EXPECT_EQ(Values({0, 19.5}), rounded(merged.a(), 0, 2));
  EXPECT_EQ(Values({0}), rounded(merged.a(), 0, 1));
  EXPECT_EQ(Values({0, 19.5, 20.5}), rounded(merged.b(), 0, 0));
  EXPECT_EQ(Values({0}), rounded(merged.b(), 0, 1));
  EXPECT_EQ(Values({0}), rounded(merged.b(), 0, 2));

  // Picked on the other side, the stem keeps its other part and starts at the joint.
  Joint other({"20,20", "20,-20"}, kBar);
  other.s.Run({"-EDITRICHLINE", "TE", "20.5,-15", "10,0.5", ""});
  EXPECT_TRUE(other.a()->vertexAt(0).isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(other.a()->supressStartCaps());
  EXPECT_EQ(Values({0.5}), rounded(other.a(), 0, 0));

  // A stem crossing the bar in its second segment, picked beyond the bar: the part before the
  // joint goes, the joint's segment becomes the first.
  Joint second({"20,30", "20,10", "20,-20"}, kBar);
  second.s.Run({"-EDITRICHLINE", "TE", "20.5,-15", "10,0.5", ""});
  ASSERT_EQ(2, second.a()->numVertices());
  EXPECT_TRUE(second.a()->vertexAt(0).isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(second.a()->vertexAt(1).isEqualTo(OdGePoint3d(20, -20, 0)));

  // Undo inside the command takes the whole pass back.
  Joint undo({"20,20", "20,5"}, kBar);
  undo.s.Run({"-EDITRICHLINE", "T", "20.5,15", "10,0.5", "U", ""});
  EXPECT_TRUE(undo.a()->vertexAt(1).isEqualTo(OdGePoint3d(20, 5, 0)));
  EXPECT_EQ(Values({0}), rounded(undo.a(), 0, 0));
  EXPECT_EQ(Values({0}), rounded(undo.b(), 0, 0));
  EXPECT_FALSE(undo.a()->supressEndCaps());

  // One multiline crossing itself, picked twice: a stem part whose adjustment would take away
  // the bar's part is refused.
  VyTestSession self;
  self.Document()->GetDatabase()->setCMLSCALE(1.0);
  self.Run({"RICHLINE", "J", "Z", "0,0", "40,0", "40,20", "20,20", "20,-20", ""});
  QString text = self.Run({"-EDITRICHLINE", "TE", "20.5,-10", "10,0.5", ""});
  EXPECT_TRUE(text.contains("Invalid operation on a self-intersecting RichLine.")) << qPrintable(text);
  EXPECT_EQ(5, mlines(self.Document()->GetDatabase()).front()->numVertices());

  // A closed stem is refused; a bar that would have to grow is not met.
  Joint ring({"0,10", "10,10", "10,20", "C"}, kBar);
  QString transcript = ring.s.Run({"-EDITRICHLINE", "T", "5,10.5", "20,0.5", ""});
  EXPECT_TRUE(transcript.contains("Invalid operation on a closed RichLine.")) << qPrintable(transcript);
  Joint beyond({"60,20", "60,5"}, kBar);
  transcript = beyond.s.Run({"-EDITRICHLINE", "T", "60.5,15", "10,0.5", ""});
  EXPECT_TRUE(transcript.contains("RichLines do not intersect.")) << qPrintable(transcript);
  EXPECT_TRUE(beyond.a()->vertexAt(1).isEqualTo(OdGePoint3d(60, 5, 0)));
}

TEST(VyMlineJointsTest, CornerJoints)
{
  // Two multilines whose ends overlap: the parts beyond the corner go, the inner lines meet at
  // the inside corner and the outer lines at the outside corner.
  Joint j({"0,0", "30,0"}, {"20,-10", "20,20"});
  const QString transcript = j.s.Run({"-EDITRICHLINE", "CO", "5,0.5", "20.5,15", ""});
  const OdDbMlinePtr a = j.a(), b = j.b();
  EXPECT_TRUE(a->vertexAt(1).isEqualTo(OdGePoint3d(20, 0, 0))) << qPrintable(transcript);
  EXPECT_TRUE(b->vertexAt(0).isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_EQ(Values({0, 19.5}), rounded(a, 0, 0));
  EXPECT_EQ(Values({0}), rounded(a, 0, 1));
  EXPECT_EQ(Values({0, 0.5}), rounded(a, 1, 1)) << "the outer line runs on beyond the end to the outside corner";
  EXPECT_EQ(Values({0.5}), rounded(b, 0, 0));
  EXPECT_EQ(Values({-0.5}), rounded(b, 0, 1));
  EXPECT_TRUE(a->supressEndCaps());
  EXPECT_TRUE(b->supressStartCaps());

  // Three elements joined to two: the middle and outer lines of the first both end on the
  // outer line of the second, whose outer line ends on the first's outermost line.
  Joint mixed({"0,0", "30,0"}, {"20,-10", "20,20"}, true, true);
  mixed.s.Run({"-EDITRICHLINE", "CO", "5,0.5", "20.5,15", ""});
  EXPECT_EQ(Values({0, 19.5}), rounded(mixed.a(), 0, 0));
  EXPECT_EQ(Values({0, 0.5}), rounded(mixed.a(), 1, 1));
  EXPECT_EQ(Values({0, 0.5}), rounded(mixed.a(), 1, 2));
  EXPECT_EQ(Values({0.5}), rounded(mixed.b(), 0, 0));
  EXPECT_EQ(Values({-0.5}), rounded(mixed.b(), 0, 1));

  // Ends that stop short are both extended to the corner.
  Joint shortOf({"0,0", "15,0"}, {"20,5", "20,20"});
  shortOf.s.Run({"-EDITRICHLINE", "CJ", "5,0.5", "20.5,15", ""});
  EXPECT_TRUE(shortOf.a()->vertexAt(1).isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(shortOf.b()->vertexAt(0).isEqualTo(OdGePoint3d(20, 0, 0)));

  // Parallel: no corner. Closed: refused.
  Joint parallel(kBar, {"0,10", "40,10"});
  QString text = parallel.s.Run({"-EDITRICHLINE", "CO", "10,0.5", "10,10.5", ""});
  EXPECT_TRUE(text.contains("RichLines do not intersect.")) << qPrintable(text);
  Joint ring({"0,10", "10,10", "10,20", "C"}, kBar);
  text = ring.s.Run({"-EDITRICHLINE", "CO", "20,0.5", "5,10.5", ""});
  EXPECT_TRUE(text.contains("Invalid operation on a closed RichLine.")) << qPrintable(text);
}

TEST(VyMlineJointsTest, TheDebugHelpersMarkTheJoint)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  const unsigned flags = app->GetFlags1();
  app->SetFlags1(flags | 0x20000000u);
  Joint j({"20,20", "20,5"}, kBar);
  j.s.Run({"-EDITRICHLINE", "TE", "20.5,15", "10,0.5", ""});
  app->SetFlags1(flags);
  // The main point and one cut point per stem element.
  EXPECT_EQ(3, circles(j.db));
  // Undo takes the joint and its marks back.
  j.s.Run({"U"});
  EXPECT_EQ(0, circles(j.db));
  EXPECT_TRUE(j.a()->vertexAt(1).isEqualTo(OdGePoint3d(20, 5, 0)));
}
