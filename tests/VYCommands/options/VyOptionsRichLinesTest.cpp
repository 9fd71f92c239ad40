// The RichLine style page of the Options dialog, its element table, the Load RichLine Styles
// dialog, the style lists and copies of the page base, the name dialog and RICHLINESTYLE.
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyMetaTypes.h"
#include "CVyPreviewWidget.h"
#include "CVyProfileStore.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtUnitSpinBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMline.h"
#include "OdDbOtherTables.h"
#include "OdStreamBuf.h"
#include "VyDialogAnswer.h"
#include "VyDlgMLStyleLoad.h"
#include "VyDlgNOptions.h"
#include "VyMLStyleModel.h"
#include "VyQtCommandMLStyle.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsRename.h"
#include "VyQtWidgetOptionsRichLines.h"
#include "VyTestSession.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cmath>

#include <gtest/gtest.h>

namespace
{
// The dictionary is created if the drawing has none yet, so callers need no check for a missing
// one. The mode matters when entries change: setAt, remove and renaming a key need kForWrite,
// while looking up a style needs only kForRead.
OdDbDictionaryPtr styleDict(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(mode).get());
}

// Builds a style whose elements are just the given offsets, each red with the ByLayer linetype.
// The name is written twice, into the record and as the dictionary key, because lookups go by the
// key while checks on the opened style read the record.
OdDbObjectId addStyle(OdDbDatabase* db, const OdString& name, std::vector<double> offsets)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->initMlineStyle();
  style->setName(name);
  // initMlineStyle may give the style elements of its own. They are taken out first so that the
  // count and the offsets seen by a test come from the argument alone.
  while (style->numElements() > 0)
    style->removeElementAt(0);
  OdCmColor red;
  red.setColorIndex(1);
  for (double offset : offsets)
    style->addElement(offset, red, db->getLinetypeByLayerId());
  return styleDict(db, OdDb::kForWrite)->setAt(name, style);
}

// Puts a multiline of one segment, 10 units long, into model space. Its reference to the style is
// what makes that style count as used, which blocks deleting, renaming and editing it on the page.
void addMline(OdDbDatabase* db, OdDbObjectId style)
{
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->setDatabaseDefaults(db);
  mline->setStyle(style);
  mline->appendSeg(OdGePoint3d(0, 0, 0));
  mline->appendSeg(OdGePoint3d(10, 0, 0));
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(mline);
}

// Looks the style up by its dictionary key, not by the name in the record. The result is null when
// the key is missing, and tests rely on that to see that a style was deleted or renamed. The
// returned pointer keeps the style open, so it must be let go before other code opens the style
// for writing.
OdDbMlineStylePtr styleOf(OdDbDatabase* db, const OdString& name, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbMlineStyle::cast(styleDict(db)->getAt(name, mode).get());
}

// Returns the offsets in the order the style itself reports them, so a comparison with a list
// checks the sorting as well as the values.
std::vector<double> offsets(const OdDbMlineStyle* style)
{
  std::vector<double> out;
  for (int i = 0; i < style->numElements(); ++i)
  {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId lt;
    style->getElementAt(i, offset, color, lt);
    out.push_back(offset);
  }
  return out;
}

// Each test starts from a drawing with three styles: Standard, which is current, Wall, which
// nothing uses, and Used, which one multiline holds. Message boxes, file dialogs and the modal
// loop of the Options dialog are replaced by functions, so a test runs without a user.
class VyOptionsRichLinesTest : public ::testing::Test
{
protected:
  // The members are initialised in the order of their declaration, so the session exists before io
  // and context take its command line and document. Keep session declared first.
  VyOptionsRichLinesTest() : io(&session.CommandLine()), context(&io, session.Document())
  {
    VyRegisterMetaTypes();
    wall = addStyle(db(), L"Wall", {0.5, 0.0, -0.5});
    used = addStyle(db(), L"Used", {1.0, -1.0});
    addMline(db(), used);
    messages.clear();
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      messages.push_back(text);
      return answer;
    });
    // This value is static and would carry the last choice of one test into the next, making the
    // first selection depend on the order of the tests.
    CVyQtWidgetOptionsRichLines::_lastComboboxStyle = 0;
  }
  ~VyOptionsRichLinesTest() override
  {
    CVyMessageBox::SetStandIn(nullptr);
    GetVySystemServices()->SetFileDialogStandIn(nullptr);
    CVyDlgNOptions::SetModalRunner(nullptr);
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  // Opens the Options dialog at startId, lets body work on its RichLine page and then closes it
  // with OK or Cancel. What body sees through GetTempDatabase is still open to Cancel; checks
  // placed after run() see what the drawing kept.
  int run(int startId, std::function<void(CVyDlgNOptions*, CVyQtWidgetOptionsRichLines*)> body, bool ok)
  {
    // The runner takes the place of the modal loop, so it must be installed before exec() is
    // called. The button is clicked even if the page was not found, so the dialog still ends
    // through its own OK or Cancel path and gives a real result.
    CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
      auto* page = d->findChild<CVyQtWidgetOptionsRichLines*>();
      EXPECT_TRUE(page);
      if (page)
      {
        // The page is filled from the dialog's temp database before body runs, so the style list
        // and the controls are ready for the first select().
        page->initControls(d->GetTempDatabase());
        body(d, page);
      }
      d->dialogButton(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      return d->result();
    });
    CVyDlgNOptions dialog(OdSmartPtr<CVyDatabase>(db()), &context, startId, nullptr);
    return dialog.exec();
  }
  // Finds a control by its object name and type. The result is null when either does not match, so
  // renaming a control in the form breaks the tests that ask for it.
  template <class T> static T* child(QObject* page, const char* name) { return page->findChild<T*>(name); }
  // Picks the style through the combo box, so the page reacts as it does to a user. The box
  // signals only a real change of index: choosing the style already shown refreshes nothing. An
  // unknown name gives index -1, which leaves no style selected.
  static void select(CVyQtWidgetOptionsRichLines* page, const QString& name)
  {
    auto* list = child<QComboBox>(page, "cbStyle");
    list->setCurrentIndex(list->findText(name));
  }

  VyTestSession session;
  CVyUserIO io;
  CVyCommandContext context;
  OdDbObjectId wall, used;
  std::vector<QString> messages;
  // The reply the next message box gets. It starts as OK, so a question is confirmed unless a test
  // asks for Cancel.
  int answer = CVyMessageBox::kAnswerOk;
};

