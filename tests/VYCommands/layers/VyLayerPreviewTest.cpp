/*
 * Runs LAYERPREVIEW with its real dialog and checks what shows while it is open and what is put
 * back afterwards. The command blocks in a modal dialog, so a test first queues its actions with
 * next() and only then calls Run. The actions select rows, read the layer states and press a
 * button by its object name. Replies given to Run answer the prompt that follows a press of the
 * preview button.
 */
#include "CVySystemServices.h"
#include "CVyView.h"
#include "VyDlgLayWalk.h"
#include "VyLayerTestSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

// LAYERPREVIEW: the preview dialog and what is put back afterwards.
namespace
{
struct PreviewFixture : ::testing::Test
{
  VyLayerTestSession s;
  // The layers differ on purpose: A is empty, B holds a line and C is frozen.
  void SetUp() override
  {
    for (const wchar_t* name : {L"A", L"B", L"C"})
      s.add(name);
    s.line(0, L"B");
    s.layer(L"C")->setIsFrozen(true);
    GetVySystemServices()->SetDialogsAnswerable(true);
  }
  void TearDown() override { GetVySystemServices()->SetDialogsAnswerable(false); }
  // The next run of the dialog: `act` with it open, then the named button.
  void next(std::function<void(CVyDlgLayWalk*)> act, const char* button)
  {
    // The timer fires once an event loop runs, which is that of the dialog. The action is captured
    // by value because next() has returned by then.
    QTimer::singleShot(0, [act, button] {
      auto* dialog = qobject_cast<CVyDlgLayWalk*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      act(dialog);
      dialog->findChild<QPushButton*>(button)->click();
    });
  }
  // The row of the layer: its name after the two-character mark.
  static QListWidgetItem* row(CVyDlgLayWalk* dialog, const QString& name)
  {
    auto* list = dialog->findChild<QListWidget*>("layerList");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().mid(2) == name)
        return list->item(i);
    return nullptr;
  }
  // Selects exactly one row. The preview follows the selection at once, so the layer states can be
  // read right after this call.
  static void only(CVyDlgLayWalk* dialog, const QString& name)
  {
    dialog->findChild<QListWidget*>("layerList")->clearSelection();
    row(dialog, name)->setSelected(true);
  }
  // Lists each layer with its flags added to the name, so "0off Cfrozen" means that layer 0 is off
  // and C is frozen.
  QString states()
  {
    QStringList out;
    for (const wchar_t* name : {L"0", L"A", L"B", L"C"})
    {
      OdDbLayerTableRecordPtr layer = s.layer(name);
      out << QString::fromWCharArray(name) + (layer->isOff() ? "off" : "") + (layer->isFrozen() ? "frozen" : "");
    }
    return out.join(' ');
  }
};
} // namespace

TEST_F(PreviewFixture, ClosingPutsLayersAndViewBack)
{
  CVyView* view = s.session.Document()->GetActiveView();
  const OdGePoint3d center = view->GetCenter();
  QString during;
  // Capturing locals by reference works because the action runs inside the Run call below, while
  // they still exist.
  next([&](CVyDlgLayWalk* d) {
    EXPECT_EQ(d->windowTitle(), "Layers Preview");
    only(d, "C");
    during = states();
    view->SetCenter(center + OdGeVector3d(50, 0, 0));
  }, "close");
  s.Run({"LAYERPREVIEW"});
  EXPECT_EQ(during, "0off Aoff Boff C") << "only the chosen layer shows, thawed";
  EXPECT_EQ(states(), "0 A B Cfrozen");
  EXPECT_EQ(view->GetCenter(), center);
  EXPECT_EQ(VyCommandsModule()->m_cmdLayWalk.LastResult(), kVyNormal);
}

TEST_F(PreviewFixture, EscapeAfterAPreviewReopensTheDialogAndEnterEnds)
{
  int runs = 0;
  next([&](CVyDlgLayWalk* d) {
    ++runs;
    only(d, "A");
    // The second run comes after the escape at the prompt.
    next([&](CVyDlgLayWalk* again) {
      ++runs;
      EXPECT_TRUE(row(again, "A")->isSelected())
        << "the dialog keeps its choice";
    }, "preview");
  }, "preview");
  // Cancel at the first prompt reopens the dialog, and Enter at the second prompt ends the
  // command. That gives two dialogs and two prompts.
  s.Run({"LAYERPREVIEW", "*Cancel*", ""});
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(s.Prompts().filter("Press ESC to return to dialog").size(), 2);
  EXPECT_EQ(states(), "0 A B Cfrozen");
}

