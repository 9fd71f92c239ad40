// The Options dialog run on a session's drawing with its modal run driven by the test: where
// each start id opens it, the refusal of a second dialog, and what OK, Apply and Cancel keep.
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbOtherTables.h"
#include "OdDbRotatedDimension.h"
#include "VyOptionsTestPage.h"
#include "VyTestSession.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

#include <gtest/gtest.h>

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Runs a real dialog on a session's drawing, with a runner in place of the person. The runner
// works inside exec, where the dialog and its static state are alive; what must hold afterwards is
// checked when run has returned and the dialog is destroyed.
class VyOptionsDialogTest : public ::testing::Test
{
protected:
  VyOptionsDialogTest() : io(&session.CommandLine()), context(&io, session.Document())
  {
    CVyDlgNOptions::ms_lastTab = 0;
    // Later checks compare with this count instead of zero, so they hold whatever the session
    // itself has open.
    baseline = db()->numActiveTransactions();
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }

  // One run of a dialog at the start id; the runner plays the person.
  int run(int startId, CVyDlgNOptions::ModalRunner runner, int helpId = 0)
  {
    // The runner has to be in place before exec, which calls it instead of showing the dialog.
    CVyDlgNOptions::SetModalRunner(std::move(runner));
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(db()), &context, startId, nullptr);
    // Zero means that no topic is kept, and the dialog then reports the topic of its current tab.
    if (helpId)
      dialog.SetHelpId(helpId);
    return dialog.exec();
  }
  // Clicks and gives the result at once. An accepted OK gives 1 and Cancel gives 0; a refused OK
  // must not give 1.
  static int press(CVyDlgNOptions* dialog, QDialogButtonBox::StandardButton button)
  {
    dialog->dialogButton(button)->click();
    return dialog->result();
  }

  // The constructor builds io from the session and the context from both, so the session has to be
  // declared first.
  VyTestSession session;
  VyOptionsTestPages pages;
  CVyUserIO io;
  CVyCommandContext context;
  int baseline = 0;
};

TEST_F(VyOptionsDialogTest, StartIdsOpenTheirTab)
{
  struct Case
  {
    int startId;
    int lastTab; // the tab the previous dialog closed on
    int tab;
    const char* title;
    int helpId;
  };
  const Case cases[] = {
    {-1, 0, 0, "Options - File Locations", 1974},
    {-1, 3, 3, "Options - Drawing Settings", 1964},
    {1, 4, 0, "Options - File Locations", 1974}, // the System section of File Locations
    {5, 0, 6, "Options - Profiles", 1967},       // the fifth visible button: Add-Ins is hidden
    {6, 2, 2, "Options - User Preferences", 1963},
    {127, 0, 6, "Options - Profiles", 1967},
    {324, 0, 2, "Options - User Preferences", 1963},
  };
  for (const Case& c : cases)
  {
    // Only start id -1 falls back on this value: with 3 it opens tab 3, while start id 1 opens tab
    // 0 although 4 is set here.
    CVyDlgNOptions::ms_lastTab = c.lastTab;
    int tab = -1, helpId = 0, built = 0;
    QString title;
    run(c.startId, [&](CVyDlgNOptions* d) {
      tab = d->currentTab();
      title = d->windowTitle();
      helpId = d->GetHelpId();
      // Read during the run because the flags are back to 0 once the dialog is gone. The value
      // 0x7f is seven set bits, one for each of the tabs 0 to 6.
      built = CVyDlgNOptions::ms_tabFlags;
      return 0;
    });
    EXPECT_EQ(c.tab, tab) << c.startId;
    EXPECT_EQ(QString(c.title), title) << c.startId;
    EXPECT_EQ(c.helpId, helpId) << c.startId;
    EXPECT_EQ(0x7f, built) << "every tab is built for the keyword list";
    EXPECT_EQ(0, CVyDlgNOptions::ms_tabFlags);
    EXPECT_EQ(nullptr, CVyDlgNOptions::ms_inst);
  }
  // The last case opened tab 2 with id 324, and closing that dialog stored the tab.
  EXPECT_EQ(2, CVyDlgNOptions::ms_lastTab) << "the tab the last dialog closed on";
}

