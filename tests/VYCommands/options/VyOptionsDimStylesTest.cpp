// The dimension styles of the Options dialog: the overview's dimension group, its double
// click, the dimension style lists and copy of the page base, and the record lookups and
// table copy of the dialog.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyMetaTypes.h"
#include "CVyUserIO.h"
#include "OdDbAlignedDimension.h"
#include "OdDbBlockTable.h"
#include "OdDbIdMapping.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDbTextStyleTable.h"
#include "OdResBuf.h"
#include "VyDlgNOptions.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "VyTestSession.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
// The name is set before the add, so the record enters the table under it. The table is open for
// write only inside this call; its release on return lets a test open it again. Without a record
// argument a default one is created, and callers then have to spell out both template types
// because nothing is left to deduce `Record` from.
template <class Table, class Record>
OdDbObjectId addRecord(OdDbObjectId tableId, const wchar_t* name, OdSmartPtr<Record> record = OdSmartPtr<Record>())
{
  if (!record)
    record = Record::createObject();
  record->setName(name);
  OdSmartPtr<Table> table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

// Table and text style both come from `db`, so this works for the session drawing and for a
// preview drawing alike. The default arrow of 2.5 equals the session drawing's own DIMASZ, which
// makes Arch with its 4 recognisable wherever a style's values are expected to have moved.
OdDbObjectId addDimStyle(OdDbDatabase* db, const wchar_t* name, double arrow = 2.5)
{
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setDimtxsty(db->getTextStyleStandardId());
  style->setDimasz(arrow);
  return addRecord<OdDbDimStyleTable, OdDbDimStyleTableRecord>(db->getDimStyleTableId(), name, style);
}

OdDbObjectId addBlock(OdDbDatabase* db, const wchar_t* name)
{
  return addRecord<OdDbBlockTable, OdDbBlockTableRecord>(db->getBlockTableId(), name);
}

// The style stays open for as long as the returned pointer lives. Tests therefore hold a style
// opened for write in a block of its own and reopen it afterwards to read what was stored.
OdDbDimStyleTableRecordPtr openStyle(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbDimStyleTableRecord::cast(id.openObject(mode).get());
}

// A horizontal dimension 10 long whose only purpose is to make `style` count as used. The style is
// assigned after the database defaults, so the passed one is the one that lasts. The pointer to
// model space is a temporary and lets go at the end of its statement.
void addDimension(OdDbDatabase* db, OdDbObjectId style)
{
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setDatabaseDefaults(db);
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(5, 5, 0));
  dim->setDimensionStyle(style);
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(dim);
}

// Column 0 texts of the direct children, in tree order. A null item gives an empty list, the same
// result as an item without children.
QStringList labels(QTreeWidgetItem* item)
{
  QStringList out;
  for (int i = 0; item && i < item->childCount(); ++i)
    out << item->child(i)->text(0);
  return out;
}

// Looks only at direct children and compares the whole text, so "Standard" does not find "Standard
// Metric". The first match wins; a null group or an unknown label gives null.
QTreeWidgetItem* entry(QTreeWidgetItem* group, const QString& label)
{
  for (int i = 0; group && i < group->childCount(); ++i)
    if (group->child(i)->text(0) == label)
      return group->child(i);
  return nullptr;
}

// Style entries carry the record's stub as a `void*` in the user role of column 0, and the id is
// rebuilt from that pointer.
OdDbObjectId idOf(QTreeWidgetItem* item)
{
  return OdDbObjectId(static_cast<OdDbStub*>(item->data(0, Qt::UserRole).value<void*>()));
}

// A missing entry counts as not editable, just like a locked one.
bool editable(QTreeWidgetItem* item)
{
  return item && (item->flags() & Qt::ItemIsEditable);
}

std::vector<QString> names(const std::vector<CVyString>& list)
{
  std::vector<QString> out;
  for (const CVyString& name : list)
    out.push_back(name.toQString());
  return out;
}

