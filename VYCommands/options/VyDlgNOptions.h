#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"
#include "OdGePoint2d.h"
#include "VyDlgNOptionsSearch.h"
#include "VySysVarBackupCopy.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QPoint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CVyCommandContext;
class OdDbIdMapping;
class OdDbSymbolTable;
class CVyPreviewWidget;
class CVyQtOptionsTreeWidget;
class CVyQtOptsTWItem;
class CVyQtWidgetOptionsBase;
class QAbstractButton;
class QKeyEvent;
class QAction;
class QLabel;
class QListView;
class QMenu;
class QSortFilterProxyModel;
class QStringListModel;
class QTimer;
class QTreeWidgetItem;
class Ui_CVyDlgNOptions;

// The Options dialog: seven tabs, five of them trees of option pages. The pages edit the
// drawing itself inside a transaction that OK and Apply end and Cancel aborts; Cancel also
// writes back the application settings recorded when the run began or was last applied.
// One dialog runs at a time (ms_inst); a second one is refused.
class CVyDlgNOptions : public CVyDialog
{
  Q_OBJECT
public:
  using DimSubStyles = std::map<OdDbObjectId, std::set<OdDbObjectId>>;

  // startId: -1 the tab shown last, 0 to 6 a tab position among the visible buttons, or a
  // section or page id of a tree.
  CVyDlgNOptions(OdSmartPtr<CVyDatabase> database, CVyCommandContext* context, int startId, QWidget* parent);
  ~CVyDlgNOptions() override;

  // 1 after OK, 0 after Cancel or refusal, -5002 after a cancelled pick.
  int exec() override;
  void done(int r) override;
  int GetHelpId() const override { return m_helpId; }
  void SetHelpId(int id)
  {
    if (m_helpId != kKeptHelpId)
      m_helpId = id;
  }

  CVyDatabase* GetTempDatabase() const { return m_database; }
  CVyDatabase* GetOriginalDatabase() const { return m_database; }
  bool IsInsideTabInit() const { return m_insideTabInit; }
  bool IsDialogCanceled() const { return m_dialogCanceled; }
  bool IsDialogOkButtonPressed() const { return m_okButtonPressed; }
  CVyQtWidgetOptionsBase* GetWidgetById(int pageId) const;
  static void cropLabel(QString& label);

  void updateTabButtons(int tab);
  void navigateToWidget(int id, CVyQtOptsTWItem* item, std::vector<int>* excluded);
  void activatePreviewFrames(int pageId);
  // The Drafting Styles entries are rebuilt from the drawing; they come with that tab.
  void reInitActiveDraftingStyles();
  // The dimension style that may not be renamed: "Standard", or the metric standard style in
  // a metric drawing (any case).
  static bool IsDefaultDimStyleName(OdDbDatabase* database, const QString& name);
  // Whether the drawing's current dimension variables differ from its current style's.
  static bool HasDimStyleOverrides(OdDbDatabase* database);

  // The style-id map: styles of another drawing and the dialog's drawing's counterparts. Null
  // when the map has none.
  void GetTempStyleId(OdDbObjectId drawingId, OdDbObjectId& workingId) const;
  void GetOriginalStyleId(OdDbObjectId workingId, OdDbObjectId& drawingId) const;
  // The record of `table` named as `record` (a record of any drawing), cloned into the table
  // when it lacks one; null for a record that does not open. With `pair` the two are kept in
  // the style-id map.
  OdDbObjectId GetRelativeId(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId record, bool pair);
  // The same lookup without a dialog and its map.
  static OdDbObjectId FindRelativeRecord(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId record);
  // Every record of the source table into the target table (same-named records replaced),
  // the copies in `mapping`; an error of the copy is dropped.
  static void CopyTable(CVyDatabase* source, OdDbObjectId sourceTable, OdDbObjectId targetTable,
                        OdSmartPtr<OdDbIdMapping> mapping);
  // A new drawing for previews, of the drawing's measurement; the caller owns it.
  OdSmartPtr<CVyDatabase> CreateDummyPreviewDatabase() const;
  // The picture of the style previews, in the rich line frame, and the panel that holds the
  // frames (hidden: no preview is drawn).
  CVyPreviewWidget* previewWidget();
  QWidget* previewPanel() const;

