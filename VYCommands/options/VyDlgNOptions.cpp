/*
 * Runs the Options dialog: seven tabs on one stacked widget, the first five holding trees of
 * option pages, each tab built when it is first shown. exec opens a transaction, saves the system
 * variables, fills the interface and enters a modal loop, which it leaves and re-enters while a
 * page has an angle or a point picked in the drawing; a guard calls rollBack however that run
 * ends. Static members record the running dialog, its trees, the tabs built and the last tab used.
 * A second instance made meanwhile gets no interface, and its exec refuses to run.
 */
#include "VyDlgNOptions.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyHostServices.h"
#include "CVyPreviewWidget.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbIdMapping.h"
#include "VyLayerTableCopyHelper.h"
#include "VyDlgNOptionsSearch.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "VyQtWidgetOptionsText.h"
#include "ui_CVyDlgNOptions.h"

#include <QBitmap>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

// Set by exec, not by the constructor: a dialog that is only constructed does not keep another
// from running.
CVyDlgNOptions* CVyDlgNOptions::ms_inst = nullptr;
int CVyDlgNOptions::ms_lastTab = 0;
// One bit for each tab already built: tab 3 is 1 << 3 = 8. Cleared with the running dialog,
// because its widgets go with it.
int CVyDlgNOptions::ms_tabFlags = 0;
bool CVyDlgNOptions::ms_execNotAllowed = false;
// Filled by SetupUI with pointers to child widgets, so the destructor has to empty it.
CVyDlgNOptions::MainTree CVyDlgNOptions::ms_mainTreeWidgets[5] = {};

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgNOptions", text);
}

CVyDlgNOptions::ModalRunner g_modalRunner;

struct TabInfo
{
  const char* title;
  int helpId;
};
// The index is the tab number, which is also the page index in the stacked widget; tabButton and
// the focus list in updateTabButtons keep the same order. The titles are only marked here and are
// translated when a tab is shown.
const TabInfo kTabs[7] = {
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - File Locations"), 1974},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - System Options"), 1962},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - User Preferences"), 1963},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - Drawing Settings"), 1964},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - Drafting Styles"), 1965},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - Add-Ins"), 1966},
  {QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options - Profiles"), 1967},
};

std::vector<int> range(int first, int last)
{
  std::vector<int> ids;
  for (int id = first; id <= last; ++id)
    ids.push_back(id);
  return ids;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
  std::vector<int> ids;
  for (const std::vector<int>& part : parts)
    ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

CVyApplicationServices* appServices()
{
  return GetVySystemServices()->GetApplicationServices();
}
} // namespace

// The runner is shared by every dialog and stays set until it is replaced; an empty one brings
// back the normal modal loop.
void CVyDlgNOptions::SetModalRunner(ModalRunner runner)
{
  g_modalRunner = std::move(runner);
}

CVyDlgNOptions::CVyDlgNOptions(OdSmartPtr<CVyDatabase> database, CVyCommandContext* context, int startId,
                               QWidget* parent)
  : CVyDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_commandContext(context),
    m_startId(startId),
    m_database(database.get()),
    m_sysVarBackup(database.get())
{
  CVyQtOptionsTreeWidget::ms_lastItem = nullptr;
  // Another dialog is running. This instance stops here with m_ui null, which is why the accessors
  // below test it, and exec reads the flag.
  if (ms_inst)
  {
    ms_execNotAllowed = true;
    return;
  }
  ms_inst = nullptr;
  m_ui = std::make_unique<Ui_CVyDlgNOptions>();
  m_ui->setupUi(this);
  m_search = new CVyDlgNOptionsSearch(this);
  m_searchTimer = new QTimer(this);
  m_searchTimer->setSingleShot(true);
  connect(m_searchTimer, &QTimer::timeout, this, &CVyDlgNOptions::slotTimerEvent);
  m_highlighter = new QLabel(this, Qt::ToolTip | Qt::WindowStaysOnTopHint);
  QPixmap marker(QStringLiteral(":/images/shared/activate.png"));
  // Without the image a green square of 16 by 16 pixels stands in; it has no mask, so the mask
  // step below is skipped.
  if (marker.isNull())
  {
    marker = QPixmap(16, 16);
    marker.fill(QColor(0, 160, 0));
  }
  m_highlighter->setPixmap(marker);
  if (!marker.mask().isNull())
    m_highlighter->setMask(marker.mask());
  m_highlighter->resize(marker.size());
  m_highlighter->setFocusPolicy(Qt::NoFocus);
  m_highlighter->setAttribute(Qt::WA_TranslucentBackground);
  m_highlighter->hide();
  m_keywordModel = new QStringListModel(this);
  m_keywordFilter = new QSortFilterProxyModel(this);
  m_keywordFilter->setSourceModel(m_keywordModel);
  m_keywordFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
  installEventFilter(this);
  if (QPushButton* apply = m_ui->buttonBox->button(QDialogButtonBox::Apply))
    apply->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  connect(m_ui->stackedWidget, &QStackedWidget::currentChanged, this, &CVyDlgNOptions::onStackedWidgetTabChanged);
}