TEST_F(VyOptionsRichLinesTest, HardReferencesCountUsersAndTheCurrentStyleTwice)
{
  const OdDbObjectId standard = db()->getCMLSTYLE();
  std::vector<OdUInt32> counts;
  // Standard is current and no multiline uses it, which gives 2; Wall has 0, although the style
  // dictionary holds it; Used has 1 from the multiline of the fixture; a null id gives 0 and keeps
  // its place in the result.
  db()->countHardReferences({standard, wall, used, OdDbObjectId()}, counts);
  EXPECT_EQ((std::vector<OdUInt32>{2, 0, 1, 0}), counts);
  addMline(db(), standard);
  counts.clear();
  db()->countHardReferences({standard}, counts);
  // The two counts for being current plus one for the new multiline make 3. A test for real use
  // therefore cannot just ask whether the count is above zero.
  EXPECT_EQ(3u, counts[0]);
}

TEST_F(VyOptionsRichLinesTest, TheInUseListLeavesOutUnusedStylesAndPutsTheCurrentOneLast)
{
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines*) {
    std::vector<CVyString> all, inUse;
    // The full list comes sorted by name. The second list holds Used, because of its multiline,
    // and then Standard, which no entity uses but which is current. Wall is in neither position.
    CVyQtWidgetOptionsBase::GetRichLineStyles(d->GetTempDatabase(), d->GetOriginalDatabase(), all, &inUse);
    EXPECT_EQ((std::vector<CVyString>{CVyString(L"Standard"), CVyString(L"Used"), CVyString(L"Wall")}), all);
    EXPECT_EQ((std::vector<CVyString>{CVyString(L"Used"), CVyString(L"Standard")}), inUse);
  }, false);
}

// Covers both directions of the copy: five elements replaced by two, where the surplus must go,
// and one replaced by four, where elements must be added.
TEST_F(VyOptionsRichLinesTest, CopyRichLineStyleEndsWithTheSourceElements)
{
  const OdDbObjectId five = addStyle(db(), L"Five", {2, 1, 0, -1, -2});
  const OdDbObjectId one = addStyle(db(), L"One", {7});
  OdCmColor green;
  green.setColorIndex(3);
  {
    OdDbMlineStylePtr target = OdDbMlineStyle::cast(five.openObject(OdDb::kForWrite).get());
    OdDbMlineStylePtr source = OdDbMlineStyle::cast(used.openObject().get());
    source->upgradeOpen();
    // The round cap is set on the source only, so finding it on the target later shows that the
    // copy takes the style's flags and not just its elements.
    source->setStartRoundCap(true);
    source->downgradeOpen();
    CVyQtWidgetOptionsBase::CopyRichLineStyle(target, source, nullptr);
  }
  {
    OdDbMlineStylePtr target = OdDbMlineStyle::cast(one.openObject(OdDb::kForWrite).get());
    OdDbMlineStylePtr source = OdDbMlineStyle::cast(addStyle(db(), L"Four", {3, 1, -1, -3}).openObject().get());
    CVyQtWidgetOptionsBase::CopyRichLineStyle(target, source, &green);
  }
  EXPECT_EQ((std::vector<double>{1.0, -1.0}), offsets(styleOf(db(), L"Five").get()));
  EXPECT_TRUE(styleOf(db(), L"Five")->startRoundCap());
  OdDbMlineStylePtr four = styleOf(db(), L"One");
  EXPECT_EQ((std::vector<double>{3, 1, -1, -3}), offsets(four.get()));
  double offset = 0;
  OdCmColor color;
  OdDbObjectId lt;
  // Index 3 is the last of the four elements. The source elements are red, so green here can only
  // come from the colour passed to the copy.
  four->getElementAt(3, offset, color, lt);
  EXPECT_EQ(green, color) << "the colour given replaces every element's";
}

