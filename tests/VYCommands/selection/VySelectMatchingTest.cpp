/*
 * Runs SELECTMATCHING through scripted command lines on small drawings and compares the resulting
 * selection with the expected ids. A bit mask in the application settings decides which properties
 * count besides the entity type: the tests use 1 for colour, 2 for layer, 4 for linestyle, 16 for
 * lineweight, 64 for entity style and 128 for name. Matches join what is already selected, so
 * tests that run the command repeatedly clear the selection in between.
 */
#include "CVyHostSession.h"
#include "OdDbAlignedDimension.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDbRotatedDimension.h"
#include "VyDlgSelectMatching.h"
#include "VySelectionTestUtils.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace VySelectionTest;
using Ids = std::vector<OdDbObjectId>;

// SELECTMATCHING: what a picked entity's chain asks of the others, by the mask of properties.
namespace
{
struct Matching : Session
{
  // Meant for a single chained call such as write(id)->setColor(...): the temporary pointer ends
  // with the statement, and the entity is closed again before the command runs.
  OdDbEntityPtr write(OdDbObjectId id) { return OdDbEntity::cast(id.openObject(OdDb::kForWrite).get()); }
  // Picks the entity through the point and ends the selection.
  QString match(int mask, const QStringList& picks)
  {
    app()->SetSelectMatchingMask(mask);
    QStringList lines{"SELECTMATCHING"};
    // The trailing empty line is the Enter that ends the selection. With no picks it answers the
    // first prompt, so the command finishes without selecting.
    lines << picks << "";
    return Run(lines);
  }
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    OdDbSymbolTablePtr table = doc()->GetDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    return table->add(btr);
  }
  OdDbObjectId reference(OdDbObjectId block, const OdGePoint3d& at)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    return append(ref.get());
  }
};
} // namespace

TEST(VySelectMatching, TheSettingsLineSaysWhichPropertiesMustMatch)
{
  Matching s;
  // The mask 3 is 1 + 2, so LineColor and Layer read Yes and the other settings No.
  const QString transcript = s.match(3, {});
  EXPECT_TRUE(transcript.contains("Active settings: Entity Style=No Layer=Yes LineColor=Yes LineStyle=No "
                                  "LineScale=No LineWeight=No Name=No PrintStyle=No"))
    << transcript.toStdString();
}

TEST(VySelectMatching, TheTypeAndTheChosenPropertiesMustMatch)
{
  Matching s;
  OdDbDatabase* db = s.doc()->GetDatabase();
  const OdDbObjectId byLayer = s.line({0, 0, 0}, {4, 0, 0});
  const OdDbObjectId byLayer2 = s.line({0, 2, 0}, {4, 2, 0});
  const OdDbObjectId byBlock = s.line({0, 4, 0}, {4, 4, 0});
  s.write(byBlock)->setColor(OdCmColor(OdCmEntityColor::kByBlock));
  const OdDbObjectId red = s.line({0, 6, 0}, {4, 6, 0});
  OdCmColor rgb;
  rgb.setRGB(200, 10, 10);
  s.write(red)->setColor(rgb);
  const OdDbObjectId red2 = s.line({0, 8, 0}, {4, 8, 0});
  s.write(red2)->setColor(rgb);
  const OdDbObjectId blue = s.line({0, 10, 0}, {4, 10, 0});
  rgb.setRGB(10, 10, 200);
  s.write(blue)->setColor(rgb);
  const OdDbObjectId continuous = s.line({0, 12, 0}, {4, 12, 0});
  // This line alone names its linetype, while its colour stays ByLayer like that of the first two.
  // It therefore matches them by colour but not by linestyle.
  s.write(continuous)->setLinetype(db->getLinetypeContinuousId());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  circle->setCenter(OdGePoint3d(20, 0, 0));
  const OdDbObjectId circleId = s.append(circle.get());

  // The expected ids stand in the order of creation. Colours are compared as stored: ByLayer,
  // ByBlock and a true colour are three different answers, and red matches red2 because both hold
  // 200,10,10. The circle is picked at 21,0, which lies on its edge (centre 20, radius 1).
  struct Case
  {
    const char* name;
    int mask;
    const char* pick;
    Ids expected;
  };
  const std::vector<Case> cases = {
    {"type only", 0, "2,0", {byLayer, byLayer2, byBlock, red, red2, blue, continuous}},
    {"colour by layer", 1, "2,0", {byLayer, byLayer2, continuous}},
    {"colour by block", 1, "2,4", {byBlock}},
    {"true colour", 1, "2,6", {red, red2}},
    {"linestyle by layer", 4, "2,2", {byLayer, byLayer2, byBlock, red, red2, blue}},
    {"linestyle named", 4, "2,12", {continuous}},
    {"circle", 0, "21,0", {circleId}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Without this the matches of the case before would stay selected and be counted again.
    s.current()->Clear();
    const QString transcript = s.match(c.mask, {c.pick});
    EXPECT_EQ(s.selected(), c.expected) << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("%1 item(s) selected").arg(c.expected.size())));
  }
}

