/*
 * Runs DELETELAYER, TOACTIVELAYER and SETBYLAYER with scripted answers, and calls the locked-layer
 * test directly. The fixture adds layers A and B, and its block helper spreads entities over a
 * block, a reference and an attribute to show how far a command reaches. Picks are typed as points
 * that lie on lines the test drew. SETBYLAYER also depends on an application setting of bits,
 * which its tests write before running it.
 */
#include "OdDbAttribute.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "VyEntityOnLockedLayer.h"
#include "VyLayerTestSession.h"
#include "VyDlgSetByLayer.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// DELETELAYER, TOACTIVELAYER and the locked-layer test.
namespace
{
struct ToolsFixture : ::testing::Test
{
  VyLayerTestSession s;
  void SetUp() override
  {
    for (const wchar_t* name : {L"A", L"B"})
      s.add(name);
  }
  // An id outlives the erasing of its object, so the same id can be asked again after U.
  bool alive(OdDbObjectId id) { return !id.isErased(); }
  int deletedCount() { return s.Messages().filter(" layer(s) deleted").size(); }
  // A block "BLK" holding a line on A and a circle on B, referenced once on B with an
  // attribute on A.
  OdDbObjectId blockWithReference(OdDbObjectId& lineInBlock, OdDbObjectId& attribute)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"BLK");
    OdDbBlockTablePtr table = s.db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    table->add(block);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setDatabaseDefaults(s.db(), true);
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    line->setLayer(L"A");
    // This id and the attribute's go back through the parameters, and the reference's is returned,
    // so a test can follow the three apart.
    lineInBlock = block->appendOdDbEntity(line);
    OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(s.db(), true);
    reference->setBlockTableRecord(block->objectId());
    reference->setLayer(L"B");
    const OdDbObjectId id = space->appendOdDbEntity(reference);
    OdDbAttributePtr tag = OdDbAttribute::createObject();
    tag->setDatabaseDefaults(s.db(), true);
    tag->setLayer(L"A");
    attribute = reference->appendAttribute(tag);
    return id;
  }
};
} // namespace

TEST_F(ToolsFixture, APickedLayerIsAskedAboutAndEnterAnswersNo)
{
  const OdDbObjectId line = s.line(0, L"A");
  // The line runs from (0,0) to (10,0), so the point 5,0 picks it and with it layer A. The empty
  // answer then goes to the delete question.
  s.Run({"DELETELAYER", "5,0", ""});
  EXPECT_TRUE(s.Messages().contains("Specified layer: A"));
  EXPECT_TRUE(s.Messages().contains("WARNING: Layer specified includes entities."));
  EXPECT_TRUE(s.Prompts().filter("Do you want to delete layer \"A\" and all referenced entities?").size() == 1);
  EXPECT_TRUE(s.Messages().contains("Operation aborted."));
  EXPECT_TRUE(s.has(L"A"));
  EXPECT_TRUE(alive(line));
}

TEST_F(ToolsFixture, YesDeletesTheLayersWithTheirEntitiesEverywhere)
{
  OdDbObjectId inBlock, attribute;
  const OdDbObjectId reference = blockWithReference(inBlock, attribute);
  const OdDbObjectId onA = s.line(0, L"A");
  const OdDbObjectId onB = s.line(20, L"B");
  // The lock does not protect the layer: the deletion below still takes it and its entities.
  s.layer(L"A")->setIsLocked(true);
  s.Run({"DELETELAYER", "Name", "A", "", "Yes"});
  EXPECT_FALSE(s.has(L"A"));
  EXPECT_FALSE(alive(onA));
  EXPECT_FALSE(alive(inBlock));
  EXPECT_FALSE(alive(attribute));
  // The reference is on B and stays, although its attribute and the line inside its block were on
  // A and went.
  EXPECT_TRUE(alive(reference));
  EXPECT_TRUE(alive(onB));
  EXPECT_TRUE(s.Messages().contains("1 layer(s) deleted"));
  s.Run({"U"});
  EXPECT_TRUE(s.has(L"A"));
  EXPECT_TRUE(alive(onA));
  EXPECT_TRUE(alive(inBlock));
  EXPECT_TRUE(alive(attribute));
}