// A style refers to linetypes by object id, and such an id is valid only in its own database. The
// copy has to bring the linetype record along and point the element at the new record.
TEST_F(VyOptionsRichLinesTest, CopyRichLineStylesTakesTheLinetypesAlongIntoAFreshDrawing)
{
  OdDbLinetypeTableRecordPtr dashes = OdDbLinetypeTableRecord::createObject();
  dashes->setName(L"DASHES");
  const OdDbObjectId dashed =
    OdDbLinetypeTablePtr(db()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(dashes);
  {
    OdDbMlineStylePtr style = styleOf(db(), L"Wall", OdDb::kForWrite);
    double offset = 0;
    OdCmColor color;
    OdDbObjectId lt;
    // setElement writes offset, colour and linetype together, so the first two are read beforehand
    // and handed back unchanged.
    style->getElementAt(0, offset, color, lt);
    style->setElement(0, offset, color, dashed);
  }
  // Wall is made current in the source so that the last check can tell whether the current style
  // is carried over too, as the id of the copy and not of the source.
  db()->setCMLSTYLE(wall);
  OdSmartPtr<CVyDatabase> fresh(new CVyDatabase(true));
  CVyQtWidgetOptionsBase::CopyRichLineStyles(fresh, OdSmartPtr<CVyDatabase>(db()));
  OdDbMlineStylePtr copy = styleOf(fresh.get(), L"Wall");
  ASSERT_TRUE(copy);
  double offset = 0;
  OdCmColor color;
  OdDbObjectId lt;
  copy->getElementAt(0, offset, color, lt);
  EXPECT_EQ(OdString(L"DASHES"), OdDbSymbolTableRecord::nameOf(lt));
  // The name alone would also match if the element still pointed into the source drawing, so the
  // owner of the id is checked as well.
  EXPECT_EQ(fresh.get(), lt.database());
  EXPECT_EQ(copy->objectId(), fresh->getCMLSTYLE());
}

TEST_F(VyOptionsRichLinesTest, TheNameDialogRejectsAnUnchangedRenameAndStaysOpenOnARefusedName)
{
  run(119, [&](CVyDlgNOptions*, CVyQtWidgetOptionsRichLines* page) {
    const QString current = QStringLiteral("Wall");
    // The fourth argument is the name being renamed. With it, accepting the same text counts as no
    // change: the dialog ends as Rejected and shows no message, which the count of one message
    // further down confirms.
    CVyQtWidgetOptionsRename same(page, QStringLiteral("Rename RichLineStyle"), current, &current);
    EXPECT_EQ(QStringLiteral("Rename RichLineStyle"), same.windowTitle());
    same.Accept();
    EXPECT_EQ(QDialog::Rejected, same.result());
    // The drawing has Used and the text is \"used\", so names that differ only in case count as
    // duplicates.
    CVyQtWidgetOptionsRename taken(page, QStringLiteral("Create new RichLineStyle"), QStringLiteral("used"), nullptr);
    // A new dialog already has the result Rejected, so a refusal could not be told from a closed
    // dialog. The marker -1 is neither Rejected nor Accepted and survives only if Accept() does
    // not finish the dialog.
    taken.setResult(-1);
    taken.Accept();
    EXPECT_EQ(-1, taken.result()) << "a refused name keeps the dialog open";
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(QStringLiteral("Duplicate name found."), messages[0]);
    CVyQtWidgetOptionsRename plain(nullptr, QStringLiteral("Any"), QString(), nullptr);
    plain.Accept();
    EXPECT_EQ(QDialog::Accepted, plain.result()) << "without a page any text is taken";
  }, false);
}

// Which buttons and controls a style gets: standard, unused, used by a multiline, current.
TEST_F(VyOptionsRichLinesTest, TheSelectionRulesFollowTheStyleItsUseAndTheCurrentStyle)
{
  // The expected state of the page for one style. The field edit stands for the controls that
  // change the style itself, sampled by a check box, the element table and the New button.
  struct Case
  {
    const char* name;
    bool del, rename, activate, edit;
  };
  // Standard is current and protected but no entity uses it, so it can be edited and nothing else.
  // Used may be made current, but its definition is locked because a multiline depends on it. Wall
  // has neither limit.
  const Case cases[] = {
    {"Standard", false, false, false, true},
    {"Wall", true, true, true, true},
    {"Used", false, false, true, false},
  };
  run(119, [&](CVyDlgNOptions*, CVyQtWidgetOptionsRichLines* page) {
    for (const Case& c : cases)
    {
      select(page, QString::fromLatin1(c.name));
      EXPECT_EQ(c.del, child<QPushButton>(page, "pbDelete")->isEnabled()) << c.name;
      EXPECT_EQ(c.rename, child<QPushButton>(page, "pbRename")->isEnabled()) << c.name;
      EXPECT_EQ(c.activate, child<QPushButton>(page, "pbActivate")->isEnabled()) << c.name;
      EXPECT_EQ(c.edit, child<QCheckBox>(page, "checkBox_LS")->isEnabled()) << c.name;
      EXPECT_EQ(c.edit, child<QTableView>(page, "tableView")->isEnabled()) << c.name;
      EXPECT_EQ(c.edit, child<QPushButton>(page, "toolButton_New")->isEnabled()) << c.name;
    }
    select(page, QStringLiteral("Used"));
    child<QPushButton>(page, "pbActivate")->click();
    // Selecting another style and coming back makes the page work out its rules again, since
    // selecting Used while it is already shown would signal nothing.
    select(page, QStringLiteral("Wall"));
    select(page, QStringLiteral("Used"));
    EXPECT_FALSE(child<QCheckBox>(page, "checkBox_LS")->isEnabled())
      << "a current style that a multiline uses stays locked";
  }, false);
}

TEST_F(VyOptionsRichLinesTest, EachPropertyGoesIntoTheStyleAndCancelTakesItBack)
{
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    // click() toggles, so each box must start unchecked for the style to end with the property
    // set. A new default for the style would turn the checks below around.
    for (const char* box : {"checkBox_LS", "checkBox_LE", "checkBox_OS", "checkBox_OE", "checkBox_IS", "checkBox_IE",
                            "checkBox_Joints"})
      child<QCheckBox>(page, box)->click();
    child<CVyQtUnitSpinBox>(page, "spinBox_AS")->setValue(45.0 * M_PI / 180.0);
    // 0.01 radians is about 0.57 degrees, below the lower limit, so the box raises it to 10
    // degrees, which is pi / 18. The start angle of 45 degrees lies inside the range and arrives
    // unchanged as pi / 4.
    child<CVyQtUnitSpinBox>(page, "spinBox_AE")->setValue(0.01);
    auto* fill = child<CVyQtColorComboBox>(page, "comboBox_fillColor");
    OdCmColor blue;
    blue.setColorIndex(5);
    // Choosing a colour does two things to the style: it sets the fill colour and turns filling
    // on. The colour kNone, used below, turns filling off again.
    fill->setColor(blue, OdDbObjectId());
    OdDbMlineStylePtr style = styleOf(d->GetTempDatabase(), L"Wall");
    EXPECT_TRUE(style->startSquareCap() && style->endSquareCap() && style->startRoundCap() && style->endRoundCap());
    EXPECT_TRUE(style->startInnerArcs() && style->endInnerArcs() && style->showMiters());
    EXPECT_NEAR(M_PI / 4, style->startAngle(), 1e-8);
    EXPECT_NEAR(M_PI / 18, style->endAngle(), 1e-8) << "the box keeps 10 to 170 degrees";
    EXPECT_TRUE(style->filled());
    EXPECT_EQ(blue, style->fillColor());
    // Lets go of the opened style, because the next change of colour makes the page open the same
    // style for writing.
    style = OdDbMlineStylePtr();
    fill->setColor(OdCmColor(OdCmEntityColor::kNone), OdDbObjectId());
    EXPECT_FALSE(styleOf(d->GetTempDatabase(), L"Wall")->filled());
    EXPECT_TRUE(page->isModified());
  }, false);
  OdDbMlineStylePtr style = styleOf(db(), L"Wall");
  // After Cancel the caps are off and the angle is back at 90 degrees, the values Wall had before
  // the dialog was opened.
  EXPECT_FALSE(style->startSquareCap());
  EXPECT_DOUBLE_EQ(M_PI / 2, style->startAngle());
}

