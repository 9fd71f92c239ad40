// CLOUD with its settings dialog: the dialog filled as a person would under the offscreen
// platform, the command's hand-over to -CLOUD where nobody answers a dialog, and the cloud
// drawn after OK.
#include "CVyApplicationServices.h"
#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVySystemServices.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "VyCloudTestUtils.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtLineWeightCombobox.h"
#include "VyDlgCloudSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace
{
// The dialog's widgets by their names.
struct Form
{
  // Must stay the first member. The widget pointers below are initialised in the order of
  // declaration, and get() searches through d, so d has to be set before them.
  QWidget* d;
  explicit Form(QWidget* dialog) : d(dialog) {}
  template <class T>
  T* get(const char* name) const
  {
    // A missing widget gives a null pointer and a recorded failure that carries its name, but the
    // test goes on. Building a Form therefore checks that all the widgets listed below exist with
    // the expected types.
    T* found = d->findChild<T*>(name);
    EXPECT_TRUE(found) << name;
    return found;
  }
  QComboBox* LayerCom = get<QComboBox>("LayerCom");
  QComboBox* LineTypeCom = get<QComboBox>("LineTypeCom");
  CVyQtColorComboBox* LineColorCom = get<CVyQtColorComboBox>("LineColorCom");
  CVyQtLineWeightCombobox* LineWeightCom = get<CVyQtLineWeightCombobox>("LineWeightCom");
  QLineEdit* RadiusLineEdit = get<QLineEdit>("RadiusLineEdit");
  QAbstractButton* RectangularBtn = get<QAbstractButton>("RectangularBtn");
  QAbstractButton* EllipticalBtn = get<QAbstractButton>("EllipticalBtn");
  QCheckBox* calligraphyCheckBox = get<QCheckBox>("calligraphyCheckBox");
  QDialogButtonBox* buttonBox = get<QDialogButtonBox>("buttonBox");
};

// Common ground for the dialog tests. The framework makes a new fixture for each test, so each
// starts with its own session and drawing, and layers added by one are not seen by the next.
struct CloudDialog : ::testing::Test
{
  VyTestSession session;
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  // Adds a layer to the session's drawing and returns its id. It has to be called before open()
  // for the layer to be among the choices, as the tests here do. A hidden layer serves to show
  // that the list leaves such layers out.
  OdDbObjectId addLayer(const wchar_t* name, bool hidden = false)
  {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setIsHidden(hidden);
    return layers->add(layer);
  }
  // Creates the dialog without running it modally, so a test can set widgets and press buttons
  // directly. The settings come back through the record after OK, so the record has to outlive the
  // dialog; the tests declare it first for that reason.
  std::unique_ptr<CVyDlgCloudSettings> open(CLOUDLINE_COMMAND_DATA& record)
  {
    return std::unique_ptr<CVyDlgCloudSettings>(new CVyDlgCloudSettings(OdSmartPtr<CVyDatabase>(db()), record, nullptr));
  }
  // The entries' texts up to the first space (the names of linestyle entries).
  static QStringList items(QComboBox* list)
  {
    // Cuts off the description: an entry made of DASHED, spaces and a dash pattern becomes DASHED.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
      texts << list->itemText(i).section(' ', 0, 0);
    return texts;
  }
  // Finds an entry by its first word, since its position depends on how many linestyles precede
  // it. Returns -1 when there is none, which as a current index would leave the list without a
  // selection.
  static int entryStarting(QComboBox* list, const QString& word)
  {
    for (int i = 0; i < list->count(); ++i)
      if (list->itemText(i).section(' ', 0, 0) == word)
        return i;
    return -1;
  }
  // Clicks the real button, so the dialog's own handling of OK and Cancel runs, including its
  // checks.
  static void press(CVyDlgCloudSettings& dialog, QDialogButtonBox::StandardButton button)
  {
    Form(&dialog).buttonBox->button(button)->click();
  }
};

// Runs `fill` on the settings dialog once it is open.
void whenDialogOpens(std::function<void(CVyDlgCloudSettings*)> fill)
{
  // Has to be called before the command is run, because the command does not return while its
  // modal dialog is open; the timer fires inside the dialog's event loop. If another widget or
  // none is active after 10 ms, it arms itself again. The lambda holds fill by value, since this
  // function has returned by then.
  QTimer::singleShot(10, [fill] {
    if (auto* dialog = qobject_cast<CVyDlgCloudSettings*>(QApplication::activeModalWidget()))
      fill(dialog);
    else
      whenDialogOpens(fill);
  });
}

TEST_F(CloudDialog, UseCurrentFlagsShowTheActiveEntries)
{
  // A record as constructed has its use-current flags set, which the dialog shows as the first
  // entry of each list.
  CLOUDLINE_COMMAND_DATA record;
  auto dialog = open(record);
  Form ui(dialog.get());
  EXPECT_EQ(0, ui.LayerCom->currentIndex());
  EXPECT_EQ(0, ui.LineColorCom->currentIndex());
  EXPECT_EQ(0, ui.LineTypeCom->currentIndex());
  EXPECT_EQ(0, ui.LineWeightCom->currentIndex());
  EXPECT_EQ(QString("<Active>"), ui.LineColorCom->itemText(0));
  // ByBlock and ByLayer follow the active entry in the linestyle list; the file's linestyles
  // come after the drawing's.
  const QStringList linestyles = items(ui.LineTypeCom);
  // Stops the test here if the list is too short, as the entries are indexed below.
  ASSERT_GE(linestyles.size(), 4);
  EXPECT_EQ(QString("ByBlock"), linestyles[1]);
  EXPECT_EQ(QString("ByLayer"), linestyles[2]);
  EXPECT_TRUE(ui.LineTypeCom->itemText(2).endsWith("Solid line")) << "ByLayer: the layer's linestyle's comments";
  // Also fails when DASHED is missing, because its position would then be -1.
  EXPECT_GT(entryStarting(ui.LineTypeCom, "DASHED"), entryStarting(ui.LineTypeCom, "Continuous"));
  EXPECT_FALSE(dialog->lineTypeFile().isEmpty());
}

TEST_F(CloudDialog, ALayerChoiceMovesThePropertyLists)
{
  const OdDbObjectId walls = addLayer(L"Walls");
  addLayer(L"Secret", true);
  CLOUDLINE_COMMAND_DATA record;
  auto dialog = open(record);
  Form ui(dialog.get());
  EXPECT_FALSE(items(ui.LayerCom).contains("Secret"));
  // Choosing a named layer must move colour, linestyle and lineweight from the active entry to
  // ByLayer; index 2 is ByLayer in the linestyle list.
  ui.LayerCom->setCurrentIndex(ui.LayerCom->findText("Walls"));
  EXPECT_EQ(2, ui.LineTypeCom->currentIndex());
  EXPECT_TRUE(ui.LineColorCom->getColor().isByLayer());
  EXPECT_NE(0, ui.LineColorCom->currentIndex());
  EXPECT_NE(0, ui.LineWeightCom->currentIndex());
  EXPECT_EQ(OdDb::kLnWtByLayer, ui.LineWeightCom->getCurrentValue());
  // Going back to the active layer must take the three property lists back to their active entries
  // too.
  ui.LayerCom->setCurrentIndex(0);
  EXPECT_EQ(0, ui.LineTypeCom->currentIndex());
  EXPECT_EQ(0, ui.LineColorCom->currentIndex());
  EXPECT_EQ(0, ui.LineWeightCom->currentIndex());
  // Walls is chosen again so that OK is pressed with explicit choices: the record must then hold
  // the layer's id and name, the ByLayer values, and no use-current flag.
  ui.LayerCom->setCurrentIndex(ui.LayerCom->findText("Walls"));
  press(*dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(QDialog::Accepted, dialog->result());
  EXPECT_EQ(walls, record.layerId);
  EXPECT_EQ(QString("Walls"), record.layer.toQString());
  EXPECT_FALSE(record.activeLayer || record.activeLineColor || record.activeLineType || record.activeLineWeight);
  EXPECT_TRUE(record.lineColor.isByLayer());
  EXPECT_EQ(OdDb::kLnWtByLayer, record.lineWeight);
  EXPECT_EQ(db()->getLinetypeByLayerId(), record.lineTypeId);
}

TEST_F(CloudDialog, OkRefusesBadLayerNamesAndRadiiLayerFirst)
{
  struct Case
  {
    const char* layer;
    const char* radius;
    // The first row is wrong in both fields, as a radius of 0 is refused in the second row as
    // well; its single message shows that the layer is checked first. The other refusals cover
    // zero, negative and non-numeric radii.
    const char* message; // null: accepted
  };
  const Case cases[] = {
    {"bad|name", "0", "Invalid Layer name!"}, {"<Active>", "0", "Invalid radius!"},
    {"<Active>", "-2", "Invalid radius!"},    {"<Active>", "abc", "Invalid radius!"},
    {"Revisions", "2.5", nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.layer) + " " + c.radius);
    CLOUDLINE_COMMAND_DATA record;
    // A copy to compare with, since a refused OK must leave the record as it was.
    const CLOUDLINE_COMMAND_DATA before = record;
    auto dialog = open(record);
    Form(dialog.get()).LayerCom->setEditText(c.layer);
    Form(dialog.get()).RadiusLineEdit->setText(c.radius);
    // The rows share one session, so the messages of the row before have to be cleared away first.
    session.CommandLine().ClearTranscript();
    press(*dialog, QDialogButtonBox::Ok);
    const QString transcript = session.CommandLine().Transcript();
    if (c.message)
    {
      EXPECT_NE(QDialog::Accepted, dialog->result());
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
      // The message of the other check must be absent, which is how the order of the checks
      // becomes visible.
      EXPECT_FALSE(transcript.contains(c.message == QString("Invalid radius!") ? "Invalid Layer" : "Invalid radius"));
      EXPECT_EQ(before.radius, record.radius);
      EXPECT_EQ(before.layer.toQString(), record.layer.toQString());
      continue;
    }
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    EXPECT_EQ(QString("Revisions"), record.layer.toQString());
    // The name is not in the drawing yet, so there is no id to give. The record carries the name
    // alone, and the layer is made later by the command.
    EXPECT_TRUE(record.layerId.isNull());
    EXPECT_FALSE(record.activeLayer);
    EXPECT_DOUBLE_EQ(2.5, record.radius);
  }
}

TEST_F(CloudDialog, AFileLinestyleGivesANullIdAndItsFirstWord)
{
  CLOUDLINE_COMMAND_DATA record;
  auto dialog = open(record);
  QComboBox* list = Form(dialog.get()).LineTypeCom;
  list->setCurrentIndex(entryStarting(list, "HIDDEN"));
  press(*dialog, QDialogButtonBox::Ok);
  // A linestyle from the file has no record in the drawing, so its name is what identifies it.
  // That name is the first word of the entry, without the dash pattern shown beside it.
  EXPECT_TRUE(record.lineTypeId.isNull());
  EXPECT_EQ(QString("HIDDEN"), record.lineType.toQString());
  EXPECT_FALSE(record.activeLineType);
}

TEST_F(CloudDialog, CancelLeavesTheRecord)
{
  addLayer(L"Walls");
  CLOUDLINE_COMMAND_DATA record;
  const CLOUDLINE_COMMAND_DATA before = record;
  auto dialog = open(record);
  Form ui(dialog.get());
  // Changes the layer, shape, style and radius, so that a value written to the record before OK
  // would show up in the comparisons after Cancel.
  ui.LayerCom->setCurrentIndex(ui.LayerCom->findText("Walls"));
  ui.EllipticalBtn->click();
  ui.calligraphyCheckBox->setChecked(true);
  ui.RadiusLineEdit->setText("7");
  press(*dialog, QDialogButtonBox::Cancel);
  EXPECT_EQ(QDialog::Rejected, dialog->result());
  EXPECT_EQ(before.cloudType, record.cloudType);
  EXPECT_EQ(before.style, record.style);
  EXPECT_EQ(before.radius, record.radius);
  EXPECT_EQ(before.layerId, record.layerId);
  EXPECT_TRUE(record.activeLayer);
}

TEST_F(CloudDialog, EntryTextRule)
{
  struct Case
  {
    const char* name;
    const char* description;
    // The name stands at the left and the dash pattern at the right of a text 20 characters wide.
    // In the first row the words are dropped and five of the six dashes are kept: 5 + 1 + 14 = 20.
    // A shorter pattern is pushed right by spaces, and a description without one leaves the name
    // padded to 20. With an empty description the name stands alone, without padding.
    const char* text;
  };
  const Case cases[] = {
    {"RIDGE", "Ridge line -- -- -- -- -- --", "RIDGE -- -- -- -- --"},
    {"RIDGE", "Ridge -- --", "RIDGE          -- --"},
    {"RIDGE", "", "RIDGE"},
    {"RIDGE", "ridge", "RIDGE               "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QString(c.text), CVyDlgCloudSettings::EntryText(c.name, c.description)) << c.description;
}

TEST_F(CloudDialog, AMissingLinestyleFileIsSaidAndTheDrawingsAreListed)
{
  QTemporaryDir empty;
  CVySystemServices* services = GetVySystemServices();
  const CVyString saved = services->DefaultSupportFolder();
  // Points the support folder at an empty directory, so that the dialog finds no linestyle file
  // when it is built.
  services->SetDefaultSupportFolder(CVyString(empty.path()));
  session.CommandLine().ClearTranscript();
  CLOUDLINE_COMMAND_DATA record;
  auto dialog = open(record);
  // Put back as soon as the dialog is open and before anything is checked, because the folder is
  // shared by the whole process.
  services->SetDefaultSupportFolder(saved);
  EXPECT_TRUE(session.CommandLine().Transcript().contains("Cannot find the specified LineStyle file."));
  // The exact list shows that the drawing's own linestyles remain usable and that nothing from a
  // file slipped in.
  EXPECT_EQ(QStringList({"<Active>", "ByBlock", "ByLayer", "Continuous"}), items(Form(dialog.get()).LineTypeCom));
}

TEST_F(CloudDialog, OkThenTheCloudTakesTheSettings)
{
  // Arranged before the run below, which opens the dialog through option T and waits for it. OK
  // then lets the command go on to the two corner points.
  whenDialogOpens([](CVyDlgCloudSettings* dialog) {
    Form ui(dialog);
    ui.RectangularBtn->click();
    ui.RadiusLineEdit->setText("2");
    ui.calligraphyCheckBox->setChecked(true);
    ui.LayerCom->setEditText("Revisions");
    OdCmColor red;
    red.setColorIndex(1);
    ui.LineColorCom->setColor(red, OdDbObjectId());
    ui.LineTypeCom->setCurrentIndex(entryStarting(ui.LineTypeCom, "DASHED"));
    ui.LineWeightCom->setCurrentValue(OdDb::kLnWt035);
    ui.buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  const QString transcript = session.Run({"CLOUD", "T", "0,0", "10,5"});
  const std::vector<OdSmartPtr<OdDbPolyline>> clouds = cloudsIn(session);
  // Exactly one cloud is required before its properties are read.
  ASSERT_EQ(1u, clouds.size()) << qPrintable(transcript);
  const OdDbPolyline* cloud = clouds[0].get();
  // Looked up by name, as the layer did not exist when the dialog was filled.
  const OdDbObjectId layer = OdDbSymbolTable::findRecord(db()->getLayerTableId(), L"Revisions");
  ASSERT_FALSE(layer.isNull()) << "the new layer is made";
  EXPECT_EQ(layer, cloud->layerId());
  OdSmartPtr<OdDbLinetypeTableRecord> linetype = cloud->linetypeId().safeOpenObject();
  EXPECT_EQ(QString("DASHED"), CVyString(linetype->getName()).toQString());
  // The dashes show that the definition was loaded from the file, not just a linestyle made under
  // that name.
  EXPECT_EQ(2, linetype->numDashes());
  EXPECT_EQ(1, cloud->colorIndex());
  EXPECT_EQ(OdDb::kLnWt035, cloud->lineWeight());
  // The same count as in the command-line tests below, which use the same rectangle and radius:
  // both ways in must give the same outline.
  EXPECT_EQ(10u, cloud->numVerts());
  double startWidth = 0, endWidth = 0;
  // The calligraphy style shows in the segment widths: the first segment must end with a width
  // above zero.
  cloud->getWidthsAt(0, startWidth, endWidth);
  EXPECT_GT(endWidth, 0.0) << "calligraphy";
  // The shape chosen in the dialog is remembered as an application setting, 2 for rectangular. It
  // outlives the session, so it is set back to 1 for the tests that follow.
  EXPECT_EQ(2, GetVySystemServices()->GetApplicationServices()->GetInt(L"CLOUDSHAPE"));
  GetVySystemServices()->GetApplicationServices()->SetInt(L"CLOUDSHAPE", 1);
}

TEST_F(CloudDialog, CancelInTheDialogAsksTheOptionAgain)
{
  whenDialogOpens([](CVyDlgCloudSettings* dialog) { dialog->reject(); });
  const QString transcript = session.Run({"CLOUD", "T", "*Cancel*"});
  // The status line with the radius appears once when the command starts and again after the
  // dialog is dismissed, which shows that the command returned to its option prompt instead of
  // ending.
  EXPECT_EQ(2, transcript.count("Radius = ")) << qPrintable(transcript);
  EXPECT_TRUE(cloudsIn(session).empty());
}

TEST_F(CloudDialog, WhereNobodyAnswersADialogCloudRunsTheCommandLineCloud)
{
  struct Case
  {
    const char* name;
    bool script, commandLineOnly, dialogsVisible;
  };
  // In the script row the dialogs count as visible, so running from a script is enough by itself
  // to cause the hand-over. The headless row reaches it through command-line-only use without
  // visible dialogs.
  const Case cases[] = {{"script", true, false, true}, {"headless", false, true, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A session of its own for each row, so the changed interaction does not reach the fixture's
    // session.
    VyTestSession local;
    // The current values are read first and changed in part, which keeps the remaining fields as
    // the host had them.
    CVyHostSession::Interaction interaction = local.Host().GetInteraction();
    interaction.script = c.script;
    interaction.commandLineOnly = c.commandLineOnly;
    interaction.dialogsVisible = c.dialogsVisible;
    local.Host().SetInteraction(interaction);
    const QString transcript = local.Run({"CLOUD", "RA", "2", "R", "0,0", "10,5"});
    EXPECT_TRUE(transcript.contains("[Elliptical/Freehand/Rectangular/RAdius/entitY/seTtings]")) << qPrintable(transcript);
    // The layer in the status line tells the two commands apart: the last test below requires that
    // CLOUD itself does not print it.
    EXPECT_TRUE(transcript.contains(", Layer = ")) << "the status line of -CLOUD";
    const std::vector<OdSmartPtr<OdDbPolyline>> clouds = cloudsIn(local);
    ASSERT_EQ(1u, clouds.size());
    EXPECT_EQ(10u, clouds[0]->numVerts());
  }
  GetVySystemServices()->GetApplicationServices()->SetInt(L"CLOUDSHAPE", 1);
}

TEST_F(CloudDialog, CloudOnTheCommandLineOfTheWindow)
{
  const QString transcript = session.Run({"CLOUD", "RA", "2", "R", "0,0", "10,5"});
  EXPECT_TRUE(transcript.contains("Specify option [Elliptical/Freehand/Rectangular/RAdius/entitY/seTtings]"))
    << qPrintable(transcript);
  // Without the layer in the status line this was CLOUD itself and not the hand-over tested above.
  EXPECT_FALSE(transcript.contains(", Layer = "));
  const std::vector<OdSmartPtr<OdDbPolyline>> clouds = cloudsIn(session);
  ASSERT_EQ(1u, clouds.size());
  EXPECT_EQ(10u, clouds[0]->numVerts());
  // The next run starts on Rectangular and with the radius of the finished cloud.
  const QString next = session.Run({"CLOUD", "*Cancel*"});
  EXPECT_TRUE(next.contains("Radius = 2")) << qPrintable(next);
  EXPECT_TRUE(next.contains("<Rectangular>")) << qPrintable(next);
  GetVySystemServices()->GetApplicationServices()->SetInt(L"CLOUDSHAPE", 1);
}
} // namespace