TEST_F(ToolsFixture, TypedNamesAreCollectedOnceAndRefusedWhereTheyMust)
{
  s.line(0, L"A");
  // A pick leads straight to the delete question, with no Enter in between, so "No" is the answer
  // to it.
  s.Run({"DELETELAYER", "Name", "A,a", "5,0", "No"});
  EXPECT_EQ(s.Messages().filter("Specified layers: ").size(), 2);
  EXPECT_EQ(s.Prompts().filter("Do you want to delete layers \"A\", \"A\" and all referenced entities?").size(), 1);
  s.session.CommandLine().ClearTranscript();
  // Make also turns A into the active layer, which the last run relies on.
  s.Run({"-LAYER", "Make", "A", ""});
  // Layer 0 is refused once alone and once in the list "0,B", where B is still taken. That gives
  // two messages and one deleted layer.
  s.Run({"DELETELAYER", "Name", "0", "Name", "0,B", "", "Yes"});
  EXPECT_EQ(s.Messages().filter("Cannot delete layer 0.").size(), 2);
  EXPECT_FALSE(s.has(L"B"));
  EXPECT_TRUE(s.Messages().contains("1 layer(s) deleted"));
  // Clears the earlier counts, so that the messages checked next come from the last run.
  s.session.CommandLine().ClearTranscript();
  s.Run({"DELETELAYER", "Name", "a", "", "Yes"});
  EXPECT_TRUE(s.Messages().contains("Cannot delete active layer."));
  EXPECT_TRUE(s.Messages().contains("0 layer(s) deleted"));
  EXPECT_TRUE(s.has(L"A"));
}

TEST_F(ToolsFixture, EnterWithNothingCollectedEndsQuietly)
{
  s.Run({"DELETELAYER", ""});
  EXPECT_EQ(VyCommandsModule()->m_cmdLayDel.LastResult(), kVyNormal);
  EXPECT_TRUE(s.Messages().isEmpty()) << s.Messages().join('|').toStdString();
}

TEST_F(ToolsFixture, TheListingKeepsTheNamesCollectedBefore)
{
  // The listing interrupts the collecting, and the question at the end still names B, which was
  // given before it.
  s.Run({"DELETELAYER", "Name", "B", "Name", "?", "", "", "No"});
  const int header = s.Messages().indexOf(" Layer             State       LineColor          LineStyle    LineWeight");
  ASSERT_GE(header, 0);
  const QString row = s.Messages().value(header + 3);
  EXPECT_TRUE(row.startsWith("\"A                 \" Show   -P  ")) << row.toStdString();
  // The colour name starts at 33, two places right of its heading at 31, so rows and headings are
  // checked with separate numbers.
  EXPECT_EQ(row.indexOf("white"), 33);
  const QString head = s.Messages().value(header);
  for (const auto& column : {std::make_pair("Layer", 1), {"State", 19}, {"LineColor", 31}, {"LineStyle", 50},
                             {"LineWeight", 63}})
    EXPECT_EQ(head.indexOf(column.first), column.second) << column.first;
  EXPECT_TRUE(s.Messages().filter("Active Layer: \"0\"").size() == 1);
  EXPECT_EQ(s.Prompts().filter("Do you want to delete layer \"B\"").size(), 1);
}

TEST_F(ToolsFixture, UndoInsideNeverTakesBackTheCommandBefore)
{
  const OdDbObjectId line = s.line(0, L"B");
  s.Run({"-LAYER", "New", "C", ""});
  // Nothing has been collected, so neither Undo has a step of its own to take back; layer C from
  // the previous command must stay.
  s.Run({"DELETELAYER", "Undo", "Undo", ""});
  EXPECT_TRUE(s.has(L"C"));
  EXPECT_TRUE(alive(line));
  EXPECT_TRUE(s.Prompts().filter("Name/Undo").size() > 0);
}

TEST_F(ToolsFixture, ToActiveLayerMovesTheSelectionAndCountsIt)
{
  const OdDbObjectId a = s.line(0, L"A"), b = s.line(20, L"B"), zero = s.line(40, L"0");
  // This line is not picked below, so the count of 3 leaves it out.
  const OdDbObjectId locked = s.line(60, L"B");
  (void)locked;
  s.Run({"-LAYER", "Make", "A", "", "TOACTIVELAYER", "5,0", "5,20", "5,40", ""});
  for (OdDbObjectId id : {a, b, zero})
    EXPECT_EQ(OdDbEntityPtr(id.openObject())->layer(), OdString(L"A"));
  // The count takes in the line that was already on A, not just the two that moved.
  EXPECT_TRUE(s.Messages().contains("3 entities changed to \"A\" ( the Active Layer )."));
  EXPECT_TRUE(s.Messages().contains("<i>Active layer: A</i>"));
}