CVyDlgNOptions::~CVyDlgNOptions()
{
  // A refused second instance only lifts the flag: the other static members belong to the dialog
  // that is still running.
  if (ms_execNotAllowed && ms_inst != this)
  {
    ms_execNotAllowed = false;
    return;
  }
  if (m_ui)
    ms_lastTab = m_ui->stackedWidget->currentIndex();
  ms_execNotAllowed = false;
  ms_tabFlags = 0;
  ms_inst = nullptr;
  for (MainTree& entry : ms_mainTreeWidgets)
    entry = MainTree{};
}

int CVyDlgNOptions::currentTab() const
{
  return m_ui ? m_ui->stackedWidget->currentIndex() : -1;
}

CVyQtOptionsTreeWidget* CVyDlgNOptions::tree(int tab) const
{
  if (!m_ui)
    return nullptr;
  CVyQtOptionsTreeWidget* trees[] = {m_ui->tvFileLocations, m_ui->tvSystemOptions, m_ui->tvUserPreferences,
                                     m_ui->tvDrawingSettings, m_ui->tvDraftingStyles};
  return tab >= 0 && tab < 5 ? trees[tab] : nullptr;
}

QAbstractButton* CVyDlgNOptions::tabButton(int tab) const
{
  if (!m_ui)
    return nullptr;
  // The numbers in the button names do not follow the tabs: tab 0 is toolButton, tab 1 is
  // toolButton_7 and the rest count down to toolButton_2 for tab 6.
  QAbstractButton* buttons[] = {m_ui->toolButton,   m_ui->toolButton_7, m_ui->toolButton_6, m_ui->toolButton_5,
                                m_ui->toolButton_4, m_ui->toolButton_3, m_ui->toolButton_2};
  return tab >= 0 && tab < 7 ? buttons[tab] : nullptr;
}

QAbstractButton* CVyDlgNOptions::dialogButton(int standardButton) const
{
  return m_ui ? m_ui->buttonBox->button(QDialogButtonBox::StandardButton(standardButton)) : nullptr;
}

CVyQtWidgetOptionsBase* CVyDlgNOptions::GetWidgetById(int pageId) const
{
  for (const MainTree& entry : ms_mainTreeWidgets)
    if (entry.tree)
      if (CVyQtWidgetOptionsBase* page = entry.tree->getWidgetItem(pageId))
        return page;
  return nullptr;
}

void CVyDlgNOptions::cropLabel(QString& label)
{
  if (label.isNull() || label.size() < 100)
    return;
  // The start and the end are kept and the middle is cut: 300 characters become 47 + 6 + 53 = 106.
  label = label.left(47) + QStringLiteral("......") + label.right(53);
}

