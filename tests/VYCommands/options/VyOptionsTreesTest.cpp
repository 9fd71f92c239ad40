// The System Options, User Preferences and Drawing Settings trees with every host condition on
// and off, navigation into them by typed command, the keyword search of the Find box, and the
// commands that now open the dialog (POINT's Settings, POINTFORMAT).
#include "CVyApplicationServices.h"
#include "CVyCommand.h"
#include "CVyCommandContext.h"
#include "CVyConstraintUtils.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocument.h"
#include "CVyHostServices.h"
#include "CVyResources.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdEdCommandStack.h"
#include "VyOptionsTestPage.h"
#include "VyQtOptsTWItem.h"
#include "VyTestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// Fetched afresh on every call, so no pointer to the services is kept between tests.
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// This type and the three after it add nothing to their bases. The conditions depend on whether a
// service is present, so an object of the right type is enough.
struct Cip : CVyCIP
{
};
struct Standards : CVyStandardManager
{
};
struct Constraints : CVyConstraintUtils
{
};
struct Blocks : CVyCustBlockUtils
{
};

// The host's optional services and switches, all on or all off, for one test.
class HostConditions
{
public:
  // Sets every condition to the same side at once. The objects handed out are members of this
  // class, so the services are valid only as long as it lives.
  explicit HostConditions(bool on)
  {
    // The flags are read before anything changes them, because the destructor puts this value
    // back.
    m_flags = app()->GetFlags2();
    SetVyCIP(on ? &m_cip : nullptr);
    SetVyStandardManager(on ? &m_standards : nullptr);
    SetConstraintUtils(on ? &m_constraints : nullptr);
    CVyCustBlockUtils::Set(on ? &m_blocks : nullptr);
    GetVyResources()->SetOffersLightAndDarkStyles(on);
    app()->SetInt(L"UIMODE", on ? 0 : 1);
    // The two bits move in opposite directions and the others stay. Starting from 0, on gives
    // 0x800000 and off gives 0x200000.
    app()->SetFlags2(on ? (m_flags | 0x800000) & ~0x200000u : (m_flags & ~0x800000u) | 0x200000);
  }
  // Runs before the members are destroyed, so the application never holds a pointer to a service
  // that is gone. The flags return to the saved value, the rest to fixed values: no services, no
  // style choice, and UIMODE 0.
  ~HostConditions()
  {
    SetVyCIP(nullptr);
    SetVyStandardManager(nullptr);
    SetConstraintUtils(nullptr);
    CVyCustBlockUtils::Set(nullptr);
    GetVyResources()->SetOffersLightAndDarkStyles(false);
    app()->SetInt(L"UIMODE", 0);
    app()->SetFlags2(m_flags);
  }

private:
  unsigned int m_flags;
  Cip m_cip;
  Standards m_standards;
  Constraints m_constraints;
  Blocks m_blocks;
};

// The labelled entries of a tree (the rows that hold pages have none).
std::vector<CVyQtOptsTWItem*> entries(QTreeWidget* tree)
{
  std::vector<CVyQtOptsTWItem*> items;
  // The iterator visits every level from top to bottom, parents before their children, so the
  // result includes the titles.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (!(*it)->text(0).isEmpty())
      items.push_back(static_cast<CVyQtOptsTWItem*>(*it));
  return items;
}

// Returns the first entry with exactly this label in tree order, or nullptr. When a label occurs
// twice, the upper one is found.
CVyQtOptsTWItem* find(QTreeWidget* tree, const QString& label)
{
  for (CVyQtOptsTWItem* item : entries(tree))
    if (item->text(0) == label)
      return item;
  return nullptr;
}

// Covers the direct children, not deeper levels, and keeps their order, so comparing the result
// checks the order as well.
QStringList childLabels(QTreeWidgetItem* item)
{
  QStringList labels;
  for (int i = 0; i < item->childCount(); ++i)
    if (!item->child(i)->text(0).isEmpty())
      labels << item->child(i)->text(0);
  return labels;
}

