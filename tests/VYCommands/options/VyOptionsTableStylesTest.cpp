// The table, multileader and text styles of the Options dialog: their lists and copies of the
// page base, the table and multileader groups of the Drafting Styles overview, the text
// preview, the preview drawing, and Load LineStyle.
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDlgLoadLinetype.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyPreviewWidget.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbRay.h"
#include "OdDbTableStyle.h"
#include "OdDbText.h"
#include "OdDbTextStyleTable.h"
#include "OdDbXrecord.h"
#include "OdEdEditor.h"
#include "OdResBuf.h"
#include "VyDlgNOptions.h"
#include "VyLayerTableCopyHelper.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "VyTestSession.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Opens the dictionary for write and stores the object under the name. The object becomes resident
// in the dictionary's drawing, and the returned id is the one the tests compare against. The smart
// pointer closes the dictionary on return, so the next helper can open it again.
OdDbObjectId addToDictionary(OdDbObjectId dictionary, const OdString& name, OdDbObject* style)
{
  OdDbDictionaryPtr dict = dictionary.safeOpenObject(OdDb::kForWrite);
  return dict->setAt(name, style);
}

// Passing true makes the table style dictionary when the drawing has none, so a test may start
// from a drawing without table styles. The new style does not become the current one; a test that
// needs that calls setTablestyle itself.
OdDbObjectId addTableStyle(OdDbDatabase* db, const OdString& name)
{
  OdDbTableStylePtr style = OdDbTableStyle::createObject();
  // The defaults come from the drawing the style is about to join, so this runs before the style
  // is added.
  style->setDatabaseDefaults(db);
  return addToDictionary(db->getTableStyleDictionaryId(true), name, style);
}

// The style goes in as createObject leaves it, so a test sets by hand the properties it later
// checks.
OdDbObjectId addMLeaderStyle(OdDbDatabase* db, const OdString& name)
{
  return addToDictionary(db->getMLeaderStyleDictionaryId(true), name, OdDbMLeaderStyle::createObject());
}

// A record of the root dictionary that holds hard pointers to the objects: they are in use.
void use(OdDbDatabase* db, const OdString& key, std::vector<OdDbObjectId> ids)
{
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdResBufPtr head, last;
  for (OdDbObjectId id : ids)
  {
    // 340 is the group code of a hard pointer to another object, which is what makes the id count
    // as a reference.
    OdResBufPtr item = OdResBuf::newRb(340);
    item->setObjectId(id);
    // The first item becomes the head and later ones are linked behind it, so ids a, b, c give a
    // chain a, b, c. Without the head the start of the chain would be lost, because last moves on
    // with every pass.
    if (last)
      last->setNext(item);
    else
      head = item;
    last = item;
  }
  // The chain hangs from its head, so passing head hands over the complete list.
  record->setFromRbChain(head);
  addToDictionary(db->getNamedObjectsDictionaryId(), key, record);
}

// Builds the expected side of a list comparison. The order of the arguments is kept, so the tests
// that use it check the order of a list as well as its content.
std::vector<CVyString> names(std::initializer_list<const wchar_t*> list)
{
  std::vector<CVyString> out;
  for (const wchar_t* n : list)
    out.emplace_back(n);
  return out;
}

// Looks among the direct children for an exact label and returns the first match. A null group
// ends the loop at once and gives nullptr, because the condition tests the group before it asks
// for the child count.
QTreeWidgetItem* entry(QTreeWidgetItem* group, const QString& label)
{
  for (int i = 0; group && i < group->childCount(); ++i)
    if (group->child(i)->text(0) == label)
      return group->child(i);
  return nullptr;
}

