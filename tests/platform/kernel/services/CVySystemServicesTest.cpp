/*
 * Tests the services shared by the whole program: temporary folder, profile, printing, main
 * window, hooks, settings, reactor lists, action recording and dialogs. Many tests act on the one
 * global services object, so what they install, such as a command line or a hook, is taken out
 * again before they end. Others build their own objects, where lifetime or a clean start matters.
 * Reactors and counters defined between the tests record what they are told, and the tests compare
 * those records.
 */
#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVyDialog.h"
#include "CVyInputContext.h"
#include "CVyInputContextReactor.h"
#include "CVyLayoutManager.h"
#include "CVyLayoutManagerReactor.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "OdResBuf.h"
#include "CVyQueuedCommandLine.h"
#include "CVyResources.h"
#include "CVySettingsService.h"
#include "CVySystemServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(SystemServices, TempFolderIsReadyForAFileName)
{
  const QString folder = GetVySystemServices()->GetTempFolder().toQString();
  // Callers append a file name directly, so the folder has to end with a slash.
  EXPECT_TRUE(folder.endsWith('/'));
  EXPECT_TRUE(QDir(folder).exists());
  // A second call must return the same folder and not make another.
  EXPECT_EQ(GetVySystemServices()->GetTempFolder().toQString(), folder);
}

TEST(SystemServices, TempFolderIsPrivateNewAndTheOnlyOneRemoved)
{
  // A folder someone made under the name earlier sessions used is neither taken nor removed.
  const QString planted = QDir::tempPath() + QStringLiteral("/vycad-%1").arg(QCoreApplication::applicationPid());
  ASSERT_TRUE(QDir().mkpath(planted));
  // The file is closed at the end of the statement and stays behind empty; it is the witness that
  // nobody cleared this folder.
  QFile(planted + "/keep").open(QIODevice::WriteOnly);
  QString folder;
  {
    // The inner block ends the life of both service objects, and the folder is expected to be gone
    // afterwards.
    CVySystemServices services;
    folder = services.GetTempFolder().toQString();
    CVySystemServices other;
    EXPECT_NE(other.GetTempFolder().toQString(), folder) << "each session has its own";
    EXPECT_NE(QDir(folder).absolutePath(), QDir(planted).absolutePath());
    // Masks out everything but the group and other bits; an empty result means that only the owner
    // may enter, read or write.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    // Leaves a file inside, so the folder can only disappear if its contents are removed with it.
    QFile(folder + "scratch.dxf").open(QIODevice::WriteOnly);
  }
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(QFileInfo::exists(planted + "/keep"));
  QDir(planted).removeRecursively(); // named after this test's process: its own
}

TEST(SystemServices, ProfileOfTestsIsNotTheUsersOwn)
{
  EXPECT_FALSE(GetVySystemServices()->GetProfileStore()->Folder().startsWith(QDir::homePath() + "/.config"));
}

TEST(SystemServices, PrintGoesToTheCurrentCommandLine)
{
  GetVySystemServices()->Print(L"nobody listens", 0, 0); // no command line: nothing happens
  CVyQueuedCommandLine line;
  CVyCommandLine::SetCurrent(&line);
  GetVySystemServices()->Print(L"Regenerating model.", 0, 0);
  // The pointer is cleared while the line still exists, since it is a local and the global would
  // otherwise dangle.
  CVyCommandLine::SetCurrent(nullptr);
  EXPECT_EQ(line.Messages(), QStringList({"Regenerating model."}));
}

TEST(SystemServices, MainWindowIsHiddenAndCarriesTheProgressIndicator)
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow();
  ASSERT_NE(window, nullptr);
  // The argument false does not matter once the window exists: the same pointer comes back.
  EXPECT_EQ(GetVySystemServices()->GetMainWindow(false), window);
  EXPECT_FALSE(window->isVisible());
  auto* bar = window->ProgressWidget()->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  window->SetProgressPosition(50); // not started: ignored
  EXPECT_FALSE(window->IsProgressActive());
  window->StartProgress("Copying");
  // Beyond the end, the position is held at the bar's maximum: 140 becomes 100.
  window->SetProgressPosition(140);
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(window->ProgressText(), "Copying");
  window->EndProgress();
  EXPECT_FALSE(window->IsProgressActive());
  // Ending the progress also clears its text, so the next one does not begin with "Copying".
  EXPECT_TRUE(window->ProgressText().isEmpty());
}