TEST_F(VyOptionsRichLinesTest, TheElementTableAddsDeletesAndSortsByOffset)
{
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    // The cast does no check at run time. It relies on the page giving its table view a
    // CVyMLStyleModel directly, with no proxy model between them.
    auto* model = static_cast<CVyMLStyleModel*>(child<QTableView>(page, "tableView")->model());
    ASSERT_EQ(3, model->rowCount());
    EXPECT_EQ(QStringLiteral("0.5"), model->data(model->index(0, 0), Qt::DisplayRole).toString());
    EXPECT_EQ(QStringLiteral("Offset"), model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_FALSE(model->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // Columns are numbered from 0 and the table has no column 3, so the header must give an
    // invalid value and not an empty text.
    EXPECT_FALSE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid());
    int changes = 0;
    QObject::connect(model, &CVyMLStyleModel::changedSomeThing, [&] { ++changes; });
    // Row 2 holds -0.5. Changed to 1.0 it is the largest offset, so the element moves to the top
    // and the order becomes 1.0, 0.5, 0.0. An index taken before an edit may therefore point to
    // another element afterwards.
    EXPECT_TRUE(model->setData(model->index(2, 0), 1.0, Qt::EditRole));
    // Only the edit role may write. The refused call must also stay silent, which is why the count
    // of changes remains 1.
    EXPECT_FALSE(model->setData(model->index(1, 0), 1.0, Qt::DisplayRole));
    EXPECT_EQ(1, changes);
    EXPECT_EQ((std::vector<double>{1.0, 0.5, 0.0}), offsets(styleOf(d->GetTempDatabase(), L"Wall").get()));
    child<QTableView>(page, "tableView")->setCurrentIndex(model->index(0, 0));
    child<QPushButton>(page, "toolButton_New")->click();
    EXPECT_EQ(4, model->rowCount());
    EXPECT_EQ(1, changes) << "adding is no edit of a cell";
    OdDbMlineStylePtr style = styleOf(d->GetTempDatabase(), L"Wall");
    // The new element has offset 0.0, the same as one already there, so the style now holds two
    // elements that only colour and linetype tell apart.
    EXPECT_EQ((std::vector<double>{1.0, 0.5, 0.0, 0.0}), offsets(style.get()));
    double offset = 0;
    OdCmColor color;
    OdDbObjectId lt;
    // The elements made by addStyle are red, so a ByLayer colour at index 2 identifies the new
    // one: it stands before the older element of the same offset. Code that looks for a new
    // element cannot assume that it is the last.
    style->getElementAt(2, offset, color, lt);
    EXPECT_TRUE(color.isByLayer()) << "equal offsets come back in the reverse order";
    EXPECT_EQ(d->GetTempDatabase()->getLinetypeByLayerId(), lt);
    style = OdDbMlineStylePtr();
    // Five calls meet four rows. The first three bring the count from 4 to 1, and the last two
    // must be refused, since a style keeps at least one element.
    for (int i = 0; i < 5; ++i)
    {
      model->deleteElement(model->index(0, 0));
    }
    EXPECT_EQ(1, model->rowCount()) << "the last element stays";
    EXPECT_EQ(1, styleOf(d->GetTempDatabase(), L"Wall")->numElements());
  }, false);
  EXPECT_EQ(3, styleOf(db(), L"Wall")->numElements()) << "Cancel gives the elements back";
}

TEST_F(VyOptionsRichLinesTest, ElementNewStopsAt127Elements)
{
  std::vector<double> many;
  // 126 elements are one below the limit, so a single click on New reaches it and the button can
  // be seen both enabled and disabled.
  for (int i = 0; i < 126; ++i)
    many.push_back(i * 0.1);
  addStyle(db(), L"Many", many);
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Many"));
    auto* add = child<QPushButton>(page, "toolButton_New");
    auto* table = child<QTableView>(page, "tableView");
    EXPECT_TRUE(add->isEnabled());
    table->setCurrentIndex(table->model()->index(0, 0));
    add->click();
    EXPECT_EQ(127, styleOf(d->GetTempDatabase(), L"Many")->numElements());
    EXPECT_FALSE(add->isEnabled()) << "127 is the most a style holds";
    table->setCurrentIndex(table->model()->index(0, 0));
    // Setting the current index from code sends no clicked signal. It is sent by hand so that
    // whatever the page does on a mouse click in the table happens before Delete is pressed.
    emit table->clicked(table->model()->index(0, 0));
    child<QPushButton>(page, "toolButton_Delete")->click();
    EXPECT_EQ(126, styleOf(d->GetTempDatabase(), L"Many")->numElements());
    EXPECT_TRUE(add->isEnabled());
  }, false);
}