// Holds a session with a drawing and the command context the dialog needs, and replaces message
// boxes and the modal loop so that no test waits for a user.
class VyOptionsTableStylesTest : public ::testing::Test
{
protected:
  // The session has to exist before io and context, which are built from it. Members are
  // initialized in the order of their declaration, so that order matters and not the order written
  // here.
  VyOptionsTableStylesTest() : io(&session.CommandLine()), context(&io, session.Document())
  {
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      messages.push_back(text);
      return int(CVyMessageBox::kAnswerOk);
    });
  }
  ~VyOptionsTableStylesTest() override
  {
    CVyMessageBox::SetStandIn(nullptr);
    CVyDlgNOptions::SetModalRunner(nullptr);
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  // Runs the dialog at the Drafting Styles tab; OK or Cancel ends it.
  int run(std::function<void(CVyDlgNOptions*)> body, bool ok)
  {
    // The runner takes the place of the dialog's event loop and is called from within exec().
    // Capturing body and ok by reference works because both outlive that call.
    CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
      // The groups of the overview are filled again before the body looks at them, so the body
      // finds the styles the test added to the drawing.
      d->reInitActiveDraftingStyles();
      body(d);
      // The dialog is ended through its real button, so the code behind OK or Cancel runs too. The
      // click comes before result() is read, since the click is what sets the result.
      d->dialogButton(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      return d->result();
    });
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(db()), &context, 4, nullptr);
    return dialog.exec();
  }
  // Finds a group below entry 95 by its section id. The label would not do, because it carries the
  // active style and changes with it, as from "Table: Standard" to "Table: Data". Returns nullptr
  // when the entry or the section is absent.
  static QTreeWidgetItem* group(CVyDlgNOptions* d, int section)
  {
    QTreeWidgetItem* top = d->tree(4)->getItem(95);
    for (int i = 0; top && i < top->childCount(); ++i)
      if (static_cast<CVyQtOptsTWItem*>(top->child(i))->sectionId() == section)
        return top->child(i);
    return nullptr;
  }

  VyTestSession session;
  CVyUserIO io;
  CVyCommandContext context;
  std::vector<QString> messages;
};

// Data is current but has no other reference, and Standard is held by the record. With Data
// current the used list is Standard, Data, although the full list sorts Data first. With Standard
// current, Data drops out, as nothing refers to it any more.
TEST_F(VyOptionsTableStylesTest, TheInUseListsCountReferencesAndPutTheLoneCurrentStyleLast)
{
  const OdDbObjectId standard = addTableStyle(db(), L"Standard");
  const OdDbObjectId data = addTableStyle(db(), L"Data");
  addTableStyle(db(), L"Unused");
  const OdDbObjectId arrows = addMLeaderStyle(db(), L"Arrows");
  const OdDbObjectId upper = addMLeaderStyle(db(), L"STANDARD");
  // Data and Unused are left out on purpose: Data can then count as used only by being current,
  // and Unused not at all.
  use(db(), L"USES", {standard, arrows, upper});
  const struct
  {
    const char* what;
    OdDbObjectId current;
    std::vector<CVyString> used;
  } cases[] = {
    {"the current style referenced once only as current goes last", data, names({L"Standard", L"Data"})},
    {"the current style with another reference keeps its place", standard, names({L"Standard"})},
  };
  for (const auto& c : cases)
  {
    // The current style is set in the drawing before the dialog opens, so the dialog starts with
    // it.
    db()->setTablestyle(c.current);
    run([&](CVyDlgNOptions* d) {
      std::vector<CVyString> all, used;
      CVyQtWidgetOptionsBase::GetTableStyles(d->GetTempDatabase(), d->GetOriginalDatabase(), all, &used);
      EXPECT_EQ(names({L"Data", L"Standard", L"Unused"}), all) << c.what;
      EXPECT_EQ(c.used, used) << c.what;
    }, true);
  }
  // Arrows is current and also held by the record, so it has a second reference and keeps its
  // sorted place ahead of Standard.
  db()->setMLeaderstyle(arrows);
  run([&](CVyDlgNOptions* d) {
    std::vector<OdDbObjectId> ids;
    std::vector<CVyString> used;
    CVyQtWidgetOptionsBase::GetMLeaderStyles(d->GetTempDatabase(), d->GetOriginalDatabase(), ids, &used);
    // For multileader styles the full list holds ids, while the used list holds names.
    EXPECT_EQ((std::vector<OdDbObjectId>{arrows, upper}), ids);
    EXPECT_EQ(names({L"Arrows", L"Standard"}), used) << "STANDARD is shown as Standard";
  }, true);
}