class VyOptionsDimStylesTest : public ::testing::Test
{
protected:
  // The three styles differ on purpose: "Standard$4" is the radius child of Standard, Arch has an
  // arrow size of its own, and "Standard Metric" merely begins with the name of another style
  // without being its child.
  VyOptionsDimStylesTest() : io(&session.CommandLine()), context(&io, session.Document())
  {
    VyRegisterMetaTypes();
    child = addDimStyle(db(), L"Standard$4");
    arch = addDimStyle(db(), L"Arch", 4);
    metric = addDimStyle(db(), L"Standard Metric");
    // Message boxes are answered with OK on the spot, so no test waits for a user. The function
    // captures `this` and must not outlive the fixture.
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      messages.push_back(text);
      return CVyMessageBox::kAnswerOk;
    });
  }
  ~VyOptionsDimStylesTest() override
  {
    // Both hooks are static and would reach into the next test; the message box one would then
    // call into a destroyed fixture.
    CVyMessageBox::SetStandIn(nullptr);
    CVyDlgNOptions::SetModalRunner(nullptr);
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  // The dialog at the Drafting Styles tab; Cancel closes it unless `ok`.
  void run(std::function<void(CVyDlgNOptions*)> body, bool ok = false)
  {
    // Takes the place of the modal loop: `exec` hands over the dialog, the body runs, and a button
    // click ends it. A failed ASSERT in the body leaves just the body, so the dialog is still
    // closed. The lambda holds `body` and `ok` by reference and is valid only during this call;
    // the next run replaces it and the destructor removes the last one.
    CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
      body(d);
      d->dialogButton(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      return d->result();
    });
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(db()), &context, 4, nullptr);
    dialog.exec();
  }
  static QTreeWidgetItem* dimensions(CVyDlgNOptions* d)
  {
    // The search covers every level of the tree. Section 97 with page id 0 is the group node,
    // while the entries below the styles carry section 98. The cast relies on the tree holding
    // nothing but CVyQtOptsTWItem items. Tests call this again after a refresh instead of keeping
    // the old pointer.
    const QList<QTreeWidgetItem*> all =
      d->tree(4)->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : all)
      if (static_cast<CVyQtOptsTWItem*>(item)->sectionId() == 97 && static_cast<CVyQtOptsTWItem*>(item)->pageId() == 0)
        return item;
    return nullptr;
  }

  // Members are initialised in this order whatever the constructor's list says: `io` needs the
  // session's command line, and `context` needs both `io` and the session's document.
  VyTestSession session;
  CVyUserIO io;
  CVyCommandContext context;
  OdDbObjectId child, arch, metric;
  std::vector<QString> messages;
};

TEST_F(VyOptionsDimStylesTest, TheGroupListsTheStylesWithChildrenBelowTheirOwnParent)
{
  run([&](CVyDlgNOptions* d) {
    d->reInitActiveDraftingStyles();
    QTreeWidgetItem* group = dimensions(d);
    ASSERT_TRUE(group);
    EXPECT_EQ(QStringLiteral("Dimension: Standard"), group->text(0));
    // The entries come out sorted by name, unlike the table, where Arch was added after Standard.
    // "Standard$4" is absent at this level because it appears as "Radius" one level down.
    EXPECT_EQ(QStringList({"Arch", "Standard", "Standard Metric"}), labels(group));
    QTreeWidgetItem* standard = entry(group, QStringLiteral("Standard"));
    EXPECT_EQ(QStringList({"Radius"}), labels(standard)) << "the child sits below its own parent";
    EXPECT_EQ(0, entry(group, QStringLiteral("Standard Metric"))->childCount());
    EXPECT_EQ(98, static_cast<CVyQtOptsTWItem*>(standard->child(0))->sectionId());
    EXPECT_EQ(Qt::ItemIsEnabled, standard->child(0)->flags()) << "a child entry gets no flags of its own";
    EXPECT_EQ(arch, idOf(entry(group, QStringLiteral("Arch"))));
    EXPECT_FALSE(editable(standard)) << "the active style";
    EXPECT_TRUE(editable(entry(group, QStringLiteral("Arch"))));
    EXPECT_FALSE(standard->data(0, Qt::DecorationRole).value<QIcon>().isNull());

    // Changing a variable of the working drawing without touching the style is what creates an
    // override: 9 against the 2.5 of Standard. The entry appears on the next refresh, ahead of the
    // children, and setting the variable back to 2.5 removes it again.
    d->GetTempDatabase()->setSysVarDouble(L"DIMASZ", 9);
    d->reInitActiveDraftingStyles();
    standard = entry(dimensions(d), QStringLiteral("Standard"));
    EXPECT_EQ(QStringList({"<style overrides>", "Radius"}), labels(standard)) << "a variable away from the style";
    d->GetTempDatabase()->setSysVarDouble(L"DIMASZ", 2.5);
    d->reInitActiveDraftingStyles();
    EXPECT_EQ(QStringList({"Radius"}), labels(entry(dimensions(d), QStringLiteral("Standard"))));
  });
}