TEST_F(VyOptionsRichLinesTest, NewRenameActivateAndDeleteWorkOnTheWorkingCopyUntilOk)
{
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    // The answer has to be queued before the click, because pbNew opens a modal dialog and the
    // click returns only after that dialog is closed.
    VyAnswerNextDialog([](QDialog* ask) {
      // The dialog proposes the name of the selected style with a number added, here Wall with 1,
      // which is still free. OK takes the proposal as it stands.
      EXPECT_EQ(QStringLiteral("Wall1"), ask->findChild<QLineEdit*>("leName")->text());
      ask->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    child<QPushButton>(page, "pbNew")->click();
    OdDbMlineStylePtr made = styleOf(d->GetTempDatabase(), L"Wall1");
    ASSERT_TRUE(made);
    EXPECT_EQ((std::vector<double>{0.5, 0.0, -0.5}), offsets(made.get()));
    made = OdDbMlineStylePtr();
    EXPECT_EQ(OdString(L"Standard"), OdDbMlineStylePtr(OdDbMlineStyle::cast(db()->getCMLSTYLE().openObject().get()))->name())
      << "a new style is not made current";

    // doRename takes the new name first and the old one second. The four refusals cover a change
    // of case only, a style in use, Standard, and a name that the list does not show.
    EXPECT_FALSE(page->doRename(QStringLiteral("WALL1"), QStringLiteral("Wall1"))) << "case alone is no rename";
    EXPECT_FALSE(page->doRename(QStringLiteral("Other"), QStringLiteral("Used"))) << "a used style keeps its name";
    EXPECT_FALSE(page->doRename(QStringLiteral("Other"), QStringLiteral("Standard")));
    EXPECT_FALSE(page->doRename(QStringLiteral("Other"), QStringLiteral("Hidden"))) << "not in the list";
    EXPECT_TRUE(page->doRename(QStringLiteral("Brick"), QStringLiteral("Wall1")));
    OdDbMlineStylePtr brick = styleOf(d->GetTempDatabase(), L"Brick");
    ASSERT_TRUE(brick);
    // A rename has to change both the dictionary key and the name in the record. The lookup above
    // proves the key, this check proves the record.
    EXPECT_EQ(OdString(L"Brick"), brick->name()) << "the name and the key agree";
    brick = OdDbMlineStylePtr();

    select(page, QStringLiteral("Brick"));
    child<QPushButton>(page, "pbActivate")->click();
    EXPECT_EQ(OdString(L"Brick"), OdDbMlineStylePtr(OdDbMlineStyle::cast(d->GetTempDatabase()->getCMLSTYLE().openObject().get()))->name());
    // Brick was free a moment ago; being current is enough to protect it from deletion.
    EXPECT_FALSE(child<QPushButton>(page, "pbDelete")->isEnabled());

    select(page, QStringLiteral("Wall"));
    // Delete asks first. The same button is pressed twice with different replies, so the reply is
    // the only thing that decides whether Wall goes.
    answer = CVyMessageBox::kAnswerCancel;
    child<QPushButton>(page, "pbDelete")->click();
    EXPECT_TRUE(styleOf(d->GetTempDatabase(), L"Wall")) << "Cancel deletes nothing";
    answer = CVyMessageBox::kAnswerOk;
    child<QPushButton>(page, "pbDelete")->click();
    EXPECT_FALSE(styleOf(d->GetTempDatabase(), L"Wall"));
    EXPECT_EQ(-1, child<QComboBox>(page, "cbStyle")->findText(QStringLiteral("Wall")));
    EXPECT_TRUE(messages.back().contains(QStringLiteral("\"Wall\"")));
  }, true);
  // OK keeps the whole chain: the style created as Wall1 and renamed is there, Wall is gone, and
  // the current style of the drawing is the drawing's own Brick.
  EXPECT_TRUE(styleOf(db(), L"Brick"));
  EXPECT_FALSE(styleOf(db(), L"Wall"));
  EXPECT_EQ(styleOf(db(), L"Brick")->objectId(), db()->getCMLSTYLE());
}

TEST_F(VyOptionsRichLinesTest, ActivateThenCancelLeavesTheDrawingsCurrentStyle)
{
  const OdDbObjectId before = db()->getCMLSTYLE();
  run(119, [&](CVyDlgNOptions*, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    child<QPushButton>(page, "pbActivate")->click();
  }, false);
  EXPECT_EQ(before, db()->getCMLSTYLE());
}

TEST_F(VyOptionsRichLinesTest, ThePreviewDrawsTheSampleAtLinetypeScaleFive)
{
  // The drawing gets a scale other than 5, so the checks can tell the scale of the preview from
  // that of the drawing and show that the drawing keeps its 2.
  db()->setLTSCALE(2.0);
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    CVyPreviewWidget* widget = d->previewWidget();
    ASSERT_TRUE(widget && widget->previewDatabase());
    OdDbDatabase* preview = widget->previewDatabase();
    // The preview has a database of its own, so the sample multiline and the changed scale never
    // reach the styles being edited.
    EXPECT_NE(d->GetTempDatabase(), preview);
    EXPECT_DOUBLE_EQ(5.0, preview->getLTSCALE());
    OdDbBlockTableRecordPtr space = preview->getModelSpaceId().safeOpenObject();
    int samples = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbMlinePtr sample = OdDbMline::cast(it->objectId().openObject().get()))
      {
        ++samples;
        EXPECT_EQ(OdString(L"Wall"), OdDbMlineStylePtr(OdDbMlineStyle::cast(sample->style().openObject().get()))->name());
        EXPECT_EQ(2, sample->numVertices());
      }
    // Exactly one sample may remain. A redraw that did not remove the former sample would leave a
    // second multiline here.
    EXPECT_EQ(1, samples);
    CVyQtWidgetOptionsRichLinePreview other;
    other.style = wall;
    // The style id is valid, only the database is missing. Such a request must leave the preview
    // as it was instead of clearing it.
    other.database = nullptr;
    CVyQtWidgetOptionsRichLines::updatePreview(other);
    EXPECT_EQ(preview, widget->previewDatabase()) << "a request without its database draws nothing";
  }, false);
  EXPECT_DOUBLE_EQ(2.0, db()->getLTSCALE());
}