int CVyDlgNOptions::exec()
{
  // Returns before ms_inst or the transaction is touched, so the running dialog is not disturbed.
  if (ms_execNotAllowed)
  {
    const CVyString refusal(tr("Requires to reopen Options dialog. Command cannot be transparent."));
    if (CVyUserIO* io = GetVyUserIO(m_commandContext))
      io->PrintMessage(refusal);
    else
      GetVySystemServices()->Print(refusal);
    return 0;
  }
  ms_inst = this;
  m_dialogCanceled = m_okButtonPressed = m_profileResetPending = false;
  // The transaction and the saved variables must come before SetupUI, so that whatever building
  // the pages changes can be taken back.
  m_database->startTransaction();
  m_transactionOpen = true;
  m_sysVarBackup.SaveSysVars(appServices());
  // Child styles that exist now are not new to this run: Apply moves dimensions only to the
  // children made while the dialog is open.
  GetDimSubStyles(m_database, m_dimSubStyles);
  // Every way out but OK gives the drawing and the settings back: a refused or cancelled
  // run, a cancelled pick, an error of a page.
  struct RollBackGuard
  {
    CVyDlgNOptions* dialog;
    ~RollBackGuard()
    {
      // The guard may run while an exception unwinds the stack, and a second one leaving a
      // destructor would end the program.
      try
      {
        dialog->rollBack();
      }
      catch (const OdError&)
      {
      }
    }
  } guard{this};
  SetupUI();
  // Results 3 and 4 mean that the dialog hid itself for an angle or a point pick; after the pick
  // it is shown again. 0 is a cancelled dialog and 1 an accepted one. A cancelled pick ends the
  // whole command.
  for (;;)
  {
    const int r = runModal();
    if (r == 3 || r == 4)
    {
      if ((r == 3 ? pickAngle() : pickPoint()) == kVyCancel)
        return kVyCancel;
      GetVyUserIO(m_commandContext)->PrintMessage(CVyString(tr("Resuming OPTIONS command.")));
      continue;
    }
    if (r == 0 || r == 1)
      return r;
  }
}

int CVyDlgNOptions::runModal()
{
  // Clears the 3 or 4 left by an earlier pick, which would otherwise be read as a new request.
  setResult(0);
  if (g_modalRunner)
  {
    // A runner may never show the window, so the start tab is chosen by hand here; the null event
    // keeps the base class out.
    showEvent(nullptr);
    return g_modalRunner(this);
  }
  return CVyDialog::exec();
}

// The value picked goes to the asking page; Enter or another answer without a value leaves it.
int CVyDlgNOptions::pickAngle()
{
  CVyUserIO* io = GetVyUserIO(m_commandContext);
  const double shown = 0.0;
  io->SetInputFlags(0);
  double angle = 0.0;
  const int r = io->GetAngle(io->FormatAnglePrompt(CVyString(tr("Specify rotation angle")), &shown), nullptr,
                             nullptr, angle);
  if (r == kVyNormal)
    emit m_ui->tvDrawingSettings->setUnitSystemAngle(angle);
  return r;
}

int CVyDlgNOptions::pickPoint()
{
  CVyUserIO* io = GetVyUserIO(m_commandContext);
  // m_pickPoint points at a value owned by whoever asked for the pick and is read after the dialog
  // has been hidden, so it must live until then. Without one the prompt offers the origin.
  const OdGePoint3d shown = m_pickPoint ? OdGePoint3d(m_pickPoint->x, m_pickPoint->y, 0) : OdGePoint3d::kOrigin;
  io->SetInputFlags(0);
  OdGePoint3d point;
  const int r = io->GetPoint(io->FormatPointPrompt(CVyString(tr("Specify point")), &shown), nullptr, nullptr, point);
  if (r == kVyNormal)
    emit m_ui->tvDrawingSettings->setPosition(OdGePoint2d(point.x, point.y));
  return r;
}

void CVyDlgNOptions::onProcessPickAngle()
{
  // The result is set first because hide ends the modal loop, which then returns it to runModal.
  setResult(3);
  hide();
}

void CVyDlgNOptions::onProcessPickPoint(OdGePoint2d* dp)
{
  if (dp)
    m_pickPoint = dp;
  setResult(4);
  hide();
}

void CVyDlgNOptions::showEvent(QShowEvent* event)
{
  updateSelectionTab();
  if (event)
    CVyDialog::showEvent(event);
}