TEST(SystemServices, MimeHookAndResources)
{
  CVySystemServices* services = GetVySystemServices();
  services->CallMimeHook(nullptr, nullptr, 1, 1); // none set: nothing happens
  int seen = 0;
  // The hook writes to a local through a reference, which is why it is taken out below before the
  // test returns.
  services->SetMimeHook([&](QMimeData*, OdDbDatabase*, int w, int h) { seen = w * h; });
  services->CallMimeHook(nullptr, nullptr, 4, 3);
  services->SetMimeHook(nullptr);
  // 4 times 3. The earlier call with 1 and 1 came before a hook was set and left no trace.
  EXPECT_EQ(seen, 12);
  EXPECT_EQ(services->GetBitmapDeviceFactory(), nullptr);
  EXPECT_TRUE(GetVyResources()->IsSolidModelingEnabled());
  EXPECT_FALSE(GetVyResources()->GetProductId().isEmpty());
  EXPECT_EQ(services->GetApplicationServices()->GetLayoutManager(), services->GetHostLayoutManager());
}

TEST(SettingsService, NotificationSwitchNeedsEveryLinkOfTheChain)
{
  // The folder has a fixed name in the temporary directory, so the removal at the end is needed
  // for the next run to start empty.
  CVyProfileStore profile(QDir::tempPath() + "/vycad-settings-test");
  CVySettingsService service(&profile);
  service.GetStore()->GetCategory(CVySettingsService::kApplicationCategory)
    ->GetEntry(CVySettingsService::kNotificationsEntry)->SetOn(true);
  EXPECT_TRUE(service.AreApplicationNotificationsOn());
  service.GetStore()->GetCategory(CVySettingsService::kApplicationCategory)
    ->GetEntry(CVySettingsService::kNotificationsEntry)->SetOn(false);
  // From here the chain is cut one link at a time from the far end: switch off, entry gone,
  // category gone, store disabled. Each must read as off and none may crash on the missing link.
  EXPECT_FALSE(service.AreApplicationNotificationsOn());
  service.GetStore()->GetCategory(CVySettingsService::kApplicationCategory)
    ->RemoveEntry(CVySettingsService::kNotificationsEntry);
  EXPECT_FALSE(service.AreApplicationNotificationsOn());
  service.GetStore()->RemoveCategory(CVySettingsService::kApplicationCategory);
  EXPECT_FALSE(service.AreApplicationNotificationsOn());
  service.SetStoreEnabled(false);
  // A disabled store is returned as null, so code that walks the chain has to check the first link
  // too.
  EXPECT_EQ(service.GetStore(), nullptr);
  EXPECT_FALSE(service.AreApplicationNotificationsOn());
  QDir(profile.Folder()).removeRecursively();
}

namespace
{
// Records layout events and unregisters itself during the switch notification. The manager pointer
// must be set before any event is fired.
struct LayoutLog : CVyLayoutManagerReactor
{
  CVyLayoutManager* manager = nullptr;
  QStringList events;
  void LayoutCreated(const CVyString& name) override { events << "created " + name.toQString(); }
  // Leaves while being told: the others must still hear of it.
  void LayoutSwitched(const CVyString& name) override
  {
    events << "switched " + name.toQString();
    manager->removeReactor(this);
  }
};

// Keeps the result code of every finished point request, in the order they arrive.
struct PointLog : CVyInputContextReactor
{
  std::vector<int> results;
  void EndGetPoint(int result, CVyUserIO*, const OdGePoint3d&) override { results.push_back(result); }
};
} // namespace

TEST(ReactorLists, LayoutAndInputContextReactorsHearEachEventOnce)
{
  CVyLayoutManager manager;
  LayoutLog a, b;
  a.manager = b.manager = &manager;
  manager.addReactor(&a);
  // The second registration of the same reactor must have no effect, or "created Sheet1" would
  // appear twice in its list.
  manager.addReactor(&a);
  manager.addReactor(&b);
  manager.FireLayoutCreated(L"Sheet1");
  // Both reactors remove themselves while this event is being sent. A loop that walked the live
  // list by index would skip b once a had left.
  manager.FireLayoutSwitched(L"Sheet1");
  // Nobody is registered any more, so "Model" appears in neither list.
  manager.FireLayoutSwitched(L"Model");
  EXPECT_EQ(a.events, QStringList({"created Sheet1", "switched Sheet1"}));
  EXPECT_EQ(b.events, QStringList({"created Sheet1", "switched Sheet1"}));
  EXPECT_EQ(manager.reactorCount(), 0u);

  PointLog points;
  // This list belongs to the class and not to an object, so a reactor left in it would outlive the
  // test's local variable.
  CVyInputContext::addReactor(&points);
  CVyInputContext::FireEndGetPoint(5100, nullptr, OdGePoint3d());
  CVyInputContext::removeReactor(&points);
  // Sent after the removal; the result list must still hold just 5100.
  CVyInputContext::FireEndGetPoint(-5002, nullptr, OdGePoint3d());
  EXPECT_EQ(points.results, std::vector<int>({5100}));
}

