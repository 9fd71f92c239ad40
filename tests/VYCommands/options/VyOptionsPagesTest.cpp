// The page base, the options tree and its factory, and the in-place rename of a layer entry.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "VyOptionsTestPage.h"
#include "VyQtOptsTWIDelegate.h"
#include "VyQtOptsTWItem.h"
#include "VyTestSession.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
TEST(VyOptionsPageBase, SuggestNewName)
{
  // Plain names lose their trailing digits and get the next number: with Standard, Standard1 and
  // Standard2 in use the result is Standard3, while "Style007" against an empty list gives Style1.
  // Numbered names are matched without regard to case, so "standard1" leads to Standard2. Copies
  // first lose an existing prefix: "Copy(3) of Walls" becomes "Copy of Walls" when nothing is
  // taken.
  const struct
  {
    QStringList names;
    // Matters when `name` is empty: the entry at this position then supplies the base. If that is
    // empty too, "Standard" is used.
    int index;
    const char* name;
    bool copy;
    const char* expected;
  } cases[] = {
    {{"Standard", "Standard1", "Standard2"}, 0, "", false, "Standard3"},
    {{"standard1"}, 0, "Standard", false, "Standard2"},
    {{}, 0, "Style007", false, "Style1"},
    {{""}, 0, "", false, "Standard1"},
    {{"Standard", "Copy of Standard"}, 0, "Standard", true, "Copy(2) of Standard"},
    {{}, 0, "Copy(3) of Walls", true, "Copy of Walls"},
    // Not counted (the prefixes are case-sensitive), but its name is taken all the same.
    {{"copy of walls"}, 0, "Walls", true, "Copy(2) of Walls"},
    // The only copy in use is the second one: the proposal must not be it.
    {{"Walls", "Copy(2) of Walls"}, 0, "Walls", true, "Copy(3) of Walls"},
  };
  for (const auto& c : cases)
  {
    const bool copy = c.copy;
    EXPECT_EQ(QString(c.expected), CVyQtWidgetOptionsBase::suggestNewName(c.names, c.index, c.name, copy))
      << c.name << " " << c.names.join(",").toStdString();
  }
}

TEST(VyOptionsPageBase, SetDependency)
{
  VyOptionsTestPage page(nullptr, nullptr, nullptr), a(nullptr, nullptr, nullptr), b(nullptr, nullptr, nullptr),
    c(nullptr, nullptr, nullptr), d(nullptr, nullptr, nullptr);
  // An index of -1 asks for the first free slot, and a page that already has one is not entered
  // again. The repeated call would otherwise push `b` to slot 2 and leave no room for `c`.
  page.setDependency(&a, -1);
  page.setDependency(&a, -1);
  page.setDependency(&b, -1);
  page.setDependency(&c, -1);
  page.setDependency(&d, -1);
  EXPECT_EQ(&a, page.dependency(0));
  EXPECT_EQ(&b, page.dependency(1));
  EXPECT_EQ(&c, page.dependency(2)) << "stored once each; the fourth is dropped";
  VyOptionsTestPage fixed(nullptr, nullptr, nullptr);
  // An explicit index is taken literally: the lower slots stay empty instead of being filled
  // first.
  fixed.setDependency(&a, 2);
  EXPECT_EQ(nullptr, fixed.dependency(0));
  EXPECT_EQ(nullptr, fixed.dependency(1));
  EXPECT_EQ(&a, fixed.dependency(2));
}

TEST(VyOptionsTree, AddFactoryAndRegistry)
{
  VyTestSession session;
  // Declared ahead of the tree and therefore destroyed after it. The tree has a block of its own
  // so that the static page pointers can be checked once it is gone.
  VyOptionsTestPages pages;
  {
    CVyQtOptionsTreeWidget tree;
    // Page id 0 makes a pure title: no child item, no page, just an enabled entry.
    CVyQtOptsTWItem* title = tree.add(36, CVyString(L"General"), 0);
    EXPECT_EQ(0, title->childCount());
    EXPECT_EQ(QVariant(0), title->data(0, Qt::UserRole));
    EXPECT_EQ(Qt::ItemIsEnabled, title->flags());
    CVyQtOptsTWItem* withPage = tree.add(36, CVyString(L"Page"), 280, title, {"KEY"});
    // The page sits in a child item of its own, without flags so that it cannot be selected, while
    // the entry above it keeps the search keywords in its user role.
    ASSERT_EQ(1, withPage->childCount());
    EXPECT_EQ(Qt::NoItemFlags, withPage->child(0)->flags());
    EXPECT_EQ(QStringList{"KEY"}, withPage->data(0, Qt::UserRole).toStringList());
    CVyQtWidgetOptionsBase* page = tree.getWidgetItem(280);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(280, page->pageId());
    EXPECT_EQ(withPage, page->treeItem());
    EXPECT_EQ(page, CVyQtOptionsTreeWidget::_depOptionsGeneralDisplayDE);
    // Ids without a page yield null, and the attempts must not leave anything in the tree's list
    // of pages.
    for (int id : {264, 413, 0})
      EXPECT_EQ(nullptr, tree.createWidget(id, &tree, QStyleOptionViewItem(), tree.getDatabase(), nullptr)) << id;
    EXPECT_EQ(1u, tree.pages().size());
    // Two partners of the same tree link each other.
    tree.add(36, CVyString(L"Snap"), 307, title);
    // When 307 was added its partner did not exist yet, so the link in both directions can only be
    // made now, by the later of the two.
    tree.add(36, CVyString(L"Grid"), 312, title);
    EXPECT_EQ(tree.getWidgetItem(307), tree.getWidgetItem(312)->dependency(0));
    EXPECT_EQ(tree.getWidgetItem(312), tree.getWidgetItem(307)->dependency(0));
    // The tolerance page keeps its partners in fixed slots, whichever comes first.
    tree.add(36, CVyString(L"Tolerance"), 389, title);
    // Added before 380 on purpose: filling the first free slot would put 387 into slot 0, but it
    // belongs in slot 2 and slot 0 waits for 380.
    tree.add(36, CVyString(L"Text position"), 387, title);
    tree.add(36, CVyString(L"Linear"), 380, title);
    CVyQtWidgetOptionsBase* tolerance = tree.getWidgetItem(389);
    EXPECT_EQ(tree.getWidgetItem(380), tolerance->dependency(0));
    EXPECT_EQ(tree.getWidgetItem(387), tolerance->dependency(2));
    EXPECT_EQ(tolerance, tree.getWidgetItem(380)->dependency(0));
  }
  // These pointers are static and would point at deleted pages if the tree did not reset them.
  EXPECT_EQ(nullptr, CVyQtOptionsTreeWidget::_depOptionsGeneralDisplayDE) << "cleared with the tree";
  EXPECT_EQ(nullptr, CVyQtOptionsTreeWidget::_depOptionsDimTolerance);
}