TEST_F(ToolsFixture, ToActiveLayerLeavesLockedLayersAndAttributesAlone)
{
  OdDbObjectId inBlock, attribute;
  const OdDbObjectId reference = blockWithReference(inBlock, attribute);
  const OdDbObjectId onLocked = s.line(20, L"A");
  s.layer(L"A")->setIsLocked(true);
  // ALL offers everything in the drawing's space, but of the entities checked here just the
  // reference on B moves to layer 0. The line and the attribute are on the locked layer A.
  s.Run({"-LAYER", "Make", "0", "", "TOACTIVELAYER", "ALL", ""});
  EXPECT_EQ(OdDbEntityPtr(reference.openObject())->layer(), OdString(L"0"));
  EXPECT_EQ(OdDbEntityPtr(attribute.openObject())->layer(), OdString(L"A"));
  EXPECT_EQ(OdDbEntityPtr(onLocked.openObject())->layer(), OdString(L"A"));
  s.Run({"TOACTIVELAYER", "*Cancel*"});
  EXPECT_EQ(VyCommandsModule()->m_cmdLayCur.LastResult(), kVyCancel);
}

TEST_F(ToolsFixture, TheLockTestLooksAtTheLockOnly)
{
  OdDbEntityPtr entity = OdDbEntityPtr(s.line(0, L"A").openObject());
  EXPECT_FALSE(isEntityOnLockedLayer(entity));
  s.layer(L"A")->setIsLocked(true);
  EXPECT_TRUE(isEntityOnLockedLayer(entity));
  OdDbLayerTableRecordPtr a = s.layer(L"A");
  a->setIsLocked(false);
  a->setIsFrozen(true);
  // Closes the layer, which is open for write, before the lock test has to look at it.
  a.release();
  EXPECT_FALSE(isEntityOnLockedLayer(entity));
  // This circle was never added to a drawing and so has no layer record to look up; the answer
  // must be false.
  OdDbCirclePtr loose = OdDbCircle::createObject();
  EXPECT_FALSE(isEntityOnLockedLayer(loose));
}

namespace
{
void setSetByLayer(int value)
{
  GetVySystemServices()->GetApplicationServices()->SetInt(L"SetByLayerSettings", value);
}
int setByLayerSettings()
{
  return GetVySystemServices()->GetApplicationServices()->GetInt(L"SetByLayerSettings");
}
OdDbEntityPtr entityOf(OdDbObjectId id)
{
  return OdDbEntity::cast(id.openObject().get());
}
} // namespace

TEST_F(ToolsFixture, SetByLayerNamesItsSettingsInItsOwnOrder)
{
  // The five properties use bits 0, 1, 2, 4 and 7, together 0x97. The value 0xF7 adds bits 5 and
  // 6, which name no property and so do not appear in the line.
  setSetByLayer(0xF7);
  s.Run({"SETBYLAYER", "*Cancel*"});
  EXPECT_TRUE(s.Messages().filter("Active settings: LineColor, LineStyle, PrintStyle, LineWeight, Transparency").size() == 1);
  EXPECT_EQ(VyCommandsModule()->m_cmdSetByLayer.LastResult(), kVyCancel);
  // 0x68 is bits 3, 5 and 6, none of them a property, so the settings read None and the red line
  // keeps its colour.
  setSetByLayer(0x68);
  const OdDbObjectId red = s.line(0, L"A");
  OdDbEntity::cast(red.openObject(OdDb::kForWrite).get())->setColorIndex(1);
  s.Run({"SETBYLAYER", "ALL", "", "", ""});
  EXPECT_TRUE(s.Messages().filter("Active settings: None").size() == 1);
  EXPECT_TRUE(s.Messages().contains("All entity properties already set to ByLayer; no entities modified."));
  EXPECT_EQ(entityOf(red)->colorIndex(), 1);
}