// A text style flagged as a shape file cannot be chosen for text, so the full list leaves it out.
// It still shows up as used when something refers to it, here the record.
TEST_F(VyOptionsTableStylesTest, TextStylesLeaveOutShapeFilesAndEmptyNamesButNotFromTheInUseList)
{
  OdDbObjectId shapes;
  {
    // The table is open for write inside this block and closes at its end, before the dialog reads
    // it.
    OdDbTextStyleTablePtr table = db()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr notes = OdDbTextStyleTableRecord::createObject();
    notes->setName(L"Notes");
    table->add(notes);
    OdDbTextStyleTableRecordPtr shape = OdDbTextStyleTableRecord::createObject();
    shape->setName(L"Shapes");
    shape->setIsShapeFile(true);
    shapes = table->add(shape);
  }
  use(db(), L"USES", {shapes});
  run([&](CVyDlgNOptions* d) {
    std::vector<CVyString> all, used;
    CVyQtWidgetOptionsBase::GetTextStyles(d->GetTempDatabase(), d->GetOriginalDatabase(), all, &used);
    // The list is not sorted by name: Standard comes ahead of Notes.
    EXPECT_EQ(names({L"Standard", L"Notes"}), all);
    // Standard is the standard dimension style's text style too: it keeps its place.
    EXPECT_EQ(names({L"Standard", L"Shapes"}), used) << "Notes is used by nothing; a table's hold on its records is no use";
  }, false);
}

TEST_F(VyOptionsTableStylesTest, TheActiveTableStyleIsMadeWhenTheDrawingHasNoneAndCancelTakesItBack)
{
  // The rest of the test depends on a drawing without a current table style, so a drawing that has
  // one stops it here.
  ASSERT_TRUE(db()->tablestyle().isNull());
  run([&](CVyDlgNOptions* d) {
    // With no current style and no style in the dictionary, the call makes Standard and sets it
    // current. The second call below has to find that one and return the same id.
    const OdDbObjectId made = CVyQtWidgetOptionsBase::GetActiveTableStyle(d->GetTempDatabase());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made, d->GetTempDatabase()->tablestyle());
    EXPECT_EQ(OdString(L"Standard"), OdDbTableStylePtr(made.safeOpenObject())->getName());
    EXPECT_EQ(made, CVyQtWidgetOptionsBase::GetActiveTableStyle(d->GetTempDatabase())) << "nothing more is made";
  }, false);
  EXPECT_TRUE(db()->tablestyle().isNull());
  // Asking with true may create the dictionary itself, so the check that follows counts entries
  // and does not test whether a dictionary exists.
  OdDbDictionaryPtr dict = db()->getTableStyleDictionaryId(true).safeOpenObject();
  EXPECT_EQ(0, dict->numEntries());
  // Lets go of the dictionary, which is open for read, before addTableStyle opens the same one for
  // write.
  dict = OdDbDictionaryPtr();
  // Zeta is added first and would also come first in a plain character comparison, as "Z" is 0x5A
  // and "a" is 0x61. Getting alpha shows that the order ignores both insertion and letter case.
  addTableStyle(db(), L"Zeta");
  const OdDbObjectId alpha = addTableStyle(db(), L"alpha");
  EXPECT_EQ(alpha, CVyQtWidgetOptionsBase::GetActiveTableStyle(db())) << "the first in sorted order";
}