TEST_F(VyOptionsDimStylesTest, AnEntryPreviewsTheStyleItNames)
{
  run([&](CVyDlgNOptions* d) {
    d->reInitActiveDraftingStyles();
    CVyDatabase* working = d->GetTempDatabase();
    QTreeWidgetItem* group = dimensions(d);
    QTreeWidgetItem* standard = entry(group, QStringLiteral("Standard"));
    // The name is worked out from the item's label and position plus the current state of the
    // working drawing. "Radius" below "Standard" thus turns back into the record name
    // "Standard$4".
    auto preview = [&](const QTreeWidgetItem* item) { return CVyQtOptionsTreeWidget::DimensionPreviewName(item, working); };
    EXPECT_EQ(QStringLiteral("Standard"), preview(standard));
    EXPECT_EQ(QStringLiteral("Standard"), preview(group)) << "the group's label names the active style";
    EXPECT_EQ(QStringLiteral("Standard$4"), preview(standard->child(0))) << "a child by its kind and parent";
    // Constructed with Standard as parent, because the parent's label is half of the child style's
    // name. The drawing has no angular child of Standard, so the lookup comes back empty.
    CVyQtOptsTWItem angular(98, static_cast<CVyQtOptsTWItem*>(standard), CVyString(L"Angular"), 264);
    EXPECT_EQ(QString(), preview(&angular)) << "a kind without its child style shows nothing";
    // The item lives on the stack, whereas a tree deletes the children it still holds, so it is
    // taken out by hand.
    standard->removeChild(&angular);
    CVyQtOptsTWItem overrides(98, static_cast<CVyQtOptsTWItem*>(standard), CVyString(L"<style overrides>"), 264);
    EXPECT_EQ(QString(), preview(&overrides)) << "no overrides";
    // The same item gives a different answer now: overrides are looked up at the time of the call,
    // not when the entry is built.
    working->setSysVarDouble(L"DIMASZ", 9);
    EXPECT_EQ(QStringLiteral("<style overrides>"), preview(&overrides));
    standard->removeChild(&overrides);
  });
}

TEST_F(VyOptionsDimStylesTest, TheDefaultStyleThatKeepsItsNameFollowsTheMeasurement)
{
  addDimStyle(db(), L"ISO-25");
  // With Arch current, neither Standard nor ISO-25 is locked for being active, and only the
  // measurement decides between them. The second call loads Arch's variables, so that they match
  // the style.
  db()->setDIMSTYLE(arch);
  db()->setDimstyleData(arch);
  // Imperial (0) locks Standard and leaves ISO-25 free; metric (1) does the reverse. Arch stays
  // locked in both rows, being the active style.
  const struct
  {
    int measurement;
    bool standardRenameable, isoRenameable;
  } cases[] = {{0, false, true}, {1, true, false}};
  for (const auto& c : cases)
  {
    db()->setMEASUREMENT(OdInt16(c.measurement));
    run([&](CVyDlgNOptions* d) {
      d->reInitActiveDraftingStyles();
      EXPECT_EQ(c.standardRenameable, editable(entry(dimensions(d), QStringLiteral("Standard")))) << c.measurement;
      EXPECT_EQ(c.isoRenameable, editable(entry(dimensions(d), QStringLiteral("ISO-25")))) << c.measurement;
      EXPECT_FALSE(editable(entry(dimensions(d), QStringLiteral("Arch")))) << "the active style";
    });
  }
}