// Export writes every style of the working copy; Load reads them back, by the file's names.
class VyRichLineFilesTest : public VyOptionsRichLinesTest
{
protected:
  // The base constructor has already started the session, so the profile store can be used here.
  // The entry points at the temporary folder, which is where the load dialog then looks for style
  // files.
  VyRichLineFilesTest()
  {
    GetVySystemServices()->GetProfileStore()->SetValue(QStringLiteral("Files/RichLine Style File"), folder.path());
  }
  QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  // Declared in the derived class, so it exists before the constructor body asks for its path. The
  // folder and its files are deleted together with the fixture.
  QTemporaryDir folder;
};

TEST_F(VyRichLineFilesTest, ExportThenLoadBringsBackEveryStyle)
{
  // Two blanks in a row make the name differ from its label: the load dialog lists it with one
  // blank. A style must therefore be loaded by its stored name and not by the text of the list.
  addStyle(db(), L"Two  Blanks", {0.25, -0.25});
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    GetVySystemServices()->SetFileDialogStandIn([&](int mode, const CVyString&, const CVyString& filter,
                                                    const CVyString&, CVyString& result) {
      EXPECT_EQ(4, mode);
      EXPECT_EQ(QStringLiteral("RichLine Style (*.mln)&*.mln&&"), filter.toQString());
      result = CVyString(file("all.mln"));
      return int(kVyNormal);
    });
    child<QPushButton>(page, "pbExport")->click();
    EXPECT_TRUE(messages.empty());
    OdDbDictionaryPtr dict = styleDict(d->GetTempDatabase(), OdDb::kForWrite);
    for (const wchar_t* name : {L"Wall", L"Two  Blanks"})
    {
      // The id is read before the key is removed, because afterwards the name no longer leads to
      // the object. Removing the key does not erase the style, so that is done separately.
      OdDbObjectId id = dict->getAt(name);
      dict->remove(name);
      OdDbObjectPtr(id.openObject(OdDb::kForWrite))->erase();
    }
  }, true);
  ASSERT_FALSE(styleOf(db(), L"Wall"));

  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    VyAnswerNextDialog([&](QDialog* dialog) {
      auto* list = dialog->findChild<QListWidget*>("listWidget");
      QStringList names;
      for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
      EXPECT_EQ((QStringList{"Standard", "Two Blanks", "Used", "Wall"}), names);
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      EXPECT_FALSE(ok->isEnabled());
      // Row 0, Standard, is left out. The rows chosen are a name whose label differs, a style in
      // use and a plain one, which gives two styles loaded and one message.
      list->item(1)->setSelected(true);
      list->item(2)->setSelected(true);
      list->item(3)->setSelected(true);
      EXPECT_TRUE(ok->isEnabled());
      EXPECT_TRUE(dialog->findChild<CVyPreviewWidget*>("stylePreview")->previewDatabase());
      ok->click();
    });
    child<QPushButton>(page, "pbLoad")->click();
    EXPECT_TRUE(styleOf(d->GetTempDatabase(), L"Wall"));
    EXPECT_TRUE(styleOf(d->GetTempDatabase(), L"Two  Blanks")) << "loaded by the name the file gives";
    ASSERT_EQ(1u, messages.size()) << "the used style is not replaced";
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"Used\"")));
  }, true);
  OdDbMlineStylePtr back = styleOf(db(), L"Wall");
  ASSERT_TRUE(back);
  EXPECT_EQ((std::vector<double>{0.5, 0.0, -0.5}), offsets(back.get()));
}