TEST_F(VyOptionsDialogTest, KeptHelpTopicSurvivesEveryTab)
{
  std::vector<int> topics;
  // The topic 1986 is passed as the last argument of run. Without a kept topic, each change of tab
  // would bring that tab's own one, such as 1963 for tab 2.
  run(324, [&](CVyDlgNOptions* d) {
    for (int tab = 0; tab < 7; ++tab)
    {
      d->updateTabButtons(tab);
      topics.push_back(d->GetHelpId());
    }
    return 0;
  }, 1986);
  EXPECT_EQ(std::vector<int>(7, 1986), topics);
}

TEST_F(VyOptionsDialogTest, OutOfRangeTabUnchecksEveryButtonOnly)
{
  run(3, [&](CVyDlgNOptions* d) {
    // The tabs run from 0 to 6, so 7 is the first index out of range. It clears the buttons but
    // leaves tab 3 current.
    d->updateTabButtons(7);
    for (int tab = 0; tab < 7; ++tab)
      EXPECT_FALSE(d->tabButton(tab)->isChecked()) << tab;
    EXPECT_EQ(3, d->currentTab());
    return 0;
  });
}

TEST_F(VyOptionsDialogTest, SecondDialogIsRefusedAndLeavesTheFirst)
{
  int refused = -1;
  run(2, [&](CVyDlgNOptions* d) {
    // Noted before the second dialog exists, to compare after it has come and gone.
    const int flags = CVyDlgNOptions::ms_tabFlags;
    {
      // The block ends the second dialog's life within the first one's run, so the checks below
      // also cover its destructor: it must not clear the instance or the flags of the first
      // dialog.
      CVyDlgNOptions second(OdSmartPtr<CVyDatabase>(db()), &context, -1, nullptr);
      refused = second.exec();
    }
    EXPECT_EQ(d, CVyDlgNOptions::ms_inst);
    EXPECT_EQ(flags, CVyDlgNOptions::ms_tabFlags);
    EXPECT_EQ(2, CVyDlgNOptions::ms_lastTab) << "the running dialog's start id";
    return 0;
  });
  // The variable started at -1, so 0 can only come from the second exec.
  EXPECT_EQ(0, refused);
  EXPECT_TRUE(session.CommandLine().Transcript().contains("Requires to reopen Options dialog. Command cannot be transparent."));
}

TEST_F(VyOptionsDialogTest, CropLabel)
{
  const struct
  {
    int length;
    int cropped;
  } cases[] = {{99, 99}, {100, 106}, {300, 106}};
  // Labels of up to 99 characters stay whole. From 100 on, the first 47 and the last 53 characters
  // are joined by six dots, 106 in all, so a label of 100 even grows by six.
  for (const auto& c : cases)
  {
    // Different first and last characters show that the crop takes its text from both ends.
    QString label(c.length, QLatin1Char('x'));
    label[0] = QLatin1Char('a');
    label[c.length - 1] = QLatin1Char('z');
    CVyDlgNOptions::cropLabel(label);
    EXPECT_EQ(c.cropped, label.size()) << c.length;
    EXPECT_TRUE(label.startsWith('a') && label.endsWith('z'));
    if (c.cropped == 106)
      EXPECT_EQ(QStringLiteral("......"), label.mid(47, 6));
  }
}

// A page change that writes a drawing variable and an application setting.
void writeBoth(VyOptionsTestPage* page, double ltscale, int pickbox)
{
  // The page keeps this function and calls it when it saves, after writeBoth has returned, so the
  // values are captured by copy. The two writes go to separate stores, the drawing and the
  // application, and Cancel has to restore both.
  page->change([=](CVyDatabase* d) {
    d->setLTSCALE(ltscale);
    app()->SetInt(L"PICKBOX", pickbox);
  });
}