TEST_F(ToolsFixture, SetByLayerAnswersDecideOnByBlockAndOnBlockReferences)
{
  OdDbObjectId inBlock, attribute;
  const OdDbObjectId reference = blockWithReference(inBlock, attribute);
  const OdDbObjectId byBlock = s.line(10, L"A");
  const OdDbObjectId thick = s.line(20, L"A");
  {
    // Each new assignment to e lets go of the entity before it, and the scope lets go of the last
    // one, so nothing is open for write when the command runs.
    OdDbEntityPtr e = OdDbEntity::cast(byBlock.openObject(OdDb::kForWrite).get());
    e->setColorIndex(0);
    e = OdDbEntity::cast(thick.openObject(OdDb::kForWrite).get());
    e->setLineWeight(OdDb::kLnWt050);
    e = OdDbEntity::cast(reference.openObject(OdDb::kForWrite).get());
    e->setColorIndex(3);
    e = OdDbEntity::cast(inBlock.openObject(OdDb::kForWrite).get());
    e->setColorIndex(4);
  }
  // With bits 5 and 6 cleared, Enter means No to both questions. Of the three entities in the
  // space only the thick line then changes, hence 1 modified and 2 not.
  setSetByLayer(0xF7 & ~0x60);
  s.Run({"SETBYLAYER", "ALL", "", "", ""});
  EXPECT_TRUE(s.Messages().contains("1 entities modified, 2 entities did not need to be changed."));
  EXPECT_EQ(entityOf(byBlock)->colorIndex(), 0) << "No keeps ByBlock";
  EXPECT_EQ(entityOf(reference)->colorIndex(), 3) << "No leaves block references alone";
  EXPECT_EQ(entityOf(thick)->lineWeight(), OdDb::kLnWtByLayer);
  s.Run({"SETBYLAYER", "ALL", "", "Yes", "Yes"});
  // Now the ByBlock line and the reference change, while the thick line is ByLayer from the first
  // run: 2 modified, 1 not.
  EXPECT_TRUE(s.Messages().contains("2 entities modified, 1 entities did not need to be changed."));
  EXPECT_EQ(entityOf(byBlock)->colorIndex(), 256);
  EXPECT_EQ(entityOf(reference)->colorIndex(), 256);
  EXPECT_EQ(entityOf(inBlock)->colorIndex(), 4) << "a block's contents are never visited";
  s.Run({"U"});
  EXPECT_EQ(entityOf(reference)->colorIndex(), 3);
}

TEST_F(ToolsFixture, SetByLayerPassesOverLockedLayersAndCountsAllWhenAllChange)
{
  const OdDbObjectId onA = s.line(0, L"A");
  const OdDbObjectId onB = s.line(10, L"B");
  for (OdDbObjectId id : {onA, onB})
    OdDbEntity::cast(id.openObject(OdDb::kForWrite).get())->setColorIndex(5);
  s.layer(L"B")->setIsLocked(true);
  setSetByLayer(0x01);
  s.Run({"SETBYLAYER", "ALL", "", "", ""});
  // The line on locked B is in neither count, so no second half about unchanged entities is
  // printed.
  EXPECT_TRUE(s.Messages().contains("1 entities modified."));
  EXPECT_EQ(entityOf(onB)->colorIndex(), 5);
}

TEST_F(ToolsFixture, TheSettingsDialogWritesItsFiveBitsOnly)
{
  GetVySystemServices()->SetDialogsAnswerable(true);
  QStringList titles;
  auto answer = [&titles](bool ok) {
    // The dialog is modal and holds up Run, so the answer is queued beforehand and carried out by
    // the dialog's own event loop.
    QTimer::singleShot(0, [&titles, ok] {
      auto* dialog = qobject_cast<CVyDlgSetByLayer*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      titles << dialog->windowTitle();
      auto box = [dialog](const char* name) { return dialog->findChild<QCheckBox*>(name); };
      EXPECT_FALSE(box("lineColorBox")->isChecked()) << "the dialog shows the setting";
      EXPECT_TRUE(box("plotStyleBox")->isChecked());
      box("lineColorBox")->setChecked(true);
      box("plotStyleBox")->setChecked(false);
      QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
  };
  // This makes 0xFF78: print style (0x10) on and colour (0x01) off. Cancel must leave it so, and
  // the second opening then shows the same boxes.
  setSetByLayer(0xFF68 | 0x08 | 0x10);
  answer(false);
  s.Run({"SETBYLAYER", "settings", "*Cancel*"});
  EXPECT_EQ(setByLayerSettings(), 0xFF78);
  answer(true);
  s.Run({"SETBYLAYER", "SETTINGS", "*Cancel*"});
  GetVySystemServices()->SetDialogsAnswerable(false);
  // OK adds 0x01 and takes away 0x10: 0xFF78 becomes 0xFF69.
  EXPECT_EQ(setByLayerSettings(), 0xFF69) << "colour set, print style cleared, bits 3, 5, 6 and 8 to 15 kept";
  // A failed ASSERT in the timer leaves just the lambda, so the two titles prove that both dialogs
  // were met and answered.
  EXPECT_EQ(titles, QStringList({"SetByLayer Settings", "SetByLayer Settings"}));
  EXPECT_TRUE(s.Messages().filter("Active settings: LineColor").size() == 1) << "the line is printed again";
}