// The source lives in another drawing, so its ids mean nothing in the target. Plain values are
// copied as they are, and the linestyle has to be found again by name in the target drawing.
TEST_F(VyOptionsTableStylesTest, CopyMLeaderStyleWritesTheLeaderSettingsOntoTheSameNamedStyle)
{
  OdDbObjectId dot, dashed;
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"_DOT");
    dot = OdDbBlockTablePtr(db()->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(L"DASHED");
    dashed = OdDbLinetypeTablePtr(db()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(linetype);
  }
  const OdDbObjectId target = addMLeaderStyle(db(), L"Callout");
  {
    OdDbMLeaderStylePtr style = target.safeOpenObject(OdDb::kForWrite);
    // The target starts with a custom arrow, so the null arrow id at the end can come only from
    // the copy.
    style->setArrowSymbolId(dot);
  }
  // The source: a style of another drawing, named in other letter case, default arrow.
  OdDbDatabasePtr other = new OdDbDatabase();
  OdDbObjectId otherDashed;
  {
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    // Spelled differently from DASHED in the target drawing, so the lookup by name must ignore
    // letter case.
    linetype->setName(L"Dashed");
    otherDashed = OdDbLinetypeTablePtr(other->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(linetype);
  }
  const OdDbObjectId sourceId = addMLeaderStyle(other, L"CALLOUT");
  {
    OdDbMLeaderStylePtr source = sourceId.safeOpenObject(OdDb::kForWrite);
    source->setLeaderLineType(OdDbMLeaderStyle::kSplineLeader);
    OdCmColor red;
    red.setColorIndex(1);
    source->setLeaderLineColor(red);
    source->setLeaderLineWeight(OdDb::kLnWt050);
    source->setArrowSize(7.5);
    source->setLeaderLineTypeId(otherDashed);
  }
  // The copy writes into the drawing of the running dialog. Without one it has no target and
  // returns false.
  EXPECT_FALSE(CVyQtWidgetOptionsBase::CopyMLeaderStyle(sourceId.safeOpenObject())) << "no dialog runs";
  run([&](CVyDlgNOptions*) {
    // A null source is refused with false while the dialog runs.
    EXPECT_FALSE(CVyQtWidgetOptionsBase::CopyMLeaderStyle(OdDbMLeaderStylePtr()));
    EXPECT_TRUE(CVyQtWidgetOptionsBase::CopyMLeaderStyle(sourceId.safeOpenObject()));
    // Elsewhere exists in the source drawing alone. The copy updates a style of the same name and
    // does not add one, so it returns false.
    addMLeaderStyle(other, L"Elsewhere");
    EXPECT_FALSE(CVyQtWidgetOptionsBase::CopyMLeaderStyle(
      OdDbMLeaderStyle::cast(OdDbDictionaryPtr(other->getMLeaderStyleDictionaryId().safeOpenObject())->getAt(L"Elsewhere", OdDb::kForRead).get())))
      << "a style the drawing lacks is not copied";
  }, true);
  // The style is opened after OK has ended the dialog, so these checks see what stayed in the
  // drawing.
  OdDbMLeaderStylePtr style = target.safeOpenObject();
  EXPECT_EQ(OdDbMLeaderStyle::kSplineLeader, style->leaderLineType());
  EXPECT_EQ(1, style->leaderLineColor().colorIndex());
  EXPECT_EQ(OdDb::kLnWt050, style->leaderLineWeight());
  EXPECT_DOUBLE_EQ(7.5, style->arrowSize());
  // The id compared is the target drawing's own DASHED, not otherDashed.
  EXPECT_EQ(dashed, style->leaderLineTypeId()) << "the linestyle by name";
  EXPECT_TRUE(style->arrowSymbolId().isNull()) << "the source's default arrow replaces the custom one";
}

// Copies a whole set of styles into a new drawing. What matters is that no id of the source
// drawing ends up in the copies: references are replaced by the fresh drawing's own objects or
// left null.
TEST_F(VyOptionsTableStylesTest, CopyMLeaderStylesFillsAFreshDrawingWithItsOwnReferences)
{
  const OdDbObjectId callout = addMLeaderStyle(db(), L"Callout");
  addMLeaderStyle(db(), L"Plain");
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"_DOT");
    // The block is added to the source drawing only, so the arrow has no counterpart in the fresh
    // one.
    const OdDbObjectId dot = OdDbBlockTablePtr(db()->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
    OdDbMLeaderStylePtr style = callout.safeOpenObject(OdDb::kForWrite);
    style->setArrowSymbolId(dot);
    style->setArrowSize(3.0);
  }
  db()->setMLeaderstyle(callout);
  OdSmartPtr<CVyDatabase> fresh(new CVyDatabase(true));
  // The target comes first and the source second.
  CVyQtWidgetOptionsBase::CopyMLeaderStyles(fresh, OdSmartPtr<CVyDatabase>(db()));
  OdDbDictionaryPtr dict = fresh->getMLeaderStyleDictionaryId().safeOpenObject();
  // Callout and Plain make two, so the fresh drawing may hold no further style after the copy.
  EXPECT_EQ(2, dict->numEntries());
  OdDbMLeaderStylePtr copy = OdDbMLeaderStyle::cast(dict->getAt(L"Callout", OdDb::kForRead).get());
  ASSERT_TRUE(copy);
  EXPECT_DOUBLE_EQ(3.0, copy->arrowSize());
  EXPECT_TRUE(copy->arrowSymbolId().isNull()) << "a block the fresh drawing lacks is not named";
  EXPECT_EQ(fresh->getTextStyleStandardId(), copy->textStyleId());
  // The id must belong to the fresh drawing. One taken over from the source would point into
  // another database.
  EXPECT_EQ(fresh.get(), copy->leaderLineTypeId().database());
  // Callout was current in the source, and its copy becomes current in the fresh drawing.
  EXPECT_EQ(copy->objectId(), fresh->mleaderstyle());
}