  // Dimension sub-styles: children of each parent style, the new ones, and the dimensions of
  // a parent moved to its new child for their kind.
  static void GetDimSubStyles(CVyDatabase* database, DimSubStyles& styles);
  static void MergeDimSubStyles(const DimSubStyles& known, DimSubStyles& current);
  static void ApplyDimSubStyles(CVyDatabase* database, const DimSubStyles& styles);

  // The tab shown, the tab button and tree of a tab, for the openers and their tests.
  int currentTab() const;
  CVyQtOptionsTreeWidget* tree(int tab) const;
  QAbstractButton* tabButton(int tab) const;
  QAbstractButton* dialogButton(int standardButton) const;
  bool isTransactionOpen() const { return m_transactionOpen; }
  int startId() const { return m_startId; }

  // How each modal run is made; tests drive the dialog here. Null runs it modally.
  using ModalRunner = std::function<int(CVyDlgNOptions* dialog)>;
  static void SetModalRunner(ModalRunner runner);

  static CVyDlgNOptions* ms_inst;
  static int ms_lastTab;
  static int ms_tabFlags;
  static bool ms_execNotAllowed;

  struct MainTree
  {
    CVyQtOptionsTreeWidget* tree;
    void (CVyDlgNOptions::*showTab)();
  };
  static MainTree ms_mainTreeWidgets[5];

  static const int kKeptHelpId = 1986;

signals:
  void newTextStyle();
  void newTableStyle();
  void newDimStyle();
  void newRLineStyle();
  void newMLdrStyle();
  void adsChanged();
  void updateApplicationLanguage();

public slots:
  void onModification();
  void onUnModification();
  void onProcessPickAngle();
  void onProcessPickPoint(OdGePoint2d* dp = nullptr);
  void applyButton();
  void on_toolButton_clicked() { updateTabButtons(0); }
  void on_toolButton_7_clicked() { updateTabButtons(1); }
  void on_toolButton_6_clicked() { updateTabButtons(2); }
  void on_toolButton_5_clicked() { updateTabButtons(3); }
  void on_toolButton_4_clicked() { updateTabButtons(4); }
  void on_toolButton_3_clicked() { updateTabButtons(5); }
  void on_toolButton_2_clicked() { updateTabButtons(6); }
  void activeExpandCollapseCtxMenuReqFL(const QPoint& pos);
  void activeExpandCollapseCtxMenuReqSO(const QPoint& pos);
  void activeExpandCollapseCtxMenuReqUP(const QPoint& pos);
  void activeExpandCollapseCtxMenuReqDS(const QPoint& pos);
  void onExpandAll();
  void onCollapseAll();
  void onStackedWidgetTabChanged(int);
  void on_leSearch_textChanged(const QString& text);
  void processSearchItem(QModelIndex index, bool navigate = true);
  void handleSelectionChanged(const QItemSelection& selected);
  void slotTimerEvent();
  void slotHideHighLighter();
  // The overview of the Drafting Styles tab: its context menus and the double click.
  void activeDraftingStylesCtxMenuReq(const QPoint& pos);
  void onActiveStylesDoubleClicked(QTreeWidgetItem* item, int column);
  void onADSStyleModify();
  void onADSStyleActivate();
  void onADSStyleRename();
  void onADSStyleTypeAdd();
  void onADSStyleTypeManage();
  void onADSLayerActivate();
  void onADSLayerRename();
  // Opens the style section of a kind (the section id of its group) and closes the others.
  void expandStyles(int section);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetupUI();
  void declareIds();
  void connectTrees();
  void createMenus();
  void loadKeywordList();
  void updateSelectionTab();
  void buildTab(int tab);
  void beginTree(CVyQtOptionsTreeWidget* tree);
  void endTree(CVyQtOptionsTreeWidget* tree);
  void initFileLocations();
  void initSystemOptions();
  void initUserPreferences();
  void initDrawingSettings();
  void initDraftingStyles(int);
  void initProfiles();
  void connectDraftingStylesActions();
  QTreeWidgetItem* styleTypeItem() const;
  void activateDirectly(QTreeWidgetItem* item, QTreeWidgetItem* group, int section);
  void reInitActiveDimensionStyles(CVyQtOptsTWItem* group);
  int pickAngle();
  int pickPoint();
  int runModal();
  bool anyPageModified() const;
  bool savePages();
  void finishSave();
  void cancelRun();
  void rollBack();
  void UpdateModel();
  void ProcessPreviousCCS();
  void adjustExpandCollapseMenuRequest(QTreeWidgetItem* item);
  void resetHighlighter();
  void expandPathTo(QTreeWidgetItem* item);
  bool showHighlighter(const CVyDlgNOptionsSearch::ObjInfo* info, QObject* page, bool navigate);
  bool searchKey(QKeyEvent* key);
  bool recursiveIdExpand(CVyQtOptionsTreeWidget* tree, int id, CVyQtOptsTWItem* parent, std::vector<int>* excluded);
  bool expandWidgetFromChildNode(CVyQtOptionsTreeWidget* tree, int id, CVyQtOptsTWItem* parent,
                                 std::vector<int>* excluded);
  bool fallbackToTab(CVyQtOptionsTreeWidget* tree, int id);
  CVyQtOptsTWItem* recursiveChildSearch(int id, CVyQtOptsTWItem* parent);