TEST_F(VyRichLineFilesTest, LoadReplacesAnUnusedStyleAndListsFilesOnlyInNameOrder)
{
  {
    // The block closes the stream, so the file is complete before the load dialog reads it. b.mln
    // is written before A.mln so that the order of creation differs from the order by name.
    OdStreamBufPtr out = odSystemServices()->createFile(CVyString(file("b.mln")), Oda::kFileWrite);
    odDbSaveMlineStyleFile(db(), out.get());
  }
  {
    OdSmartPtr<CVyDatabase> other(new CVyDatabase(true));
    addStyle(other.get(), L"Wall", {3.0, 2.0});
    OdStreamBufPtr out = odSystemServices()->createFile(CVyString(file("A.mln")), Oda::kFileWrite);
    odDbSaveMlineStyleFile(other.get(), out.get());
  }
  QDir(folder.path()).mkdir(QStringLiteral("folder.mln"));
  const OdDbObjectId before = styleOf(db(), L"Wall")->objectId();
  // The dialog fills its file list while it is being built, so the files and the folder must exist
  // by now. It is never shown: the test selects in its list and calls getData() itself.
  CVyDlgMLStyleLoad load(nullptr);
  auto* files = load.findChild<QComboBox*>("comboBox");
  ASSERT_EQ(2, files->count()) << "a folder is no style file";
  EXPECT_EQ(QStringLiteral("A.mln"), files->itemText(0));
  auto* list = load.findChild<QListWidget*>("listWidget");
  // The list is sorted by name and A.mln comes from a drawing with Standard and Wall, so the last
  // row is Wall.
  list->item(list->count() - 1)->setSelected(true);
  load.getData(OdSmartPtr<CVyDatabase>(db()));
  OdDbMlineStylePtr wallNow = styleOf(db(), L"Wall");
  // The new definition goes into the existing style object. The id stays the same, so anything
  // that refers to the style keeps a valid reference.
  EXPECT_EQ(before, wallNow->objectId());
  EXPECT_EQ((std::vector<double>{3.0, 2.0}), offsets(wallNow.get())) << "the file's definition replaces it";
  wallNow = OdDbMlineStylePtr();
  files->setCurrentIndex(1);
  EXPECT_TRUE(list->selectedItems().isEmpty()) << "another file clears the selection";
  EXPECT_FALSE(load.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

// Searches the whole tree of tab 4, nested items included, and returns the first item of the
// section that does not have page id 264, or null if there is none. The casts require that every
// item in this tree is a CVyQtOptsTWItem.
QTreeWidgetItem* group(CVyDlgNOptions* d, int section)
{
  QList<QTreeWidgetItem*> all = d->tree(4)->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
  for (QTreeWidgetItem* item : all)
    if (static_cast<CVyQtOptsTWItem*>(item)->sectionId() == section && item->childCount() >= 0 &&
        static_cast<CVyQtOptsTWItem*>(item)->pageId() != 264)
      return item;
  return nullptr;
}

TEST_F(VyOptionsRichLinesTest, TheOverviewListsTheStylesWithTheirRenameRights)
{
  {
    OdDbDictionaryPtr dict = styleDict(db(), OdDb::kForWrite);
    // The key and the record are both put in capitals, yet the overview is expected to say
    // Standard, so the label does not simply repeat the stored spelling.
    dict->setName(L"Standard", L"STANDARD");
    styleOf(db(), L"STANDARD", OdDb::kForWrite)->setName(L"STANDARD");
  }
  // Line weights are stored in hundredths of a millimetre, so 211 reads as 2.11 mm. LWUNITS is set
  // to 1 for millimetres, since the label depends on the unit.
  db()->setCELWEIGHT(OdDb::LineWeight(211));
  GetVySystemServices()->GetApplicationServices()->SetInt(L"LWUNITS", 1);
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    d->reInitActiveDraftingStyles();
    QTreeWidgetItem* richLines = group(d, 101);
    ASSERT_TRUE(richLines);
    EXPECT_EQ(QStringLiteral("RichLine: Standard"), richLines->text(0));
    ASSERT_EQ(3, richLines->childCount());
    // An entry can be renamed in place only under the rules of the page: Standard is protected,
    // Used has a multiline, and only Wall is free.
    const struct
    {
      const char* label;
      bool renameable;
    } expected[] = {{"Standard", false}, {"Used", false}, {"Wall", true}};
    for (int i = 0; i < 3; ++i)
    {
      EXPECT_EQ(QString::fromLatin1(expected[i].label), richLines->child(i)->text(0));
      EXPECT_EQ(expected[i].renameable, bool(richLines->child(i)->flags() & Qt::ItemIsEditable)) << i;
    }
    EXPECT_FALSE(richLines->child(0)->data(0, Qt::DecorationRole).value<QIcon>().isNull()) << "the active style";
    EXPECT_EQ(QStringLiteral("Line Weight: 2.11 mm"), group(d, 107)->text(0));
    page->doRename(QStringLiteral("Brick"), QStringLiteral("Wall"));
    d->reInitActiveDraftingStyles();
    // With Wall renamed the sorted names are Brick, Standard, Used, so row 0 changes from Standard
    // to Brick. The count of 3 shows that the second call fills the existing entries and appends
    // none.
    EXPECT_EQ(QStringLiteral("Brick"), richLines->child(0)->text(0)) << "entries follow the sorted names";
    EXPECT_EQ(QStringLiteral("Brick"), richLines->child(0)->toolTip(0)) << "a reused entry takes the new tool tip";
    EXPECT_EQ(3, richLines->childCount());
  }, false);
}

// Returns the direct child with exactly this label, or null. A null group is accepted, so a failed
// group() can be passed straight in.
QTreeWidgetItem* entry(QTreeWidgetItem* group, const QString& label)
{
  for (int i = 0; group && i < group->childCount(); ++i)
    if (group->child(i)->text(0) == label)
      return group->child(i);
  return nullptr;
}

// Names the style of the first multiline in the preview, or gives an empty string if the preview
// has none, so a comparison with a real name then fails.
OdString sampleStyle(CVyPreviewWidget* widget)
{
  OdDbBlockTableRecordPtr space = widget->previewDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    if (OdDbMlinePtr sample = OdDbMline::cast(id.openObject().get()))
      return OdDbMlineStylePtr(OdDbMlineStyle::cast(sample->style().openObject().get()))->name();
  return OdString();
}