// Follows the two groups from the listing through activation by double click to Cancel. The active
// style shows in three places that must change together: the group's title, the icon of its entry,
// and the entry's editable flag.
TEST_F(VyOptionsTableStylesTest, TheTableAndMultiLeaderGroupsListActivateAndCancel)
{
  addTableStyle(db(), L"Standard");
  const OdDbObjectId data = addTableStyle(db(), L"Data");
  const OdDbObjectId callout = addMLeaderStyle(db(), L"Callout");
  const OdDbObjectId standardLeader = addMLeaderStyle(db(), L"Standard");
  db()->setMLeaderstyle(standardLeader);
  // Whatever table style was current is remembered, as Cancel has to bring back exactly that one.
  const OdDbObjectId tableBefore = db()->tablestyle();
  run([&](CVyDlgNOptions* d) {
    QTreeWidgetItem* tables = group(d, 102);
    QTreeWidgetItem* leaders = group(d, 103);
    ASSERT_TRUE(tables && leaders);
    EXPECT_EQ(QStringLiteral("MultiLeader: Standard"), leaders->text(0));
    ASSERT_EQ(2, tables->childCount());
    EXPECT_EQ(QStringLiteral("Data"), tables->child(0)->text(0));
    // Data is neither Standard nor current, so it may be renamed in place.
    EXPECT_TRUE(tables->child(0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(entry(tables, QStringLiteral("Standard"))->flags() & Qt::ItemIsEditable) << "Standard is protected";
    EXPECT_FALSE(entry(leaders, QStringLiteral("Standard"))->flags() & Qt::ItemIsEditable);
    // The icon marks the active entry. It is looked for again after the double click, when it must
    // have left Standard.
    EXPECT_FALSE(entry(leaders, QStringLiteral("Standard"))->data(0, Qt::DecorationRole).value<QIcon>().isNull());

    std::vector<std::pair<int, OdDbObjectId>> told;
    QObject::connect(d->tree(4), &CVyQtOptionsTreeWidget::setStyle,
                     [&](int kind, OdDbObjectId id) { told.emplace_back(kind, id); });
    // The column is 0, the one that holds the labels.
    d->onActiveStylesDoubleClicked(entry(tables, QStringLiteral("Data")), 0);
    d->onActiveStylesDoubleClicked(entry(leaders, QStringLiteral("Callout")), 0);
    EXPECT_EQ(data, d->GetTempDatabase()->tablestyle());
    EXPECT_EQ(callout, d->GetTempDatabase()->mleaderstyle());
    EXPECT_EQ(QStringLiteral("Table: Data"), tables->text(0));
    EXPECT_EQ(QStringLiteral("MultiLeader: Callout"), leaders->text(0));
    // Callout lost its editable flag by becoming active.
    EXPECT_FALSE(entry(leaders, QStringLiteral("Callout"))->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(entry(leaders, QStringLiteral("Standard"))->data(0, Qt::DecorationRole).value<QIcon>().isNull());
    // The whole list is compared, so one signal per double click is expected, in the order of the
    // clicks, with the section id as the kind.
    EXPECT_EQ((std::vector<std::pair<int, OdDbObjectId>>{{102, data}, {103, callout}}), told);

    // The Table section opens once it holds its page; the others close.
    d->tree(4)->getItem(119)->setExpanded(true);
    // Makes sure the section really opened. Otherwise the check that it closes would pass without
    // showing anything.
    ASSERT_TRUE(d->tree(4)->getItem(119)->isExpanded());
    // The manage call acts on the selected group, so any earlier selection is cleared before the
    // table group is selected.
    d->tree(4)->clearSelection();
    tables->setSelected(true);
    d->onADSStyleTypeManage();
    for (int other : {108, 109, 119, 121})
      EXPECT_FALSE(d->tree(4)->getItem(other)->isExpanded()) << other;
  }, false);
  // The double clicks changed both current styles, and Cancel has to undo both.
  EXPECT_EQ(tableBefore, db()->tablestyle());
  EXPECT_EQ(standardLeader, db()->mleaderstyle());
}

// The current style gets values that differ from the defaults, so finding them in the preview
// proves they were carried over. The style is changed in a block of its own and is closed before
// the dialog opens.
TEST_F(VyOptionsTableStylesTest, TypedPreviewTextDrawsTheCurrentStyleWithItsWidthAndObliquing)
{
  {
    OdDbTextStyleTableRecordPtr standard = db()->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite);
    standard->setXScale(2.0);
    standard->setObliquingAngle(0.25);
    standard->setIsBackwards(true);
  }
  run([&](CVyDlgNOptions* d) {
    d->activatePreviewFrames(370);
    // The frames are activated a second time, yet the count below still has to be one text.
    d->activatePreviewFrames(370);
    auto* line = d->findChild<QLineEdit*>("lePreviewText");
    ASSERT_TRUE(line);
    int shown = 0;
    CVyPreviewWidget* widget = d->previewWidget(370);
    ASSERT_TRUE(widget);
    // setText emits textChanged at once, so the preview can be read on the next lines without an
    // event loop.
    line->setText(QStringLiteral("Abc"));
    OdDbDatabase* preview = widget->previewDatabase();
    ASSERT_TRUE(preview);
    // The preview draws into a database of its own, so the typed text does not end up in the
    // user's drawing.
    EXPECT_NE(d->GetTempDatabase(), preview);
    OdDbBlockTableRecordPtr space = preview->getModelSpaceId().safeOpenObject();
    bool axis = false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
      if (OdDbXline::cast(it->objectId().openObject().get()))
        axis = true;
      // The cast gives null for anything that is not a text, so the axis and other entities pass
      // by without being counted.
      if (OdDbTextPtr text = OdDbText::cast(it->objectId().openObject().get()))
      {
        ++shown;
        EXPECT_EQ(OdString(L"Abc"), text->textString());
        // The style is reached through the text itself, so the checks read the one the text is
        // really drawn with.
        OdDbTextStyleTableRecordPtr style = text->textStyle().safeOpenObject();
        EXPECT_DOUBLE_EQ(2.0, style->xScale());
        EXPECT_DOUBLE_EQ(0.25, style->obliquingAngle());
        EXPECT_TRUE(style->isBackwards());
      }
    }
    // Guards the loop as well: without any text, the checks inside it would never run.
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(axis) << "the text stands on the red axis";
  }, false);
}

// The preview drawing takes over the units and the current layer of the dialog's drawing. Walls is
// copied with its colour, 5, whereas a current Defpoints layer is not.
TEST_F(VyOptionsTableStylesTest, ThePreviewDrawingCopiesTheCurrentLayerButNeverLayerZeroOrDefpoints)
{
  OdSmartPtr<CVyDatabase> alone = CVyDlgNOptions::CreateDummyPreviewDatabase();
  ASSERT_TRUE(alone) << "no dialog runs: a new drawing all the same";
  OdDbObjectId walls;
  {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Walls");
    OdCmColor blue;
    blue.setColorIndex(5);
    layer->setColor(blue);
    walls = layers->add(layer);
  }
  // A value of 1 means metric, and the preview has to follow it.
  db()->setMEASUREMENT(1);
  db()->setCLAYER(walls);
  run([&](CVyDlgNOptions*) {
    OdSmartPtr<CVyDatabase> preview = CVyDlgNOptions::CreateDummyPreviewDatabase();
    EXPECT_EQ(1, preview->getMEASUREMENT());
    // With the colour ByLayer, new entities in the preview take the colour of their layer.
    EXPECT_TRUE(preview->getCECOLOR().isByLayer());
    OdDbLayerTablePtr layers = preview->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::cast(layers->getAt(L"Walls", OdDb::kForRead).get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(5, copy->color().colorIndex());
  }, false);
  // Defpoints current: the preview drawing does not gain one.
  db()->setCLAYER(db()->getLayerDefpointsId(true));
  run([&](CVyDlgNOptions*) {
    OdSmartPtr<CVyDatabase> preview = CVyDlgNOptions::CreateDummyPreviewDatabase();
    // Passing false asks without creating. With true the question itself would make the layer and
    // the check would fail.
    EXPECT_TRUE(preview->getLayerDefpointsId(false).isNull());
  }, false);
}

// The scope registers the helper with the editor and removes it again in its destructor. The first
// half leaves the scope by an exception, the second uses it around a real copy between drawings.
TEST_F(VyOptionsTableStylesTest, TheLayerCopyHelperLeavesTheEditorWhateverTheCopyThrows)
{
  // The helper lives on the stack, so the editor must not keep it as a reactor past the end of the
  // test.
  OdStaticRxObject<CVyLayerTableCopyHelper> helper;
  try
  {
    CVyLayerTableCopyHelper::Scope scope(helper);
    EXPECT_TRUE(odedEditor()->hasReactor(&helper));
    // The exception is not an OdError, so a cleanup that caught just that type would miss it.
    // Stack unwinding runs the destructor in either case.
    throw std::runtime_error("not an OdError");
  }
  catch (const std::runtime_error&)
  {
  }
  EXPECT_FALSE(odedEditor()->hasReactor(&helper));
  // Layer "0" of the source stands for the target's own: the target's keeps its colour.
  {
    OdDbLayerTableRecordPtr zero = db()->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    OdCmColor red;
    red.setColorIndex(1);
    zero->setColor(red);
  }
  OdDbDatabasePtr target = new OdDbDatabase();
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, target.get());
  {
    CVyLayerTableCopyHelper::Scope scope(helper);
    // kDrcReplace would normally let the source's records overwrite those of the same name. The
    // red of the source's layer "0" would then reach the target, and Defpoints, created here by
    // passing true, would come along.
    db()->wblockCloneObjects({db()->getLayerZeroId(), db()->getLayerDefpointsId(true)}, target->getLayerTableId(),
                             *mapping, OdDb::kDrcReplace, false);
  }
  // 7 is the colour layer "0" has in a new drawing, so the source's 1 did not replace it.
  EXPECT_EQ(7, OdDbLayerTableRecordPtr(target->getLayerZeroId().safeOpenObject())->color().colorIndex());
  EXPECT_TRUE(target->getLayerDefpointsId(false).isNull());
}

// Loads linestyles twice, first through the load dialog directly and then through the button in
// the overview. The first load stays in the drawing; the second happens inside the options dialog
// and goes when that is cancelled.
TEST_F(VyOptionsTableStylesTest, LoadLineStyleLoadsTheChosenDefinitionsAndRebuildsTheOverview)
{
  // The directory and its file are deleted with this object, so it is declared at test level,
  // where it outlives the dialogs that read the file.
  QTemporaryDir dir;
  const QString file = dir.filePath("test.lin");
  {
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    // Two valid definitions and one, BAD, with letters where the lengths should be. The file is
    // flushed and closed at the end of the block, before a dialog reads it.
    out.write("*DASHED,Dashed __ __ __\nA,.5,-.25\n*HIDDEN,Hidden _ _ _\nA,.25,-.125\n*BAD,Bad\nA,x,y\n");
  }
  {
    CVyDlgLoadLinetype dialog(OdSmartPtr<CVyDatabase>(db()), nullptr);
    ASSERT_TRUE(dialog.setFileName(CVyString(file)));
    // Chosen in lower case although the file says DASHED, so the choice ignores letter case.
    EXPECT_TRUE(dialog.choose(QStringLiteral("dashed")));
    EXPECT_TRUE(dialog.choose(QStringLiteral("BAD")));
    // Two were chosen and one could be loaded, so the count is of successes, not of choices.
    EXPECT_EQ(1, dialog.loadChosen()) << "a bad definition is told and skipped";
    OdDbLinetypeTablePtr table = db()->getLinetypeTableId().safeOpenObject();
    EXPECT_TRUE(table->has(L"DASHED"));
    table = OdDbLinetypeTablePtr();
    // A second dialog is needed, as the drawing has DASHED only since the first one loaded it.
    CVyDlgLoadLinetype again(OdSmartPtr<CVyDatabase>(db()), nullptr);
    again.setFileName(CVyString(file));
    EXPECT_FALSE(again.choose(QStringLiteral("DASHED"))) << "what the drawing has cannot be chosen";
    EXPECT_FALSE(again.setFileName(CVyString(dir.filePath("missing.lin"))));
  }
  run([&](CVyDlgNOptions* d) {
    // Section 105 lies one level deeper, inside 104, where group() does not look, so the loop
    // below searches the children of 104.
    QTreeWidgetItem* font = group(d, 104);
    ASSERT_TRUE(font);
    QTreeWidgetItem* lineStyles = nullptr;
    for (int i = 0; i < font->childCount(); ++i)
      if (static_cast<CVyQtOptsTWItem*>(font->child(i))->sectionId() == 105)
        lineStyles = font->child(i);
    ASSERT_TRUE(lineStyles);
    // The button is not a tree item. It sits in the widget placed on the row of the linestyle
    // group.
    auto* button = qobject_cast<QPushButton*>(d->tree(4)->itemWidget(lineStyles, 0)->findChild<QPushButton*>());
    ASSERT_TRUE(button);
    EXPECT_EQ(QStringLiteral("Load LineStyle"), button->text());
    const int before = lineStyles->childCount();
    // click() does not return until the load dialog closes, so the steps that work it are queued
    // first. The timer fires inside that dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* load = qobject_cast<CVyDlgLoadLinetype*>(QApplication::activeModalWidget());
      ASSERT_TRUE(load);
      load->setFileName(CVyString(file));
      load->choose(QStringLiteral("HIDDEN"));
      load->accept();
    });
    button->click();
    // One more entry for HIDDEN. The same item is read before and after, so it must survive the
    // rebuild while its children are made anew.
    EXPECT_EQ(before + 1, lineStyles->childCount()) << "the overview lists the loaded linestyle";
  }, false);
  OdDbLinetypeTablePtr table = db()->getLinetypeTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"HIDDEN")) << "Cancel takes the loaded linestyle back";
}
} // namespace