class VyOptionsTreesTest : public ::testing::Test
{
protected:
  // The last tab shown is static and outlives a dialog. Resetting it keeps one test from deciding
  // where the next one opens.
  VyOptionsTreesTest() : io(&session.CommandLine()), context(&io, session.Document()) { CVyDlgNOptions::ms_lastTab = 0; }
  // Opens the dialog at the given start id and lets the runner act in place of the event loop. No
  // button is clicked here, so exec() ends when the runner returns.
  int run(int startId, CVyDlgNOptions::ModalRunner runner)
  {
    CVyDlgNOptions::SetModalRunner(std::move(runner));
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(session.Document()->GetDatabase()), &context, startId, nullptr);
    return dialog.exec();
  }
  VyTestSession session;
  CVyUserIO io;
  CVyCommandContext context;
};

TEST_F(VyOptionsTreesTest, EachTreeWithItsConditionsOnAndOff)
{
  struct Case
  {
    int tab;
    bool on;
    size_t entries;
    size_t titles;
  };
  // The columns are tab, conditions, labelled entries and top-level titles. On tab 2 the
  // conditions account for 40 - 35 = 5 entries, among them 6 - 4 = 2 titles. On tab 1 there are
  // four entries more and the titles stay at 8.
  const Case cases[] = {{1, true, 33, 8}, {1, false, 29, 8}, {2, true, 40, 6},
                        {2, false, 35, 4}, {3, true, 21, 10}, {3, false, 17, 9}};
  for (const Case& c : cases)
  {
    // Set before the dialog is built, and put back at the end of each pass, so the next case
    // starts from the same state.
    HostConditions conditions(c.on);
    run(c.tab, [&](CVyDlgNOptions* d) {
      QTreeWidget* tree = d->tree(c.tab);
      EXPECT_EQ(c.entries, entries(tree).size()) << c.tab << " " << c.on;
      EXPECT_EQ(int(c.titles), tree->topLevelItemCount()) << c.tab << " " << c.on;
      // Labelled rows serve for opening and closing, so none of them may be selectable.
      for (CVyQtOptsTWItem* item : entries(tree))
        EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable) << item->text(0).toStdString();
      for (int i = 0; i < tree->topLevelItemCount(); ++i)
      {
        QTreeWidgetItem* title = tree->topLevelItem(i);
        // 75 is the bold weight on the scale of Qt 5.
        EXPECT_EQ(75, title->data(0, Qt::FontRole).value<QFont>().weight());
        // The light style colours the titles; the dark one leaves the style's colours.
        EXPECT_EQ(c.on, title->data(0, Qt::BackgroundRole).isValid());
        if (c.on)
          EXPECT_EQ(QColor(223, 229, 255), title->data(0, Qt::BackgroundRole).value<QBrush>().color());
      }
      return 0;
    });
  }
}

// Samples the groups with the conditions off, where a wrong order or id would easily go unnoticed
// in the counts of the test above.
TEST_F(VyOptionsTreesTest, TellingGroupsAndIds)
{
  HostConditions conditions(false);
  run(2, [](CVyDlgNOptions* d) {
    QTreeWidget* preferences = d->tree(2);
    EXPECT_EQ(QStringList({"Pointer Control", "Display", "Entity Selection", "Dimension Palette", "Heads-up Display",
                           "Quick Input"}),
              childLabels(find(preferences, "Drafting Options")));
    EXPECT_EQ(QStringList({"ETrack", "Polar Guides", "Grid Settings", "Pointer Cues", "Gravity Box"}),
              childLabels(find(preferences, "Display")));
    std::vector<int> selection;
    QTreeWidgetItem* group = find(preferences, "Entity Selection");
    // The rows counted here hold pages and have no label, so they are compared by page id. The
    // order is part of the check: 318 comes after 320.
    for (int i = 0; i < group->childCount(); ++i)
      selection.push_back(static_cast<CVyQtOptsTWItem*>(group->child(i))->pageId());
    EXPECT_EQ((std::vector<int>{315, 316, 317, 319, 320, 318}), selection);
    EXPECT_EQ(QStringList({"EntitySnaps", "EntitySnaps Options", "Snap Settings"}),
              childLabels(find(preferences, "Pointer Control")));
    EXPECT_EQ(133, find(preferences, "Preview filter")->sectionId());
    EXPECT_EQ(134, find(preferences, "EntitySnaps Options")->sectionId());
    CVyQtOptsTWItem* arrows = find(d->tree(3), "Arrow Key Movement");
    // The runner returns an int, and the ASSERT macros need a void function. The failure is
    // therefore added by hand, and the return avoids using a null entry.
    if (!arrows)
    {
      ADD_FAILURE() << "no Arrow Key Movement entry";
      return 0;
    }
    // No parent means that the entry is a title at the top level.
    EXPECT_EQ(nullptr, arrows->parent());
    EXPECT_EQ(47, arrows->sectionId());
    // The keyword is stored in the item's data and not in its label. The Find box offers the same
    // word in a later test.
    EXPECT_EQ(QVariant(QStringList{"XREFNOTIFY"}), find(d->tree(1), "Reference notification")->data(0, Qt::UserRole));
    return 0;
  });
}