TEST_F(VyOptionsRichLinesTest, ThePreviewIsZoomedToTheSampleAndAnOverviewEntryShowsItsStyle)
{
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    select(page, QStringLiteral("Wall"));
    CVyPreviewWidget* widget = d->previewWidget();
    ASSERT_TRUE(widget && widget->previewDatabase());
    {
      OdDbViewportTablePtr table = widget->previewDatabase()->getViewportTableId().safeOpenObject();
      OdDbViewportTableRecordPtr view = table->getAt(L"*Active").safeOpenObject();
      // The extents are calculated anew before they are read, because the stored values need not
      // match the sample drawn last.
      widget->previewDatabase()->updateExt();
      const OdGePoint3d low = widget->previewDatabase()->getEXTMIN(), high = widget->previewDatabase()->getEXTMAX();
      EXPECT_NEAR((low.x + high.x) / 2, view->centerPoint().x, 1e-9);
      EXPECT_NEAR((low.y + high.y) / 2, view->centerPoint().y, 1e-9);
      // 6 units widened by 2 percent give 6 * 1.02 = 6.12.
      EXPECT_NEAR(6.12, view->width(), 1e-9) << "the 6 units of the sample with a 2 percent margin";
      EXPECT_LT(view->height(), view->width());
    }
    EXPECT_EQ(OdString(L"Wall"), sampleStyle(widget));

    d->reInitActiveDraftingStyles();
    QTreeWidgetItem* used = entry(group(d, 101), QStringLiteral("Used"));
    ASSERT_TRUE(used);
    // The slot is called directly, which spares the test from moving the selection in a tree that
    // is not on screen.
    static_cast<CVyQtOptionsTreeWidget*>(used->treeWidget())->onCurrentItemChanged(used);
    EXPECT_EQ(OdString(L"Used"), sampleStyle(widget)) << "the entry made current draws its own style";
    // The section item has no style of its own, so the sample of the entry chosen before stays in
    // place.
    static_cast<CVyQtOptionsTreeWidget*>(used->treeWidget())->onCurrentItemChanged(group(d, 101));
    EXPECT_EQ(OdString(L"Used"), sampleStyle(widget)) << "the section item itself draws no entry";
  }, false);
}

TEST_F(VyOptionsRichLinesTest, ADoubleClickMakesAnEntryCurrentUntilCancel)
{
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (const wchar_t* name : {L"Walls", L"Frozen"})
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    // A frozen layer cannot be made current, which makes this one the case that must be refused
    // with a message.
    if (OdString(name) == OdString(L"Frozen"))
      layer->setIsFrozen(true);
    layers->add(layer);
  }
  // Lets go of the layer table, which was opened for writing, before the dialog works with it.
  layers = OdDbLayerTablePtr();
  const OdDbObjectId layerBefore = db()->getCLAYER();
  const OdDbObjectId styleBefore = db()->getCMLSTYLE();
  run(119, [&](CVyDlgNOptions* d, CVyQtWidgetOptionsRichLines* page) {
    d->reInitActiveDraftingStyles();
    QTreeWidgetItem* layerGroup = group(d, 99);
    d->onActiveStylesDoubleClicked(entry(layerGroup, QStringLiteral("0")), 0);
    EXPECT_TRUE(messages.empty()) << "the current layer is no fault";
    // Two separate rules protect layer 0: here it is current, and further down it is no longer
    // current but still may not be renamed.
    EXPECT_FALSE(entry(layerGroup, QStringLiteral("0"))->flags() & Qt::ItemIsEditable);
    d->onActiveStylesDoubleClicked(entry(layerGroup, QStringLiteral("Frozen")), 0);
    ASSERT_EQ(1u, messages.size());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Specified layer cannot be made active.")));
    // The refused layer must leave the current one as it was, not just show the message.
    EXPECT_EQ(layerBefore, d->GetTempDatabase()->getCLAYER());
    d->onActiveStylesDoubleClicked(entry(layerGroup, QStringLiteral("Walls")), 0);
    EXPECT_EQ(QStringLiteral("Layer: Walls"), layerGroup->text(0));
    EXPECT_EQ(OdString(L"Walls"), OdDbSymbolTableRecord::nameOf(d->GetTempDatabase()->getCLAYER()));
    EXPECT_FALSE(entry(layerGroup, QStringLiteral("Walls"))->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(entry(layerGroup, QStringLiteral("0"))->flags() & Qt::ItemIsEditable) << "0 stays protected";

    QTreeWidgetItem* richLines = group(d, 101);
    d->onActiveStylesDoubleClicked(entry(richLines, QStringLiteral("Wall")), 0);
    EXPECT_EQ(wall, d->GetTempDatabase()->getCMLSTYLE());
    // Only the active entry carries an icon, so the former one has to lose it when Wall takes
    // over.
    EXPECT_TRUE(entry(richLines, QStringLiteral("Standard"))->data(0, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(entry(richLines, QStringLiteral("Wall"))->flags() & Qt::ItemIsEditable);

    // onADSStyleModify works on the selected entry. The selection is cleared first so that Used is
    // the only candidate.
    d->tree(4)->clearSelection();
    entry(richLines, QStringLiteral("Used"))->setSelected(true);
    d->onADSStyleModify();
    EXPECT_EQ(QStringLiteral("Used"), child<QComboBox>(page, "cbStyle")->currentText()) << "Modify shows the style";
    EXPECT_TRUE(d->tree(4)->getItem(119)->isExpanded());
    EXPECT_FALSE(d->tree(4)->getItem(108)->isExpanded());
  }, false);
  EXPECT_EQ(layerBefore, db()->getCLAYER());
  EXPECT_EQ(styleBefore, db()->getCMLSTYLE());
}

TEST_F(VyOptionsRichLinesTest, RichLineStyleOpensTheDialogAtTheRichLineEntry)
{
  CVyQtCommandMLStyle command;
  EXPECT_EQ(1253, command.GetHelpId());
  int helpId = 0, start = 0;
  bool pageShown = false;
  // The command builds the dialog itself, so run() cannot be used. The runner only notes the state
  // and cancels. The variables start at 0 and false, so the checks fail if no dialog was opened at
  // all.
  CVyDlgNOptions::SetModalRunner([&](CVyDlgNOptions* d) {
    helpId = d->GetHelpId();
    start = d->startId();
    pageShown = d->findChild<CVyQtWidgetOptionsRichLines*>() != nullptr && d->currentTab() == 4;
    d->dialogButton(QDialogButtonBox::Cancel)->click();
    return d->result();
  });
  // The command reports normal completion even though the dialog was cancelled.
  EXPECT_EQ(kVyNormal, command.Execute(&context));
  EXPECT_TRUE(pageShown);
  EXPECT_EQ(119, start);
  EXPECT_EQ(1965, helpId) << "showing the tab gives the dialog the tab's topic";
}
} // namespace