TEST_F(VyOptionsDialogTest, OkKeepsAndCancelGivesBack)
{
  db()->setLTSCALE(1.0);
  app()->SetInt(L"PICKBOX", 3);
  EXPECT_EQ(1, run(1, [](CVyDlgNOptions* d) {
              writeBoth(VyOptionsTestPages::add(d, 1, 268), 5.0, 7);
              // Registering a change is enough to enable Apply; nothing has been written yet.
              EXPECT_TRUE(d->dialogButton(QDialogButtonBox::Apply)->isEnabled());
              return press(d, QDialogButtonBox::Ok);
            }));
  EXPECT_EQ(5.0, db()->getLTSCALE());
  EXPECT_EQ(7, app()->GetInt(L"PICKBOX"));
  EXPECT_EQ(baseline, db()->numActiveTransactions());

  // Apply keeps what it saved; Cancel gives back only what came after it.
  EXPECT_EQ(0, run(1, [](CVyDlgNOptions* d) {
              VyOptionsTestPage* page = VyOptionsTestPages::add(d, 1, 268);
              writeBoth(page, 2.0, 9);
              // From here on 2.0 and 9 are the values that Cancel goes back to.
              d->dialogButton(QDialogButtonBox::Apply)->click();
              EXPECT_FALSE(d->dialogButton(QDialogButtonBox::Apply)->isEnabled());
              writeBoth(page, 8.0, 12);
              // Writes 8.0 and 12 before the Cancel. Without this save there would be nothing to
              // give back, and the test would prove little.
              page->sltSaveSettings();
              return press(d, QDialogButtonBox::Cancel);
            }));
  EXPECT_EQ(2.0, db()->getLTSCALE());
  EXPECT_EQ(9, app()->GetInt(L"PICKBOX"));
  // Apply must not leave an extra transaction behind, even though the dialog went on after it.
  EXPECT_EQ(baseline, db()->numActiveTransactions());
}