TEST_F(VyOptionsDimStylesTest, ADoubleClickMakesAStyleCurrentWithItsVariablesUntilCancel)
{
  run([&](CVyDlgNOptions* d) {
    d->reInitActiveDraftingStyles();
    QTreeWidgetItem* group = dimensions(d);
    QTreeWidgetItem* radius = entry(group, QStringLiteral("Standard"))->child(0);
    // Child entries normally have no edit flag, so one is added here; otherwise the check that the
    // double click takes it away would pass without anything having happened.
    radius->setFlags(radius->flags() | Qt::ItemIsEditable);
    d->onActiveStylesDoubleClicked(radius, 0);
    EXPECT_FALSE(editable(radius));
    EXPECT_EQ(db()->getDimStyleStandardId(), d->GetTempDatabase()->getDIMSTYLE()) << "a child is not made current";

    d->onActiveStylesDoubleClicked(entry(group, QStringLiteral("Arch")), 0);
    // Ids taken from the session drawing can be compared directly with those of the working
    // drawing.
    EXPECT_EQ(arch, d->GetTempDatabase()->getDIMSTYLE());
    EXPECT_DOUBLE_EQ(4, d->GetTempDatabase()->getSysVarDouble(L"DIMASZ")) << "the style's variables come along";
    EXPECT_EQ(QStringLiteral("Dimension: Arch"), group->text(0));
    EXPECT_FALSE(editable(entry(group, QStringLiteral("Arch"))));
    EXPECT_TRUE(editable(entry(group, QStringLiteral("Standard")))) << "the metric drawing's default is another";
    EXPECT_TRUE(d->dialogButton(QDialogButtonBox::Apply)->isEnabled());
    // A refresh compares the variables with the new current style. Had DIMASZ stayed at 2.5 while
    // Arch says 4, an override entry would show up below Arch.
    d->reInitActiveDraftingStyles();
    EXPECT_TRUE(labels(entry(dimensions(d), QStringLiteral("Arch"))).isEmpty()) << "no overrides";
  });
  // The dialog was closed with Cancel, so neither the current style nor its arrow size may have
  // reached the session drawing.
  EXPECT_EQ(db()->getDimStyleStandardId(), db()->getDIMSTYLE());
  EXPECT_DOUBLE_EQ(2.5, db()->getSysVarDouble(L"DIMASZ"));
}

TEST_F(VyOptionsDimStylesTest, TheInUseListPutsAStyleCurrentOnlyByBeingSoAtTheEnd)
{
  std::vector<CVyString> all, used;
  CVyQtWidgetOptionsBase::GetDimensionStyles(db(), db(), all, &used);
  // Names arrive in table order and include child styles. Both vectors are refilled by each call
  // rather than appended to, which is why the later calls can reuse them.
  EXPECT_EQ(std::vector<QString>({"Standard", "Standard$4", "Arch", "Standard Metric"}), names(all));
  EXPECT_EQ(std::vector<QString>({"Standard"}), names(used));
  addDimension(db(), arch);
  addDimension(db(), metric);
  CVyQtWidgetOptionsBase::GetDimensionStyles(db(), db(), all, &used);
  EXPECT_EQ(std::vector<QString>({"Arch", "Standard Metric", "Standard"}), names(used)) << "current at the end";
  // Arch is now used and current, so it stays first and is not repeated at the end. Standard was
  // listed only for being current and drops out.
  db()->setDIMSTYLE(arch);
  CVyQtWidgetOptionsBase::GetDimensionStyles(db(), db(), all, &used);
  EXPECT_EQ(std::vector<QString>({"Arch", "Standard Metric"}), names(used)) << "used and current keeps its place";

  // Here the working drawing is a fresh one while the styles in use are gathered from the session
  // drawing. Arch and Standard Metric have no namesake in it and fall away, leaving its own
  // Standard as the single style, and as used because it is current.
  OdSmartPtr<CVyDatabase> other(new CVyDatabase(true));
  std::vector<OdDbObjectId> ids, usedIds;
  CVyQtWidgetOptionsBase::getDimStyles(other.get(), db(), ids, &usedIds);
  ASSERT_EQ(1u, ids.size());
  EXPECT_EQ(std::vector<OdDbObjectId>({other->getDimStyleStandardId()}), usedIds)
    << "the names the working drawing lacks are dropped; its current style comes last";
}