TEST(VySelectMatching, DimensionsMatchByKindAndStyleAndReferencesByBlockName)
{
  Matching s;
  OdDbDatabase* db = s.doc()->GetDatabase();
  OdDbSymbolTablePtr styles = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbDimStyleTableRecordPtr other = OdDbDimStyleTableRecord::createObject();
  other->setName(L"Other");
  const OdDbObjectId otherStyle = styles->add(other);
  auto rotated = [&](double y, OdDbObjectId style) {
    OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
    d->setXLine1Point(OdGePoint3d(0, y, 0));
    d->setXLine2Point(OdGePoint3d(4, y, 0));
    d->setDimLinePoint(OdGePoint3d(0, y + 1, 0));
    const OdDbObjectId id = s.append(d.get());
    // The style is set after the dimension has been appended, through a second opening for write
    // that ends with the statement.
    OdDbDimensionPtr(OdDbDimension::cast(id.openObject(OdDb::kForWrite).get()))->setDimensionStyle(style);
    return id;
  };
  const OdDbObjectId r1 = rotated(0, db->getDimStyleStandardId());
  const OdDbObjectId r2 = rotated(10, db->getDimStyleStandardId());
  // Differs from r1 by its style alone, so the style bit has to keep it out.
  rotated(20, otherStyle);
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine1Point(OdGePoint3d(0, 30, 0));
  aligned->setXLine2Point(OdGePoint3d(4, 30, 0));
  aligned->setDimLinePoint(OdGePoint3d(0, 31, 0));
  // Has the same style as r1 but is an aligned dimension, so its kind keeps it out.
  aligned->setDimensionStyle(db->getDimStyleStandardId());
  s.append(aligned.get());
  // The point 2,1 lies on the dimension line of r1, which runs at y = 1 from x = 0 to 4.
  s.match(64, {"2,1"});
  EXPECT_EQ(s.selected(), Ids({r1, r2}));

  const OdDbObjectId a = s.block(L"A");
  const OdDbObjectId b = s.block(L"B");
  const OdDbObjectId a1 = s.reference(a, {100, 0, 0});
  s.reference(b, {110, 0, 0});
  const OdDbObjectId a2 = s.reference(a, {120, 0, 0});
  s.current()->Clear();
  // The blocks are empty, so the pick goes to the insertion point of a1. The reference to B is
  // passed over, and a2 is found because it names the same block.
  s.match(128, {"100,0"});
  EXPECT_EQ(s.selected(), Ids({a1, a2}));
}

TEST(VySelectMatching, SeveralPicksGiveTheUnionAndTheCountIsOfTheWholeSelection)
{
  Matching s;
  const OdDbObjectId before = s.line({50, 50, 0}, {51, 50, 0});
  const OdDbObjectId zero1 = s.line({0, 0, 0}, {4, 0, 0});
  const OdDbObjectId zero2 = s.line({0, 2, 0}, {4, 2, 0});
  OdDbSymbolTablePtr layers = s.doc()->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  layers->add(walls);
  const OdDbObjectId wall = s.line({0, 4, 0}, {4, 4, 0});
  s.write(wall)->setLayer(L"Walls");
  s.write(before)->setLayer(L"Walls");
  s.current()->AddIds({before});
  // The first pick already brings in both lines on layer 0, and the second adds nothing new. The
  // third adds the wall line and meets "before", which was selected earlier and is counted once,
  // so the total is 4.
  const QString transcript = s.match(2, {"2,0", "2,2", "2,4"});
  EXPECT_EQ(s.selected(), Ids({before, zero1, zero2, wall}));
  EXPECT_TRUE(transcript.contains("4 item(s) selected")) << transcript.toStdString();
}

// Asking for the settings after choosing single mode must not put the command back to multiple
// selection.
TEST(VySelectMatching, SingleThenSettingsKeepsSingleSelection)
{
  Matching s;
  const OdDbObjectId a = s.line({0, 0, 0}, {4, 0, 0});
  s.session.Host().SetInteraction(CVyHostSession::Interaction{true, true, false});
  s.app()->SetSelectMatchingMask(0);
  // No Enter after the pick: the single selection ends with it.
  const QString transcript = s.Run({"SELECTMATCHING", "SI", "SE", "2,0"});
  EXPECT_TRUE(transcript.contains("1 item(s) selected")) << transcript.toStdString();
  EXPECT_EQ(s.selected(), Ids({a}));
  // A cancelled run must not report a count at all, not even a count of zero.
  EXPECT_EQ(s.Run({"SELECTMATCHING", "*Cancel*"}).count("item(s) selected"), 0);
}

// The check boxes are a working copy of the mask: init reads it, and accept writes it back.
TEST(VySelectMatching, TheSettingsDialogShowsAndStoresTheMask)
{
  Session s;
  s.app()->SetSelectMatchingMask(2 | 64);
  CVyDlgSelectMatching dialog;
  dialog.init();
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("cbLayer")->isChecked());
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("cbEntityStyle")->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("cbName")->isChecked());
  dialog.findChild<QCheckBox*>("cbLayer")->setChecked(false);
  dialog.findChild<QCheckBox*>("cbLineWeight")->setChecked(true);
  dialog.reject();
  // Rejecting leaves the stored mask at 66, but the boxes keep their new state, so the accept that
  // follows can still store it.
  EXPECT_EQ(s.app()->GetSelectMatchingMask(), 2 | 64);
  dialog.accept();
  // Clearing layer takes 2 away, lineweight adds 16, and the untouched entity style keeps 64: 66
  // becomes 80.
  EXPECT_EQ(s.app()->GetSelectMatchingMask(), 16 | 64);
  EXPECT_EQ(dialog.GetHelpId(), 1612);
}