TEST_F(PreviewFixture, ClearedBoxesKeepThePreviewAndFindAnActiveLayerThatShows)
{
  next([&](CVyDlgLayWalk* d) {
    only(d, "B");
    // The click clears the box, so closing the dialog leaves the layers as previewed.
    d->findChild<QCheckBox*>("restoreLayers")->click();
  }, "close");
  s.Run({"LAYERPREVIEW"});
  // Layer C was not chosen, so it is switched off and stays frozen. Layer 0 is off as well, so B
  // becomes the active layer.
  EXPECT_EQ(states(), "0off Aoff B Cofffrozen");
  EXPECT_EQ(s.active(), "B") << "the first remembered layer that shows";
}

TEST_F(PreviewFixture, DeleteIsOfferedOnlyForLayersThatMayGoAndRefusesTheOthers)
{
  next([&](CVyDlgLayWalk* d) {
    auto* list = d->findChild<QListWidget*>("layerList");
    auto* remove = d->findChild<QPushButton*>("delete");
    list->clearSelection();
    for (const char* name : {"0", "A", "B"})
      row(d, name)->setSelected(true);
    EXPECT_FALSE(remove->isEnabled()) << "one selected layer is in use";
    // Called with 0, A and B still selected. A is deleted, while 0 and B are kept.
    d->OnDelete(); // the refusal stands even without the button's guard
    list->clearSelection();
    row(d, "C")->setSelected(true);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
  }, "close");
  s.Run({"LAYERPREVIEW"});
  EXPECT_FALSE(s.has(L"A"));
  EXPECT_FALSE(s.has(L"C"));
  EXPECT_TRUE(s.has(L"B")) << "entities lie on it";
  EXPECT_TRUE(s.has(L"0"));
  EXPECT_TRUE(s.Messages().filter("holds entities and cannot be deleted").size() == 1);
}

TEST_F(PreviewFixture, MarkedLayersShowAlwaysAndTheMenuFollowsTheSelection)
{
  QStringList enabled, during;
  next([&](CVyDlgLayWalk* d) {
    only(d, "A");
    auto* list = d->findChild<QListWidget*>("layerList");
    // Builds the menu anew on each call, since the enabled entries depend on the selection and the
    // marks at that moment.
    auto entries = [&] {
      QStringList out;
      for (QAction* a : d->BuildLocalMenu()->actions())
        if (!a->isSeparator() && a->isEnabled())
          out << a->text();
      return out.join(',');
    };
    enabled << entries();
    // Stands in for a double click by the user, which marks the row with "!".
    emit list->itemDoubleClicked(row(d, "B"));
    EXPECT_EQ("! B", row(d, "B")->text());
    only(d, "C");
    during << states();
    list->selectAll();
    enabled << entries();
    for (QAction* a : d->BuildLocalMenu()->actions())
      if (a->text() == "Clear All selection")
        a->trigger();
    EXPECT_EQ("  B", row(d, "B")->text());
    // A fresh menu again, now that the marks have been cleared.
    for (QAction* a : d->BuildLocalMenu()->actions())
      if (a->text() == "Select unreferenced layers")
        a->trigger();
    QStringList chosen;
    for (QListWidgetItem* item : list->selectedItems())
      chosen << item->text().mid(2);
    // Sorted so that the comparison does not depend on the order of the selected rows.
    chosen.sort();
    during << chosen.join(',');
  }, "close");
  s.Run({"LAYERPREVIEW"});
  EXPECT_EQ("Keep Selection,Select All,Deselect All,Select unreferenced layers", enabled.value(0));
  EXPECT_EQ("Keep Selection,Clear Selection,Clear All selection,Deselect All,Select unreferenced layers",
            enabled.value(1));
  EXPECT_EQ("0off Aoff B C", during.value(0)) << "the marked layer shows beside the selected one";
  EXPECT_EQ("A,C", during.value(1)) << "layer 0, the active layer and a layer in use stay unselected";
  EXPECT_EQ(states(), "0 A B Cfrozen");
}