TEST(VyOptionsTree, ApplySettingsStopsAtTheRefusingPage)
{
  VyTestSession session;
  VyOptionsTestPages pages;
  CVyQtOptionsTreeWidget tree;
  for (int id : {268, 269, 270})
    tree.add(36, CVyString(L"P"), id);
  // Checked with ASSERT because the lines below index into the list, which follows the order of
  // creation.
  ASSERT_EQ(3u, pages.made.size());
  EXPECT_TRUE(tree.applySettings()) << "nothing modified, nothing saved";
  EXPECT_EQ(0, pages.made[0]->saves);
  for (VyOptionsTestPage* page : pages.made)
    page->change(nullptr);
  // The middle page refuses: the first has already saved and stays saved, the second is asked
  // once, and the third is never reached although it is modified too.
  pages.made[1]->refuse = true;
  EXPECT_FALSE(tree.applySettings());
  EXPECT_EQ(1, pages.made[0]->saves);
  EXPECT_EQ(1, pages.made[1]->saves);
  EXPECT_EQ(0, pages.made[2]->saves);
}

// A layer renamed in place to the name of a layer that the list does not show.
TEST(VyOptionsTree, LayerRenameChecksEveryLayerOfTheDrawing)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  OdDbObjectId shown, hidden;
  {
    // The block closes the layer table and both records before the delegate has to open them for
    // the rename.
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"Walls", L"Secret"})
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(name);
      (name[0] == L'W' ? shown : hidden) = layers->add(layer);
    }
  }
  // Without a window the warnings are told on the command line.
  auto warnings = [&](const char* text) { return session.CommandLine().Transcript().count(text); };
  CVyQtOptionsTreeWidget tree;
  tree.setEnvironment(OdSmartPtr<CVyDatabase>(db), nullptr, nullptr);
  CVyQtOptsTWItem* parent = tree.add(99, CVyString(L"Layer: 0"), 0);
  // Walls alone gets an entry. "Secret" exists just in the drawing, so a duplicate check that
  // compared tree entries would miss it.
  CVyQtOptsTWItem* entry = tree.add(99, CVyString(L"Walls"), 264, parent);
  entry->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(shown.stub())));
  auto* delegate = static_cast<CVyQtOptsTWIDelegate*>(tree.itemDelegateForColumn(0));
  // Does what the view does when in-place editing ends: the delegate receives the editor and
  // writes its text to the model, and with it to the layer record.
  auto rename = [&](const QString& text) {
    QLineEdit edit;
    edit.setText(text);
    delegate->setModelData(&edit, tree.model(), tree.getIndex(entry));
  };
  // Lower case on purpose, since layer names differing only in case are the same name. The refusal
  // comes as a warning rather than an exception, and both the label and the record keep "Walls".
  EXPECT_NO_THROW(rename("secret"));
  EXPECT_EQ(1, warnings("Duplicate name found."));
  EXPECT_EQ(QString("Walls"), entry->text(0));
  EXPECT_EQ(OdString(L"Walls"), OdDbLayerTableRecordPtr(OdDbLayerTableRecord::cast(shown.openObject().get()))->getName());
  rename("Outer");
  EXPECT_EQ(QString("Outer"), entry->text(0));
  EXPECT_EQ(OdString(L"Outer"), OdDbLayerTableRecordPtr(OdDbLayerTableRecord::cast(shown.openObject().get()))->getName());
  // An empty name is refused with a different warning, and the entry keeps the last accepted name,
  // "Outer", not the original one.
  rename("");
  EXPECT_EQ(1, warnings("The Layer name is invalid."));
  EXPECT_EQ(QString("Outer"), entry->text(0));
}
} // namespace