// Every case types a command and an index, then checks the tab and that the entry can be seen in
// it.
TEST_F(VyOptionsTreesTest, TypedCommandsReachTheirEntries)
{
  struct Case
  {
    const char* command;
    const char* index;
    int tab;
    const char* label;
  };
  const Case cases[] = {
    {"+DRAFTINGOPTIONS", "3", 2, "EntitySnaps"},     {"+DRAFTINGOPTIONS", "5", 2, "Quick Input"},
    {"+DRAWINGSETTINGS", "4", 3, "Coordinate System"}, {"+DRAWINGSETTINGS", "9", 3, "Arrow Key Movement"},
    {"+OPTIONS", "412", 2, "EntitySnaps Options"},   {"+OPTIONS", "283", 3, "Thumbnail"},
    {"+OPTIONS", "313", 2, "Pointer Cues"},          {"+OPTIONS", "317", 2, "Preview filter"},
  };
  for (const Case& c : cases)
  {
    // Both are set anew for each case. A command that opens no dialog leaves -1 and false, and so
    // fails instead of passing on the values of the case before.
    int tab = -1;
    bool reached = false;
    CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
      tab = d->currentTab();
      // The entry is sought in the tab that is shown, so landing on the wrong tab fails both
      // checks.
      CVyQtOptsTWItem* item = find(d->tree(tab), c.label);
      // The entry is in view: every entry above it is open.
      reached = item != nullptr;
      // The walk starts at the parent, as the entry itself need not be open. A title has no parent
      // and counts as reached once it is found.
      for (QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent())
        reached = reached && up->isExpanded();
      return 0;
    });
    // The runner is called during this call, so tab and reached are filled when it returns.
    session.Run({c.command, c.index});
    EXPECT_EQ(c.tab, tab) << c.command << " " << c.index;
    EXPECT_TRUE(reached) << c.command << " " << c.index;
  }
  // The runner refers to variables of the loop above, so it is taken away once the loop is done.
  CVyDlgNOptions::SetModalRunner(nullptr);
}

// A page with a check box whose text carries a mnemonic.
class CheckBoxPage : public VyOptionsTestPage
{
public:
  CheckBoxPage(QWidget* parent, CVyDatabase* db, CVyCommandContext* context) : VyOptionsTestPage(parent, db, context)
  {
    auto* layout = new QVBoxLayout(this);
    // The & makes Q the mnemonic. The Find box has to show and match the text without it.
    box = new QCheckBox(QStringLiteral("Show &Quadrant marks"), this);
    layout->addWidget(box);
  }
  QCheckBox* box;
};