// A start id from 0 to 6 is a position among the visible tab buttons, unless a tree declares
// it: 1 is the System section of File Locations, which navigation has shown already.
void CVyDlgNOptions::updateSelectionTab()
{
  if (m_startId < 0 || m_startId > 6)
    return;
  for (const MainTree& entry : ms_mainTreeWidgets)
    if (entry.tree && entry.tree->isDeclared(m_startId))
      return;
  // Hidden buttons are not counted. With the button of tab 5 hidden, start id 5 passes tabs 0 to 4
  // and lands on tab 6.
  int visible = 0;
  for (int tab = 0; tab < 7; ++tab)
  {
    if (tabButton(tab)->isHidden())
      continue;
    if (visible++ == m_startId)
    {
      updateTabButtons(tab);
      return;
    }
  }
}

void CVyDlgNOptions::onStackedWidgetTabChanged(int)
{
  m_lastResetProfile = QString();
}

void CVyDlgNOptions::onModification()
{
  if (QPushButton* apply = m_ui->buttonBox->button(QDialogButtonBox::Apply))
    apply->setEnabled(true);
}

// Apply stays enabled while a page still holds a change (one page saved on hide says
// unmodified for itself only).
void CVyDlgNOptions::onUnModification()
{
  if (anyPageModified())
    return;
  if (QPushButton* apply = m_ui->buttonBox->button(QDialogButtonBox::Apply))
    apply->setEnabled(false);
}

bool CVyDlgNOptions::anyPageModified() const
{
  for (int tab = 0; tab < 5; ++tab)
    for (CVyQtWidgetOptionsBase* page : tree(tab)->pages())
      if (page->isModified())
        return true;
  return false;
}

void CVyDlgNOptions::SetupUI()
{
  m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
  ms_mainTreeWidgets[0] = {m_ui->tvFileLocations, &CVyDlgNOptions::on_toolButton_clicked};
  ms_mainTreeWidgets[1] = {m_ui->tvSystemOptions, &CVyDlgNOptions::on_toolButton_7_clicked};
  ms_mainTreeWidgets[2] = {m_ui->tvUserPreferences, &CVyDlgNOptions::on_toolButton_6_clicked};
  ms_mainTreeWidgets[3] = {m_ui->tvDrawingSettings, &CVyDlgNOptions::on_toolButton_5_clicked};
  ms_mainTreeWidgets[4] = {m_ui->tvDraftingStyles, &CVyDlgNOptions::on_toolButton_4_clicked};
  declareIds();
  for (int i = 0; i < m_ui->stackedWidget->count(); ++i)
    if (QLayout* layout = m_ui->stackedWidget->widget(i)->layout())
      layout->setContentsMargins(0, 0, 0, 0);
  m_activeDraftingStylesItem = nullptr;
  m_ui->tableWidget_SS->verticalHeader()->hide();
  m_ui->tableWidget_SS->horizontalHeader()->setStretchLastSection(true);
  m_ui->tableWidget_SS->horizontalHeader()->setSectionsClickable(false);
  m_ui->tableWidget_SS->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
  m_ui->tableWidget->horizontalHeader()->setMinimumSectionSize(50);
  m_ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_ui->tableWidget->horizontalHeader()->hide();
  m_ui->tableWidget->verticalHeader()->hide();
  createMenus();
  // The keyword list is built on a blank drawing, so that building the pages reads nothing
  // of the user's drawing.
  CVyDatabase* drawing = m_database;
  // The blank drawing stands in for the user's only during loadKeywordList. m_database is a plain
  // pointer, so the holder is swapped along with it and both name the same drawing.
  OdSmartPtr<CVyDatabase> held = m_databaseHolder;
  OdSmartPtr<CVyDatabase> blank(new CVyDatabase(true));
  blank->setMEASUREMENT(drawing->getMEASUREMENT());
  m_database = blank.get();
  m_databaseHolder = blank;
  loadKeywordList();
  m_database = drawing;
  m_databaseHolder = held;
  // Comes after the swap back, so that the trees work on the user's drawing and not on the blank
  // one.
  for (int tab = 0; tab < 5; ++tab)
    tree(tab)->setEnvironment(OdSmartPtr<CVyDatabase>(drawing), GetVyUserIO(m_commandContext), m_commandContext);
  updateTabButtons(ms_lastTab);
  // This is the button of tab 5, so the tab cannot be reached by a click and is not counted in
  // updateSelectionTab.
  m_ui->toolButton_3->hide();
  m_addInsOrderChanged = false;
  connect(m_ui->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CVyDlgNOptions::applyButton);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CVyDialog::Help);
  if (m_startId == -1)
  {
    m_ui->stackedWidget->setCurrentIndex(ms_lastTab);
  }
  else
  {
    ms_lastTab = m_startId;
    navigateToWidget(m_startId, nullptr, nullptr);
  }
  // Connected only now, so that signals sent while the first pages are built do not enable Apply.
  connectTrees();
  m_lastResetProfile = QString();
}