TEST_F(VyOptionsDimStylesTest, CopyDimStyleBringsTheReferencesIntoAPreviewDrawing)
{
  const OdDbObjectId tick = addBlock(db(), L"Tick");
  const OdDbObjectId gone = addBlock(db(), L"Gone");
  OdDbTextStyleTableRecordPtr notesStyle = OdDbTextStyleTableRecord::createObject();
  notesStyle->setFileName(L"txt");
  const OdDbObjectId notes =
    addRecord<OdDbTextStyleTable, OdDbTextStyleTableRecord>(db()->getTextStyleTableId(), L"Notes", notesStyle);
  {
    // The source gets one reference of each sort: a live block, a block that is erased next, and a
    // text style the preview does not have. The block scope closes the style again before the copy
    // opens it for read.
    OdDbDimStyleTableRecordPtr source = openStyle(arch, OdDb::kForWrite);
    source->setDimblk(tick);
    source->setDimldrblk(gone);
    source->setDimtxsty(notes);
    source->setDimtad(3);
  }
  // Erased only after the style refers to it, so the source keeps an id that no longer leads to a
  // block.
  OdDbObjectPtr(gone.openObject(OdDb::kForWrite))->erase();
  OdSmartPtr<CVyDatabase> preview(new CVyDatabase(true));
  const OdDbObjectId old = addBlock(preview.get(), L"Old");
  const OdDbObjectId target = addDimStyle(preview.get(), L"Arch");
  {
    OdDbDimStyleTableRecordPtr style = openStyle(target, OdDb::kForWrite);
    // Gives the target an arrow that the source leaves at its default; the copy has to clear it
    // instead of keeping it.
    style->setDimblk1(old);
    CVyQtWidgetOptionsBase::CopyDimStyle(preview.get(), style, openStyle(arch));
  }
  OdDbDimStyleTableRecordPtr copy = openStyle(target);
  EXPECT_DOUBLE_EQ(4, copy->dimasz());
  EXPECT_EQ(3, copy->dimtad());
  ASSERT_FALSE(copy->dimblk().isNull());
  EXPECT_EQ(preview.get(), copy->dimblk().database()) << "the arrow block is cloned into the preview";
  EXPECT_EQ(OdString(L"Tick"), OdDbSymbolTableRecord::nameOf(copy->dimblk()));
  EXPECT_TRUE(copy->dimblk1().isNull()) << "the source's default arrow, not the target's own";
  EXPECT_TRUE(copy->dimldrblk().isNull()) << "a reference that finds nothing is no id of another drawing";
  EXPECT_EQ(preview.get(), copy->dimtxsty().database());
  EXPECT_EQ(OdString(L"Notes"), OdDbSymbolTableRecord::nameOf(copy->dimtxsty()));
}

TEST_F(VyOptionsDimStylesTest, TheBreakSizeComesFromTheSourceOrItsDrawingsMeasurement)
{
  // Walks the extended data chain to the first real value (group code 1040). The result of -1
  // means there is none, which keeps a stored size of 0 distinguishable from missing data.
  auto breakSize = [](const OdDbDimStyleTableRecord* style) {
    for (OdResBufPtr rb = style->xData(L"ACAD_DSTYLE_DIMBREAK"); rb; rb = rb->next())
      if (rb->restype() == 1040)
        return rb->getDouble();
    return -1.0;
  };
  // Belongs to no drawing, so there is no measurement to derive a size from.
  OdDbDimStyleTableRecordPtr loose = OdDbDimStyleTableRecord::createObject();
  {
    OdDbDimStyleTableRecordPtr style = openStyle(metric, OdDb::kForWrite);
    // The application name has to be registered in the drawing before extended data can be
    // attached under it. The chain starts with that name (1001), followed by an integer (1070) and
    // the real that holds the size (1040).
    db()->registerApp(L"ACAD_DSTYLE_DIMBREAK");
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD_DSTYLE_DIMBREAK"));
    OdResBufPtr code = OdResBuf::newRb(1070, OdInt32(391));
    OdResBufPtr size = OdResBuf::newRb(1040, 2.5);
    head->setNext(code.get());
    code->setNext(size.get());
    style->setXData(head.get());
  }
  // A size stored on the source wins: `metric` gives 2.5 even under measurement 0. Otherwise the
  // measurement of the source's drawing decides, 0 giving 0.125 and 1 giving 3.75. The loose style
  // gives 0 although the session drawing is metric at that moment.
  const struct
  {
    int measurement;
    OdDbObjectId source;
    OdDbDimStyleTableRecord* loose;
    double size;
  } cases[] = {{0, arch, nullptr, 0.125}, {1, arch, nullptr, 3.75}, {1, OdDbObjectId(), loose.get(), 0.0},
               {0, metric, nullptr, 2.5}};
  for (const auto& c : cases)
  {
    db()->setMEASUREMENT(OdInt16(c.measurement));
    OdSmartPtr<CVyDatabase> preview(new CVyDatabase(true));
    const OdDbObjectId target = addDimStyle(preview.get(), L"Target");
    {
      OdDbDimStyleTableRecordPtr source = c.loose ? OdDbDimStyleTableRecordPtr(c.loose) : openStyle(c.source);
      CVyQtWidgetOptionsBase::CopyDimStyle(preview.get(), openStyle(target, OdDb::kForWrite), source);
    }
    EXPECT_DOUBLE_EQ(c.size, breakSize(openStyle(target).get())) << c.measurement << " " << c.size;
    // Extended data needs its application registered in the receiving drawing as well, so the copy
    // has to bring the registration along.
    OdDbSymbolTablePtr apps = preview->getRegAppTableId().safeOpenObject();
    EXPECT_TRUE(apps->has(L"ACAD_DSTYLE_DIMBREAK"));
  }
}