// Adds a known check box to the dialog, so that the search can find a control on a page as well as
// entries and keywords.
class VyOptionsFindTest : public VyOptionsTreesTest
{
protected:
  VyOptionsFindTest()
  {
    CVyQtOptionsTreeWidget::SetPageMaker([this](int id, QWidget* parent, CVyDatabase* db, CVyCommandContext* c) {
      // The page is supplied for id 305 and nullptr for other ids. Both returns carry the same
      // cast because a lambda without a stated return type needs one type.
      if (id != 305)
        return static_cast<CVyQtWidgetOptionsBase*>(nullptr);
      // The page is created with the parent widget that was passed in, which owns it. The pointer
      // kept here is good while that parent lives.
      page = new CheckBoxPage(parent, db, c);
      return static_cast<CVyQtWidgetOptionsBase*>(page);
    });
  }
  // The page maker captures this fixture, so it must be gone before the fixture is.
  ~VyOptionsFindTest() override
  {
    CVyQtOptionsTreeWidget::SetPageMaker(nullptr);
    CVyDlgNOptions::SetModalRunner(nullptr);
  }
  static QLineEdit* findBox(CVyDlgNOptions* d) { return d->findChild<QLineEdit*>("leSearch"); }
  static QListView* list(CVyDlgNOptions* d) { return d->findChild<QListView*>(); }
  // Reads the rows from the view's own model, so the result is what the list shows after
  // filtering.
  static QStringList shown(CVyDlgNOptions* d)
  {
    QStringList rows;
    QAbstractItemModel* model = list(d)->model();
    for (int r = 0; r < model->rowCount(); ++r)
      rows << model->index(r, 0).data().toString();
    return rows;
  }
  // Sends the key straight to the widget and returns once it is handled, so the effect can be
  // checked on the next line without an event loop.
  static void key(QWidget* target, int k)
  {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  CheckBoxPage* page = nullptr;
};

// Types ever different words into the box and checks matches, list height and finally navigation
// with the keyboard. Setting the text is enough to filter again.
TEST_F(VyOptionsFindTest, TypedWordsFilterAndTheListHoldsFiveRows)
{
  HostConditions conditions(false);
  run(1, [&](CVyDlgNOptions* d) {
    // Children of a hidden window are never visible, so without this the check on the list would
    // fail.
    d->show();
    QLineEdit* box = findBox(d);
    box->setText("options");
    EXPECT_TRUE(shown(d).contains("Drafting Options")) << "lower case finds mixed case anywhere in the text";
    EXPECT_TRUE(shown(d).contains("Mouse Options"));
    EXPECT_TRUE(list(d)->isVisible());
    box->setText("q");
    EXPECT_TRUE(shown(d).contains("Quick Input")) << "one character filters";
    // The height follows the number of rows up to five: three matches give three rows, eight give
    // five.
    EXPECT_EQ(std::min(shown(d).size(), 5) * list(d)->sizeHintForRow(0), list(d)->height());
    box->setText("e");
    // Makes sure that there are more matches than fit, as otherwise the limit of five would not be
    // put to the test.
    EXPECT_GT(shown(d).size(), 5);
    EXPECT_EQ(5 * list(d)->sizeHintForRow(0), list(d)->height()) << "five rows high, the rest scrolls";
    box->setText("quadrant");
    EXPECT_EQ(QStringList{"Show Quadrant marks"}, shown(d)) << "the mnemonic is left out";
    box->setText("XREFNOTIFY");
    EXPECT_EQ(QStringList{"XREFNOTIFY"}, shown(d));
    // Down moves to the match in the list and Return then follows it.
    key(box, Qt::Key_Down);
    key(box, Qt::Key_Return);
    EXPECT_EQ(1, d->currentTab());
    EXPECT_TRUE(box->text().isEmpty()) << "Return navigates and empties the box";
    // Reaching the entry includes opening the group above it.
    EXPECT_TRUE(find(d->tree(1), "General")->isExpanded());
    return 0;
  });
}

// The search starts on tab 3 while its match lies on tab 2, so the preview and the way back each
// show as a change of tab.
TEST_F(VyOptionsFindTest, PreviewEscapeAndReturnToWhereTheSearchBegan)
{
  HostConditions conditions(false);
  run(3, [&](CVyDlgNOptions* d) {
    d->show();
    QLineEdit* box = findBox(d);
    box->setText("quadrant");
    key(box, Qt::Key_Down);
    EXPECT_EQ(2, d->currentTab()) << "the preview shows the check box's tab";
    QLabel* marker = nullptr;
    for (QLabel* label : d->findChildren<QLabel*>())
      if (label->windowFlags() & Qt::ToolTip)
        marker = label;
    EXPECT_NE(nullptr, marker);
    if (marker)
    {
      EXPECT_TRUE(marker->isVisible());
      // Called directly in place of waiting for the timer.
      d->slotHideHighLighter();
      EXPECT_FALSE(marker->isVisible()) << "hidden once the time after the last preview is up";
    }
    // The first Escape ends the search: it empties the box and undoes the preview's change of tab,
    // but leaves the dialog open.
    key(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(3, d->currentTab()) << "back to the tab shown before the search";
    EXPECT_TRUE(d->isVisible()) << "Escape with text does not close";
    return 0;
  });
}

TEST_F(VyOptionsFindTest, EntryGoneSinceTheIndexIsNotFollowed)
{
  HostConditions conditions(false);
  run(1, [&](CVyDlgNOptions* d) {
    d->show();
    // Deleting an item also takes it out of its tree, together with its children. The search index
    // still lists the word, as the check on the shown rows confirms, so Return meets a match
    // without an entry.
    delete find(d->tree(1), "Printing");
    QLineEdit* box = findBox(d);
    box->setText("Printing");
    EXPECT_FALSE(shown(d).isEmpty());
    key(box, Qt::Key_Down);
    key(box, Qt::Key_Return);
    EXPECT_TRUE(box->text().isEmpty());
    return 0;
  });
}

// POINT opens the dialog in the middle of its own prompts and must carry on afterwards, whereas
// POINTFORMAT does nothing but open it. The start ids differ, 88 and 349, and both lead to tab 3.
TEST_F(VyOptionsTreesTest, PointSettingsAndPointFormatOpenThePointsEntry)
{
  std::vector<int> starts;
  std::vector<int> tabs;
  CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
    starts.push_back(d->startId());
    tabs.push_back(d->currentTab());
    return 0;
  });
  // S opens the settings, and 2,3 then answers the position prompt that follows the dialog.
  session.Run({"POINT", "S", "2,3"});
  session.Run({"POINTFORMAT"});
  CVyDlgNOptions::SetModalRunner(nullptr);
  EXPECT_EQ((std::vector<int>{88, 349}), starts);
  EXPECT_EQ((std::vector<int>{3, 3}), tabs);
  OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
  // One point exists, so the position typed after the dialog was still taken.
  EXPECT_EQ(1u, space->entityIds().size());
  OdEdCommandPtr point = odedRegCmds()->lookupGlobalCmd(L"_POINT");
  EXPECT_EQ(kVyNormal, dynamic_cast<CVyCommand*>(point.get())->LastResult());