TEST_F(VyOptionsDialogTest, RefusingPageKeepsTheDialogOpenAndCancelDiscardsTheEarlierTrees)
{
  db()->setLTSCALE(1.0);
  run(1, [&](CVyDlgNOptions* d) {
    // This page sits in an earlier tree than the refusing one, so OK has already saved it when the
    // refusal comes.
    writeBoth(VyOptionsTestPages::add(d, 1, 268), 4.0, 6);
    VyOptionsTestPage* refusing = VyOptionsTestPages::add(d, 3, 343);
    refusing->refuse = true;
    // Registers a change without a function to run, so the page takes part in the save and can
    // refuse it.
    refusing->change(nullptr);
    EXPECT_NE(1, press(d, QDialogButtonBox::Ok));
    // The transaction has to stay open after the refusal, because it is what lets Cancel take back
    // the 4.0 already written.
    EXPECT_TRUE(d->isTransactionOpen());
    EXPECT_EQ(4.0, db()->getLTSCALE()) << "the System Options page has written";
    EXPECT_TRUE(d->dialogButton(QDialogButtonBox::Apply)->isEnabled());
    // Apply meets the same refusal and must not commit the part that was saved.
    d->dialogButton(QDialogButtonBox::Apply)->click();
    EXPECT_TRUE(d->isTransactionOpen());
    return press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(1.0, db()->getLTSCALE());
  EXPECT_EQ(baseline, db()->numActiveTransactions());
}

TEST_F(VyOptionsDialogTest, CancelledPickAndThrownErrorGiveEverythingBack)
{
  db()->setLTSCALE(1.0);
  app()->SetInt(L"PICKBOX", 3);
  // Nothing is typed at "Specify rotation angle": the pick is cancelled.
  EXPECT_EQ(kVyCancel, run(3, [](CVyDlgNOptions* d) {
              // Written directly, without a page, so the restoring cannot depend on a page having
              // saved.
              d->GetTempDatabase()->setLTSCALE(6.0);
              app()->SetInt(L"PICKBOX", 8);
              d->onProcessPickAngle();
              return d->result();
            }));
  EXPECT_TRUE(session.CommandLine().Transcript().contains("Specify rotation angle"));
  EXPECT_EQ(1.0, db()->getLTSCALE());
  EXPECT_EQ(3, app()->GetInt(L"PICKBOX"));
  EXPECT_EQ(baseline, db()->numActiveTransactions());

  // The exception passes through exec and unwinds the dialog that run holds on its stack. Both
  // values must be back by the time it is caught here.
  EXPECT_THROW(run(3, [](CVyDlgNOptions* d) -> int {
                 d->GetTempDatabase()->setLTSCALE(6.0);
                 app()->SetInt(L"PICKBOX", 8);
                 throw OdError(eInvalidInput);
               }),
               OdError);
  EXPECT_EQ(1.0, db()->getLTSCALE());
  EXPECT_EQ(3, app()->GetInt(L"PICKBOX"));
  EXPECT_EQ(baseline, db()->numActiveTransactions());
}

TEST_F(VyOptionsDialogTest, AnsweredPickReachesTheDrawingSettingsTreeAndTheDialogResumes)
{
  // Two answers typed ahead: 30 for the first pick and a bare Enter for the second.
  session.CommandLine().Type(QStringList{"30", ""});
  double angle = -1;
  int runs = 0;
  // Each pick ends the current modal run, and the dialog then calls the runner again. The first
  // run picks 30, the second gets Enter and the third closes with 0, which makes three runs and
  // two resume messages.
  EXPECT_EQ(0, run(3, [&](CVyDlgNOptions* d) {
              if (runs++ == 0)
              {
                // Connected in the first run only. The connection stays for the second pick, so a
                // value sent for Enter would overwrite the angle and be noticed.
                QObject::connect(d->tree(3), &CVyQtOptionsTreeWidget::setUnitSystemAngle, [&](double a) { angle = a; });
                d->onProcessPickAngle();
                return d->result();
              }
              if (runs == 2)
              {
                d->onProcessPickAngle(); // Enter: no value reaches the page
                return d->result();
              }
              return 0;
            }));
  EXPECT_EQ(3, runs);
  // The page receives radians: 30 degrees is about 0.5236.
  EXPECT_NEAR(30.0 * 3.14159265358979 / 180, angle, 1e-9) << "only the typed angle, not Enter's";
  EXPECT_EQ(2, session.CommandLine().Transcript().count("Resuming OPTIONS command."));
}

TEST_F(VyOptionsDialogTest, PageSavedOnHideKeepsApplyForTheOthers)
{
  db()->setLTSCALE(1.0);
  run(1, [](CVyDlgNOptions* d) {
    VyOptionsTestPage* visible = VyOptionsTestPages::add(d, 1, 268);
    VyOptionsTestPage* hidden = VyOptionsTestPages::add(d, 2, 305);
    writeBoth(visible, 3.0, 5);
    // Writes nothing, but counts as a pending change, which is what hiding the page has to save.
    hidden->change([](CVyDatabase*) {});
    // Shown first and then hidden, as when the person moves on to another page. Hiding saves this
    // page once and leaves the other one's change pending.
    hidden->onShow();
    hidden->onHide();
    EXPECT_EQ(1, hidden->saves);
    EXPECT_TRUE(d->dialogButton(QDialogButtonBox::Apply)->isEnabled()) << "the visible page still holds a change";
    return press(d, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(3.0, db()->getLTSCALE());
}

// A drawing with Standard and its child for ordinate dimensions; Apply moves dimensions only
// to children made while the dialog is open.
class VyDimSubStylesTest : public VyOptionsDialogTest
{
protected:
  // Adds a style by name and returns its id. The table and the record are held by local smart
  // pointers, so neither stays open after the return. A name such as Standard$6 makes the style a
  // child of Standard for one kind of dimension.
  OdDbObjectId addStyle(const wchar_t* name)
  {
    OdDbSymbolTablePtr table = db()->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    record->setName(name);
    return table->add(record);
  }
  OdDbObjectId addDimension(OdDbDimensionPtr dimension, OdDbObjectId style)
  {
    // The drawing's defaults come first, so that they cannot replace the style set on the next
    // line.
    dimension->setDatabaseDefaults(db());
    dimension->setDimensionStyle(style);
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(dimension);
  }
  static OdDbObjectId styleOf(OdDbObjectId dimension)
  {
    return OdDbDimensionPtr(OdDbDimension::cast(dimension.openObject().get()))->dimensionStyle();
  }
};

TEST_F(VyDimSubStylesTest, ApplyMovesDimensionsToNewChildrenOnly)
{
  const OdDbObjectId standard = db()->getDIMSTYLE();
  ASSERT_FALSE(standard.isNull());
  // The suffix 0 stands for linear dimensions and 6 for ordinate ones. This child exists before
  // the dialog opens, so Apply must leave the linear dimension on Standard.
  const OdDbObjectId linearChild = addStyle(L"Standard$0"); // there before the dialog
  const OdDbObjectId linear = addDimension(OdDbRotatedDimension::createObject(), standard);
  const OdDbObjectId ordinate = addDimension(OdDbOrdinateDimension::createObject(), standard);
  OdDbObjectId ordinateChild, later;
  run(1, [&](CVyDlgNOptions* d) {
    VyOptionsTestPage* page = VyOptionsTestPages::add(d, 1, 268);
    // The child is made while Apply saves the page, so it is new to the dialog and the ordinate
    // dimension moves to it within the same click.
    page->change([&](CVyDatabase*) { ordinateChild = addStyle(L"Standard$6"); });
    d->dialogButton(QDialogButtonBox::Apply)->click();
    EXPECT_EQ(ordinateChild, styleOf(ordinate));
    EXPECT_EQ(standard, styleOf(linear)) << "its child is not new to the dialog";
    // A second Apply with no new child moves nothing, a dimension added meanwhile included.
    later = addDimension(OdDbOrdinateDimension::createObject(), standard);
    // An empty change gives the second Apply something to save without adding a style.
    page->change([](CVyDatabase*) {});
    d->dialogButton(QDialogButtonBox::Apply)->click();
    EXPECT_EQ(standard, styleOf(later));
    return press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(ordinateChild, styleOf(ordinate)) << "Cancel keeps what Apply did";
  EXPECT_EQ(standard, styleOf(linear));
  // Makes sure that the linear child was really added; otherwise the linear dimension would have
  // stayed on Standard for want of a child.
  EXPECT_NE(linearChild, OdDbObjectId());
}

TEST_F(VyDimSubStylesTest, MergeKeepsOnlyUnknownChildren)
{
  const OdDbObjectId a = addStyle(L"A"), a0 = addStyle(L"A$0"), a2 = addStyle(L"A$2");
  const OdDbObjectId b = addStyle(L"B"), b3 = addStyle(L"B$3");
  addStyle(L"B$9"); // no kind
  CVyDlgNOptions::DimSubStyles current;
  CVyDlgNOptions::GetDimSubStyles(db(), current);
  // Only parents with at least one recognized child get an entry. B$9 does not count, so B has
  // just B$3.
  ASSERT_EQ(2u, current.size());
  EXPECT_EQ((std::set<OdDbObjectId>{a0, a2}), current[a]);
  EXPECT_EQ((std::set<OdDbObjectId>{b3}), current[b]);
  CVyDlgNOptions::DimSubStyles known{{a, {a0}}, {b, {b3}}};
  CVyDlgNOptions::MergeDimSubStyles(known, current);
  // Of A's children, A$0 is known and A$2 remains. B's only child is known, so B's entry
  // disappears instead of staying with an empty set.
  EXPECT_EQ((CVyDlgNOptions::DimSubStyles{{a, {a2}}}), current);
}

TEST_F(VyOptionsDialogTest, StyleFollowsItsDimensionsThroughRestylingAndUndo)
{
  OdDbSymbolTablePtr table = db()->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  record->setName(L"Other");
  const OdDbObjectId other = table->add(record);
  // The record and the table are let go before the new style is opened again through its id.
  record.release();
  table.release();
  const OdDbObjectId standard = db()->getDIMSTYLE();
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setDatabaseDefaults(db());
  dimension->setDimensionStyle(standard);
  OdDbObjectId id;
  {
    // The block closes the model space as soon as the dimension has been appended.
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = space->appendOdDbEntity(dimension);
  }
  // Released so that the dimension can be opened for writing by its id inside the transaction.
  dimension.release();
  // Tells whether a style lists the dimension among its persistent reactors, the link through
  // which the style's changes reach it.
  auto follows = [&](OdDbObjectId style) {
    const std::vector<OdDbObjectId> r = style.safeOpenObject()->getPersistentReactors();
    return std::find(r.begin(), r.end(), id) != r.end();
  };
  EXPECT_TRUE(follows(standard));
  db()->startTransaction();
  OdDbDimension::cast(id.safeOpenObject(OdDb::kForWrite).get())->setDimensionStyle(other);
  EXPECT_TRUE(follows(other));
  EXPECT_FALSE(follows(standard));
  // Undoing the restyling has to restore the links on both styles, not only the style id kept in
  // the dimension.
  db()->abortTransaction();
  EXPECT_TRUE(follows(standard));
  EXPECT_FALSE(follows(other));
}
} // namespace