  std::unique_ptr<Ui_CVyDlgNOptions> m_ui;
  CVyCommandContext* m_commandContext;
  int m_helpId = 1905;
  int m_startId;
  CVyDatabase* m_database;
  OdSmartPtr<CVyDatabase> m_databaseHolder;
  CVySysVarBackupCopy m_sysVarBackup;
  std::map<OdDbObjectId, OdDbObjectId> m_styleIdMap;
  DimSubStyles m_dimSubStyles;
  bool m_insideTabInit = false;
  bool m_dialogCanceled = false;
  bool m_okButtonPressed = false;
  bool m_applyPressed = false;
  bool m_restorePreviousCcs = false;
  bool m_profileResetPending = false;
  bool m_addInsOrderChanged = false;
  bool m_transactionOpen = false;
  QString m_lastResetProfile;
  OdGePoint2d* m_pickPoint = nullptr;
  CVyDlgNOptionsSearch* m_search = nullptr;
  QStringListModel* m_keywordModel = nullptr;
  QSortFilterProxyModel* m_keywordFilter = nullptr;
  QListView* m_searchPopup = nullptr;
  QLabel* m_highlighter = nullptr;
  QTimer* m_searchTimer = nullptr;
  int m_highlightCount = 0;
  bool m_searchActive = false;
  int m_searchStartTab = 0;
  QMenu* m_expandCollapseMenu = nullptr;
  QAction* m_collapseAllAction = nullptr;
  QAction* m_expandAllAction = nullptr;
  QMenu* m_styleMenu = nullptr;
  QAction* m_styleRenameAction = nullptr;
  QMenu* m_styleTypeMenu = nullptr;
  QMenu* m_layerMenu = nullptr;
  QAction* m_layerRenameAction = nullptr;
  QMenu* m_lineStyleMenu = nullptr;
  QPoint m_ctxMenuPos;
  QTreeWidgetItem* m_ctxMenuItem = nullptr;
  CVyQtOptsTWItem* m_activeDraftingStylesItem = nullptr;
  CVyPreviewWidget* m_previewWidget = nullptr;
};