// Tells each tree which page ids belong to it, so that an id can be traced to its tree whether or
// not its page has been built.
void CVyDlgNOptions::declareIds()
{
  m_ui->tvFileLocations->declare({1, 14, 29});
  m_ui->tvSystemOptions->declare(join({range(36, 42), {128, 129, 268, 269}, range(271, 282), range(284, 290),
                                       {292, 291}, range(293, 303), range(406, 411)}));
  // The thumbnail page (283) is built in Drawing Settings, the pointer cues (313) and
  // preview filter (317) pages in User Preferences: each is declared where it is built.
  m_ui->tvDrawingSettings->declare(join({{81, 85, 88, 89, 367, 368, 369, 91}, range(343, 362), {283}}));
  // These ids are declared only where the standard manager exists; elsewhere no tree claims them.
  if (GetVyStandardManager())
    m_ui->tvDrawingSettings->declare({130, 363, 364, 365, 366});
  m_ui->tvUserPreferences->declare(join({range(321, 324), {44, 53, 54, 55, 56, 45, 58, 310, 304, 305, 307, 412, 308,
                                                           309, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320},
                                         range(325, 331), {340, 341, 342}}));
  if (appServices()->GetFlags2() & 0x800000)
    m_ui->tvUserPreferences->declare({59, 306});
  m_ui->tvUserPreferences->declare({332, 338, 333, 334, 335, 336, 337, 339});
  m_ui->tvDraftingStyles->declare(join({{95, 108, 109, 119, 120, 121}, range(370, 393), {266}}));
}

void CVyDlgNOptions::connectTrees()
{
  connect(m_ui->tvDrawingSettings, &CVyQtOptionsTreeWidget::processPickAngle, this,
          &CVyDlgNOptions::onProcessPickAngle);
  connect(m_ui->tvDrawingSettings, &CVyQtOptionsTreeWidget::processPickPoint, this,
          &CVyDlgNOptions::onProcessPickPoint);
  // Starts at 1: the File Locations tree is not connected to the Apply button here.
  for (int tab = 1; tab < 5; ++tab)
  {
    connect(tree(tab), &CVyQtOptionsTreeWidget::modified, this, &CVyDlgNOptions::onModification);
    connect(tree(tab), &CVyQtOptionsTreeWidget::unmodified, this, &CVyDlgNOptions::onUnModification);
  }
  // A view lays out its rows again on layoutChanged. The model is the context object, so the
  // connection ends when the model is deleted.
  QAbstractItemModel* model = m_ui->tvDraftingStyles->model();
  connect(this, &CVyDlgNOptions::adsChanged, model, [model] { emit model->layoutChanged(); });
}

void CVyDlgNOptions::createMenus()
{
  m_expandCollapseMenu = new QMenu(this);
  m_collapseAllAction = m_expandCollapseMenu->addAction(tr("Collapse all"), this, &CVyDlgNOptions::onCollapseAll);
  m_expandAllAction = m_expandCollapseMenu->addAction(tr("Expand all"), this, &CVyDlgNOptions::onExpandAll);
  using Slot = void (CVyDlgNOptions::*)(const QPoint&);
  // The two arrays run in step: one menu serves all four trees, and a handler of its own for each
  // tree tells which one was clicked. The drafting styles tree gets no menu.
  const Slot handlers[] = {&CVyDlgNOptions::activeExpandCollapseCtxMenuReqFL, &CVyDlgNOptions::activeExpandCollapseCtxMenuReqSO,
                        &CVyDlgNOptions::activeExpandCollapseCtxMenuReqUP, &CVyDlgNOptions::activeExpandCollapseCtxMenuReqDS};
  CVyQtOptionsTreeWidget* trees[] = {m_ui->tvFileLocations, m_ui->tvSystemOptions, m_ui->tvUserPreferences,
                                     m_ui->tvDrawingSettings};
  for (int i = 0; i < 4; ++i)
  {
    trees[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trees[i], &QWidget::customContextMenuRequested, this, handlers[i]);
  }
}

