/*
 * Covers point entry on a queued command line: typed distances, keywords, object snaps and a
 * temporary working plane. Answers are queued first, then a prompt reads them through the user IO
 * bound to the document, so each test must queue its input before asking. The snap reactor listens
 * on the document's input point manager, while the plane holder changes the database's coordinate
 * system for as long as it lives.
 */
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "VyCommandUtils.h"
#include "VyOsnapCheckReactor.h"
#include "VyUcsHolder.h"

#include <gtest/gtest.h>

namespace
{
class PointEx : public ::testing::Test
{
protected:
  CVyQueuedCommandLine line;
  CVyDocument document{CVyString()};
  CVyUserIO* io = document.BindUserIO(&line);
  CVyKeywordArray options{L"_Mode", L"Mode", L"_2Point", L"2Point"};
  const OdGePoint3d base{0, 0, 0};
  // The length of 2 is deliberate input: a typed 5 must still end at height 5, so the direction
  // counts but not its length.
  const OdGeVector3d up{0, 0, 2};

  // Calls GetPointEx with the fixture's base point, direction and options, leaving open only what
  // the tests vary.
  int ask(OdGePoint3d& result, const double* defaultDistance = nullptr, int pointOptions = 0,
          CVyKeywordArray* hidden = nullptr)
  {
    return VyCommandUtils::GetPointEx(io, options, L"Specify height", defaultDistance, &base, &result, nullptr,
                                      up, nullptr, CVyString(), false, nullptr, pointOptions, hidden);
  }
};
} // namespace

TEST_F(PointEx, ATypedDistanceIsLaidOffAlongTheDirection)
{
  struct Case
  {
    const char* typed;
    double z;
  };
  const Case cases[] = {{"5", 5.0}, {"-5", -5.0}, {"2.5", 2.5}};
  for (const Case& c : cases)
  {
    // The answer has to be queued before ask runs, since the prompt takes it from the line.
    line.Type(c.typed);
    OdGePoint3d p;
    ASSERT_EQ(ask(p), kVyNormal) << c.typed;
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, c.z))) << c.typed;
  }
}

TEST_F(PointEx, ZeroIsRefusedOnlyWhenAsked)
{
  OdGePoint3d p;
  // Both the distance 0 and the point equal to the base are refused, each with one message, before
  // 3 is accepted.
  line.Type({"0", "0,0,0", "3"});
  EXPECT_EQ(ask(p, nullptr, VyCommandUtils::kPointExNoZero), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 3)));
  EXPECT_EQ(line.Messages().count("Value must be non zero."), 2);

  // Without the flag a zero distance is valid and returns the base point itself.
  line.Type("0");
  EXPECT_EQ(ask(p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(base));
}

TEST_F(PointEx, OptionsComeBackWithThePresetAndOtherTextAsksAgain)
{
  OdGePoint3d p;
  const double preset = 4.0;
  // The first answer is neither a number, a point nor a keyword, so the prompt repeats and takes
  // the second.
  line.Type({"nonsense", "m"});
  EXPECT_EQ(ask(p, &preset), kVyKeyword) << line.Transcript().toStdString();
  EXPECT_TRUE(io->GetInputKeyword().toQString().endsWith("Mode"));
  // With a keyword the result is the preset distance along the direction, (0,0,4) here; without a
  // preset, as further down, it is the base point.
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 4)));
  EXPECT_TRUE(line.Messages().contains(
    "Requires a valid numeric distance or a second point, or on option keyword."));
  EXPECT_TRUE(line.Prompts().first().contains("Mode")) << line.Prompts().first().toStdString();

  CVyKeywordArray hidden{L"_Expression", L"Expression"};
  line.Type("expression");
  EXPECT_EQ(ask(p, nullptr, 0, &hidden), kVyKeyword);
  EXPECT_TRUE(p.isEqualTo(base));
  // A hidden keyword is accepted when typed but does not appear in the prompt.
  EXPECT_FALSE(line.Prompts().last().contains("Expression"));

  line.Type("*Cancel*");
  EXPECT_EQ(ask(p), kVyCancel);
}

TEST_F(PointEx, TheSnapCheckTellsWhetherThePointWasSnapped)
{
  OdDbLinePtr entity = OdDbLine::createObject();
  entity->setStartPoint(OdGePoint3d(0, 0, 0));
  entity->setEndPoint(OdGePoint3d(10, 0, 0));
  CVyDatabase* db = document.GetDatabase();
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(entity);
  // Releasing both pointers closes the line and the space that were open for writing before the
  // pick has to find the line.
  space = nullptr;
  entity = nullptr;
  io = document.BindUserIO(&line);

  VyCommandUtils::OsnapCheckReactor check;
  check.Attach(document.GetInputPointManager());
  OdGePoint3d p;
  line.Type("end");
  // The pick misses the end at (10,0,0) by about 0.04, so an exact hit proves that the snap moved
  // it.
  line.Pick(OdGePoint3d(9.97, 0.02, 0));
  ASSERT_EQ(io->GetPoint(L"Point: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(check.wasOsnap()) << line.Transcript().toStdString();
  ASSERT_FALSE(check.getSubEntPath().isEmpty());
  EXPECT_EQ(check.getSubEntPath().objectIds().back(), id);

  line.Pick(OdGePoint3d(50, 50, 0));
  ASSERT_EQ(io->GetPoint(L"Point: ", nullptr, p), kVyNormal);
  // Each point sets the flag anew, so a caller has to ask wasOsnap before it relies on the path.
  EXPECT_FALSE(check.wasOsnap());
  EXPECT_EQ(check.getSubEntPath().objectIds().back(), id); // the old path stays
  check.Detach();
}

TEST(UcsHolder, ATemporaryWorkingPlaneIsPutBackAtTheEnd)
{
  CVyQueuedCommandLine line;
  CVyDocument document{CVyString()};
  CVyCommandContext context(document.BindUserIO(&line), &document);
  CVyDatabase* db = document.GetDatabase();
  auto originNow = [&] {
    OdGePoint3d o;
    OdGeVector3d x, y;
    db->GetUcs(o, x, y);
    return o;
  };
  {
    // A plane through the current origin changes nothing, whatever its orientation.
    VyCommandUtils::UcsHolder holder(&context, OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis));
    // The plane's normal is the X axis, yet the working plane keeps its Z normal.
    EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d::kZAxis));
  }
  {
    VyCommandUtils::UcsHolder holder(&context, OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis));
    EXPECT_TRUE(originNow().isEqualTo(OdGePoint3d(0, 0, 5)));
    holder.SetPlane(OdGePlane(OdGePoint3d(0, 0, 9), OdGeVector3d::kZAxis));
    // Planes may be replaced repeatedly; the end of the scope must still restore the system from
    // before the holder, not the plane at height 5 or 9.
    holder.SetPlane(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis));
    EXPECT_TRUE(originNow().isEqualTo(OdGePoint3d(3, 0, 0)));
    // Typed coordinates follow the temporary plane.
    line.Type("0,0,0");
    OdGePoint3d p;
    ASSERT_EQ(GetVyUserIO(&context)->GetPoint(L"p: ", nullptr, p), kVyNormal);
    EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3, 0, 0)));
  }
  EXPECT_TRUE(originNow().isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d::kZAxis));
}