TEST_F(VyOptionsDimStylesTest, GetRelativeIdFindsOrClonesAndPairsOnlyWhenAsked)
{
  const OdDbObjectId tick = addBlock(db(), L"Tick");
  run([&](CVyDlgNOptions* d) {
    OdDbSymbolTablePtr own = db()->getBlockTableId().safeOpenObject();
    EXPECT_EQ(tick, d->GetRelativeId(own, tick, true)) << "a record of the table's own drawing is itself";
    OdSmartPtr<CVyDatabase> preview(new CVyDatabase(true));
    // Puts an erased "Tick" into the preview, so a lookup that counted erased records would return
    // this one instead of cloning the live block.
    const OdDbObjectId erased = addBlock(preview.get(), L"Tick");
    OdDbObjectPtr(erased.openObject(OdDb::kForWrite))->erase();
    OdDbSymbolTablePtr blocks = preview->getBlockTableId().safeOpenObject();
    const OdDbObjectId clone = d->GetRelativeId(blocks, tick, false);
    ASSERT_FALSE(clone.isNull());
    EXPECT_NE(erased, clone) << "an erased record of the name does not count";
    EXPECT_EQ(preview.get(), clone.database());
    // Starts null and is untouched by the first lookup, so the value found after the second one
    // can only come from the call with the flag set.
    OdDbObjectId paired;
    d->GetTempStyleId(clone, paired);
    EXPECT_TRUE(paired.isNull()) << "no pair without the flag";
    // The second request must return the first clone, not make another; this time the flag also
    // records the pair of clone and original.
    EXPECT_EQ(clone, d->GetRelativeId(blocks, tick, true)) << "found by name now";
    d->GetTempStyleId(clone, paired);
    EXPECT_EQ(tick, paired) << "the copy of another drawing keys the pair";
    EXPECT_TRUE(d->GetRelativeId(blocks, OdDbObjectId(), true).isNull());
  });
}

TEST_F(VyOptionsDimStylesTest, CopyTableReplacesSameNamedRecordsAndFillsTheMapping)
{
  for (const wchar_t* name : {L"Walls", L"Doors"})
    addRecord<OdDbLayerTable, OdDbLayerTableRecord>(db()->getLayerTableId(), name);
  OdSmartPtr<CVyDatabase> target(new CVyDatabase(true));
  // Red in the target against the default colour 7 in the source, so the colour shows which of the
  // two records survived.
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  OdCmColor red;
  red.setColorIndex(1);
  walls->setColor(red);
  addRecord<OdDbLayerTable, OdDbLayerTableRecord>(target->getLayerTableId(), L"Walls", walls);
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock);
  CVyDlgNOptions::CopyTable(db(), db()->getLayerTableId(), target->getLayerTableId(), mapping);
  OdDbLayerTablePtr layers = target->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr copied = layers->getAt(L"Walls", OdDb::kForRead);
  ASSERT_TRUE(copied);
  EXPECT_EQ(7, copied->color().colorIndex()) << "the source's record replaces the target's";
  EXPECT_TRUE(layers->has(L"Doors"));
  OdDbLayerTablePtr source = db()->getLayerTableId().safeOpenObject();
  // Covers records the target already had, such as layer "0", as well as the new ones: each source
  // id needs a partner in the mapping.
  for (OdDbSymbolTableIteratorPtr it = source->newIterator(); !it->done(); it->step())
    EXPECT_FALSE(mapping->lookup(it->getRecordId()).isNull()) << OdDbSymbolTableRecord::nameOf(it->getRecordId());

  // A fresh mapping, since the first one already holds the layer pairs and its size would say
  // nothing about this table.
  OdDbIdMappingPtr empty = OdDbIdMapping::createObject(OdDb::kDcWblock);
  CVyDlgNOptions::CopyTable(db(), db()->getUCSTableId(), target->getUCSTableId(), empty);
  EXPECT_EQ(target.get(), empty->destDb()) << "an empty table copies nothing but sets the destination";
  EXPECT_EQ(0u, empty->size());
}
} // namespace