TEST(ActionRecorder, KeepsRecordsOnlyWhileRecording)
{
  CVyActionRecorder recorder;
  // Outside a recording the action is refused, and the return value tells the caller so.
  EXPECT_FALSE(recorder.addAction(40, {CVyCustomActionData(1)}));
  recorder.StartRecording();
  // Turning off the capture of inputs does not stop addAction, as the accepted call below shows.
  recorder.SetCapturingInputs(false);
  const std::vector<CVyCustomActionData> values = {
    CVyCustomActionData(L"Layout from template"), CVyCustomActionData(2.5), CVyCustomActionData(true),
    CVyCustomActionData(OdGePoint3d(1, 2, 3)), CVyCustomActionData::Handles({0x2a, 0x2b}),
    CVyCustomActionData::Points2d({{1, 2}, {3, 4}}), CVyCustomActionData::Integers({7, -1})};
  EXPECT_TRUE(recorder.addAction(43, values));
  // Stopping hands the recorded actions to the caller and leaves the recorder empty, so the
  // refused action 40 is not among them and a second read finds nothing.
  const auto actions = recorder.StopRecording();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, 43);
  EXPECT_TRUE(actions[0].values == values);
  // Index 5 is the list of plane points, whose second point is (3,4), so y is 4.
  EXPECT_EQ(actions[0].values[5].GetPoints2d()[1].y, 4.0);
  EXPECT_EQ(actions[0].values[6].GetIntegers(), std::vector<int>({7, -1}));
  EXPECT_EQ(actions[0].values[3].GetKind(), CVyCustomActionData::kPoint);
  EXPECT_TRUE(recorder.Actions().empty());
  EXPECT_FALSE(recorder.IsRecording());
}

namespace
{
// Counts requests for help in place of showing any.
struct HelpCounter : CVyDialog
{
  int helps = 0;
  void Help() override { ++helps; }
};
} // namespace

TEST(Dialog, ParentedToTheMainWindowWithAHelpButtonAndF1)
{
  HelpCounter dialog;
  EXPECT_EQ(dialog.parentWidget(), GetVySystemServices()->GetMainWidget());
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_TRUE(dialog.isModal());
  QTest::keyClick(&dialog, Qt::Key_F1);
  // Clicking the title bar's help button makes Qt send this event; sending it by hand avoids
  // needing a visible window. Together with F1 it makes two requests.
  QEvent whatsThis(QEvent::EnterWhatsThisMode);
  QCoreApplication::sendEvent(&dialog, &whatsThis);
  EXPECT_EQ(dialog.helps, 2);
}

TEST(ActionRecorder, PointListsKeepTheirDimension)
{
  const CVyCustomActionData spatial = CVyCustomActionData::Points3d({{1, 2, 3}, {4, 5, 6}});
  ASSERT_EQ(spatial.GetPoints3d().size(), 2u);
  EXPECT_TRUE(spatial.GetPoints3d()[1].isEqualTo(OdGePoint3d(4, 5, 6)));
  // Asking a spatial list for plane points gives an empty list; the third coordinate is not
  // silently dropped.
  EXPECT_TRUE(spatial.GetPoints2d().empty());
  // Both lists hold the same six numbers in the same order, 1 to 6, so comparing the bare numbers
  // would call them equal. The dimension has to take part in the comparison.
  EXPECT_FALSE(spatial == CVyCustomActionData::Points2d({{1, 2}, {3, 4}, {5, 6}}));
}

TEST(ProfileStore, TypedValuesOfSectionsRoundTrip)
{
  QTemporaryDir folder;
  CVyProfileStore profile(folder.path());
  EXPECT_FALSE(profile.HasEntry("ncopy_data"));
  // A missing value comes back as a null pointer, which callers must test before reading it.
  EXPECT_TRUE(profile.GetResBuf("ncopy_data/", "ncopy_data", 1).isNull());
  profile.SetResBuf("ncopy_data/", "ncopy_data", OdResBuf::newRb(5010, OdInt32(7)).get());
  // The section can now be found by its name without the trailing slash.
  EXPECT_TRUE(profile.HasEntry("ncopy_data"));
  OdResBufPtr read = profile.GetResBuf("ncopy_data/", "ncopy_data", 1);
  ASSERT_FALSE(read.isNull());
  // The type code is stored along with the value, so a reader gets back 5010 and not just a 7.
  EXPECT_EQ(read->restype(), 5010);
  EXPECT_EQ(read->getInt32(), 7);
  profile.SetResBuf("s/", "text", OdResBuf::newRb(5005, OdString(L"abc")).get());
  // The last argument names the kind of value wanted: 1 finds the integer above but not this text,
  // while 3 returns it. A mismatch gives null and no conversion.
  EXPECT_TRUE(profile.GetResBuf("s/", "text", 1).isNull()) << "text is no integer";
  EXPECT_EQ(profile.GetResBuf("s/", "text", 3)->getString(), OdString(L"abc"));
}