  // In a script the dialog ends at once and the position is asked again.
  CVyHostSession::Interaction interaction = session.Host().GetInteraction();
  // Only the script switch changes. The other settings are read first and written back as they
  // were.
  interaction.script = true;
  session.Host().SetInteraction(interaction);
  const QString transcript = session.Run({"POINT", "S", "4,4", "POINTFORMAT"});
  EXPECT_TRUE(transcript.contains("ends as Cancel")) << qPrintable(transcript);
  // The second point shows that POINT continued in the script too, although its dialog was
  // cancelled.
  EXPECT_EQ(2u, space->entityIds().size());
}
} // namespace

namespace
{
// Checks the labels of the Drafting Styles tree with the conditions on, and that typing LINEWEIGHT
// leads to its entry two levels down.
TEST_F(VyOptionsTreesTest, DraftingStylesEntriesAndLineWeightOpensItsEntry)
{
  HostConditions conditions(true);
  int tab = -1;
  bool reached = false;
  CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
    tab = d->currentTab();
    QTreeWidget* styles = d->tree(4);
    // The groups are labelled with the active values; the table and multileader groups keep
    // their titles until those styles are listed.
    EXPECT_EQ(QStringList({"Text: Standard", "Dimension: Standard", "RichLine: Standard", "Table: ", "MultiLeader: ",
                           "Layer: 0", "Line Font"}),
              childLabels(find(styles, "Active Drafting Styles")));
    EXPECT_EQ(QStringList({"Line Style: ByLayer", "Line Color: ByLayer", "Line Weight: ByLayer"}),
              childLabels(find(styles, "Line Font")));
    EXPECT_EQ(6, styles->topLevelItemCount());
    CVyQtOptsTWItem* weight = find(styles, "Line Weight: ByLayer");
    // The parent is Line Font and the one above it Active Drafting Styles. Both must be open for
    // the entry to be in view. The test for null comes first, so a missing entry gives false
    // instead of a crash.
    reached = weight && weight->parent()->isExpanded() && weight->parent()->parent()->isExpanded();
    return 0;
  });
  session.Run({"LINEWEIGHT"});
  CVyDlgNOptions::SetModalRunner(nullptr);
  // Still -1 if the command opened no dialog.
  EXPECT_EQ(4, tab);
  EXPECT_TRUE(reached);
}
} // namespace