void CVyDlgNOptions::updateTabButtons(int tab)
{
  // An index outside 0 to 6 leaves every button unchecked and the shown tab as it is.
  for (int i = 0; i < 7; ++i)
    tabButton(i)->setChecked(i == tab);
  if (tab < 0 || tab > 6)
    return;
  // The bit is set before the build, so that a call coming back here during it does not build the
  // tab twice.
  if (!(ms_tabFlags & (1 << tab)))
  {
    ms_tabFlags |= 1 << tab;
    buildTab(tab);
  }
  setWindowTitle(tr(kTabs[tab].title));
  // A help id equal to kKeptHelpId is left alone; otherwise the help topic follows the tab.
  if (m_helpId != kKeptHelpId)
    m_helpId = kTabs[tab].helpId;
  QWidget* focus[] = {m_ui->tvFileLocations, m_ui->tvSystemOptions, m_ui->tvUserPreferences, m_ui->tvDrawingSettings,
                      m_ui->tvDraftingStyles, m_ui->tableWidget_SS, m_ui->tableWidget};
  focus[tab]->setFocus(Qt::TabFocusReason);
  m_ui->stackedWidget->setCurrentIndex(tab);
}

void CVyDlgNOptions::buildTab(int tab)
{
  switch (tab)
  {
  case 0: initFileLocations(); break;
  case 1: initSystemOptions(); break;
  case 2: initUserPreferences(); break;
  case 3: initDrawingSettings(); break;
  case 4: initDraftingStyles(0); break;
  case 5:
    m_insideTabInit = true;
    m_ui->pushButton_SS_Down->setEnabled(false);
    m_ui->pushButton_SS_Up->setEnabled(false);
    m_ui->pushButton_SS_Remove->setEnabled(false);
    m_insideTabInit = false;
    break;
  default: initProfiles(); break;
  }
}


// The File Locations entries come with the host's file location settings.
void CVyDlgNOptions::initFileLocations()
{
  beginTree(m_ui->tvFileLocations);
  endTree(m_ui->tvFileLocations);
}

void CVyDlgNOptions::initProfiles()
{
  m_insideTabInit = true;
  m_ui->tableWidget->clearContents();
  m_ui->tableWidget->setRowCount(0);
  m_lastResetProfile = QString();
  m_insideTabInit = false;
}

void CVyDlgNOptions::activatePreviewFrames(int pageId)
{
  QWidget* frames[] = {m_ui->previewDSText, m_ui->previewDSDim, m_ui->previewDSRichLine, m_ui->previewDSTable,
                       m_ui->previewMLStyle};
  const int pages[] = {370, 371, 390, 391, 392};
  // 0 asks for the page that goes with the tree item last used: the two arrays run in step, so
  // section 101 gives page 390 and its frame, the third. Section 95 leaves the panel as it is; no
  // item, or an unlisted section, gives -1 and hides it.
  if (pageId == 0)
  {
    const int section = CVyQtOptionsTreeWidget::ms_lastItem ? CVyQtOptionsTreeWidget::ms_lastItem->sectionId() : 0;
    const int sections[] = {96, 97, 101, 102, 103};
    if (section == 95)
      return;
    pageId = -1;
    for (int i = 0; i < 5; ++i)
      if (section == sections[i])
        pageId = pages[i];
  }
  int shown = -1;
  for (int i = 0; i < 5; ++i)
    if (pageId == pages[i])
      shown = i;
  m_ui->previewFrame->setVisible(shown >= 0);
  if (shown < 0)
    return;
  for (int i = 0; i < 5; ++i)
    frames[i]->setVisible(i == shown);
  m_ui->lePreviewText->setVisible(pageId == 370);
  m_ui->gbDimDescription->setVisible(pageId == 371);
  m_ui->lvlPreview->setText(tr("Preview:"));
  if (pageId == 370)
  {
    // Made anew each time, so that it exists once however often the text page is shown.
    disconnect(m_ui->lePreviewText, &QLineEdit::textChanged, this, &CVyDlgNOptions::onTextPreviewChanged);
    connect(m_ui->lePreviewText, &QLineEdit::textChanged, this, &CVyDlgNOptions::onTextPreviewChanged);
  }
}

void CVyDlgNOptions::onTextPreviewChanged(const QString& text)
{
  // A current text style that does not open shows nothing new.
  OdDbTextStyleTableRecordPtr style =
    m_database ? OdDbTextStyleTableRecord::cast(m_database->getTEXTSTYLE().openObject().get()) : OdDbTextStyleTableRecordPtr();
  if (!style)
    return;
  // The members are filled by position, so their order must match the struct.
  CVyQtWidgetOptionsTextPreview preview{style,           style->isVertical(),     style->isBackwards(), style->isUpsideDown(),
                                        style->xScale(), style->obliquingAngle(), text};
  CVyQtWidgetOptionsText::updatePreview(preview);
}

void CVyDlgNOptions::GetTempStyleId(OdDbObjectId drawingId, OdDbObjectId& workingId) const
{
  // A null id tells the caller that the style has no working copy; the map leads from drawing ids
  // to working ids.
  workingId = OdDbObjectId();
  auto it = m_styleIdMap.find(drawingId);
  if (it != m_styleIdMap.end())
    workingId = it->second;
}

void CVyDlgNOptions::GetOriginalStyleId(OdDbObjectId workingId, OdDbObjectId& drawingId) const
{
  drawingId = OdDbObjectId();
  // The map is keyed the other way, so it is walked to the first match; no match leaves the null
  // id.
  for (const auto& pair : m_styleIdMap)
    if (pair.second == workingId)
    {
      drawingId = pair.first;
      return;
    }
}

OdSmartPtr<CVyDatabase> CVyDlgNOptions::CreateDummyPreviewDatabase()
{
  // No dialog need be running: then the measurement is 0 and no layer is copied into the preview.
  CVyDatabase* source = ms_inst ? ms_inst->GetTempDatabase() : nullptr;
  const int measurement = source ? source->getMEASUREMENT() : 0;
  OdSmartPtr<CVyDatabase> preview = GetVySystemServices()->GetApplicationServices()->CreateDatabase(1, measurement);
  if (!preview)
    preview = OdSmartPtr<CVyDatabase>(new CVyDatabase(true));
  preview->setMEASUREMENT(measurement);
  if (source)
  {
    // The preview draws on a copy of the current layer; "0" and Defpoints stay the preview's own.
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, preview.get());
    // OdStaticRxObject is not destroyed by reference counting, so one static helper can serve each
    // call.
    static OdStaticRxObject<CVyLayerTableCopyHelper> helper;
    CVyLayerTableCopyHelper::Scope scope(helper);
    try
    {
      source->wblockCloneObjects({source->getCLAYER()}, preview->getLayerTableId(), *mapping, OdDb::kDrcReplace, false);
    }
    catch (const OdError&)
    {
      // A layer that does not copy leaves the preview on its own layer.
    }
  }
  preview->setCECOLOR(OdCmColor(OdCmEntityColor::kByLayer));
  return preview;
}

CVyPreviewWidget* CVyDlgNOptions::previewWidget(int pageId)
{
  // Only pages 370 and 390 have a frame here; another id returns before the map is touched, so no
  // empty entry is left in it.
  QWidget* frame = !m_ui ? nullptr : pageId == 370 ? m_ui->previewDSText : pageId == 390 ? m_ui->previewDSRichLine : nullptr;
  if (!frame)
    return nullptr;
  CVyPreviewWidget*& widget = m_previewWidgets[pageId];
  // Made at the first request and then reused; the frame owns the widget, so nothing here deletes
  // it.
  if (!widget)
  {
    auto* layout = frame->layout() ? frame->layout() : new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    widget = new CVyPreviewWidget(frame);
    layout->addWidget(widget);
  }
  return widget;
}

QWidget* CVyDlgNOptions::previewPanel() const
{
  return m_ui ? m_ui->previewFrame : nullptr;
}
