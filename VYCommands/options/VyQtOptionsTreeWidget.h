#pragma once
#include "CVyDatabase.h"
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdGePoint2d.h"

#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <functional>
#include <vector>

class CVyCommandContext;
class CVyDlgNOptions;
class CVyQtOptsTWItem;
class CVyQtWidgetOptionsBase;
class CVyUserIO;

// The tree of one tab of the Options dialog: section titles with the option pages embedded
// under them. Pages are made by one factory keyed by page id (createWidget); page signals
// reach other pages only through the relay slots of the tree.
class CVyQtOptionsTreeWidget : public QTreeWidget
{
  Q_OBJECT
public:
  explicit CVyQtOptionsTreeWidget(QWidget* parent = nullptr);
  ~CVyQtOptionsTreeWidget() override;

  void setEnvironment(OdSmartPtr<CVyDatabase> database, CVyUserIO* userIO, CVyCommandContext* context);
  OdSmartPtr<CVyDatabase> getDatabase() const { return m_database; }
  CVyUserIO* getUserIO() const { return m_userIO; }
  CVyCommandContext* getCommandContext() const { return m_commandContext; }

  CVyQtOptsTWItem* add(int sectionId, const CVyString& label, int pageId, CVyQtOptsTWItem* parent = nullptr,
                       const QStringList& keywords = QStringList());
  // The page of a style section, made the first time the section is opened.
  void createSecondWidget(CVyQtOptsTWItem* item);
  // The page factory: the page of a page id, or null for an id without one.
  CVyQtWidgetOptionsBase* createWidget(int pageId, QWidget* parent, const QStyleOptionViewItem& option,
                                       OdSmartPtr<CVyDatabase> database, CVyUserIO* userIO);

  QTreeWidgetItem* getItem(const QModelIndex& index) const { return itemFromIndex(index); }
  CVyQtOptsTWItem* getItem(int sectionId) const;
  CVyQtWidgetOptionsBase* getWidgetItem(int pageId) const;
  QModelIndex getIndex(QTreeWidgetItem* item) const { return item ? indexFromItem(item) : QModelIndex(); }
  bool isDeclared(int id) const;
  void declare(const std::vector<int>& ids) { m_declared.insert(m_declared.end(), ids.begin(), ids.end()); }
  bool hasWidgetId(int pageId) const { return getWidgetItem(pageId) != nullptr; }
  const std::vector<CVyQtWidgetOptionsBase*>& pages() const { return m_pages; }
  Q_INVOKABLE CVyQtOptsTWItem* getCurrentItem() const { return m_currentItem; }

  // The entry last expanded, made current or reached by navigation, in any tree.
  static CVyQtOptsTWItem* ms_lastItem;
  // Pages that depend on pages of other trees find them here.
  static CVyQtWidgetOptionsBase* _depOptionsGeneralDisplayDE;
  static CVyQtWidgetOptionsBase* _depOptionsDODPointerCues;
  static CVyQtWidgetOptionsBase* _depOptionsDimTolerance;
  static CVyQtWidgetOptionsBase* _depOptionsDimLinear;
  static CVyQtWidgetOptionsBase* _depOptionsDimDual;
  static CVyQtWidgetOptionsBase* _depOptionsDimTextPos;

  // Makes the pages the factory has no case for; tests put their pages here. Null gives none.
  using PageMaker = std::function<CVyQtWidgetOptionsBase*(int pageId, QWidget* parent, CVyDatabase* database,
                                                          CVyCommandContext* context)>;
  static void SetPageMaker(PageMaker maker);
  // The dimension style an entry of the overview shows in the preview: its own name, a child
  // style's name from its kind and its parent's label, "<style overrides>" when the current
  // style has overrides; empty when the entry names no style.
  static QString DimensionPreviewName(const QTreeWidgetItem* item, CVyDatabase* database);
  // Releases the print-style coordinator when a tree goes; set by the print-style pages.
  static void (*ms_freePrintStyleCoordinator)();

public slots:
  bool applySettings();
  void reInitSettings();
  void initData();
  void treeItemExpanded(QTreeWidgetItem* item);
  void treeItemCollapsed(QTreeWidgetItem* item);
  void onCurrentItemChanged(QTreeWidgetItem* it, QTreeWidgetItem* prev = nullptr);
  void onItemClicked(QTreeWidgetItem* item, int column);
  void onUpdateApplicationLanguage();

  void onChangedDimensionStyle(OdDbObjectId id) { emit changedDimensionStyle(id); }
  void onChangedMLeaderStyle(OdDbObjectId id) { emit changedMLeaderStyle(id); }
  void onUpdateDimPreview() { emit updateDimPreview(); }
  void onUpdateMLeaderPreview() { emit updateMLeaderPreview(); }
  void onSetStyle(int type, OdDbObjectId id) { emit setStyle(type, id); }
  void onNewTextStyle() { emit newTextStyle(); }
  void onNewTableStyle() { emit newTableStyle(); }
  void onNewDimStyle() { emit newDimStyle(); }
  void onNewRLineStyle() { emit newRLineStyle(); }
  void onCCChanged(const OdCmColor& color) { emit ccChanged(color); }
  void onProcessPickAngle() { emit processPickAngle(); }
  void onProcessPickPoint(OdGePoint2d* point) { emit processPickPoint(point); }
  void onSetUnitSystemAngle(double angle) { emit setUnitSystemAngle(angle); }
  void onSetPosition(OdGePoint2d point) { emit setPosition(point); }

signals:
  void modified();
  void unmodified();
  void changedDimensionStyle(OdDbObjectId id);
  void changedMLeaderStyle(OdDbObjectId id);
  void updateDimPreview();
  void updateMLeaderPreview();
  void setStyle(int type, OdDbObjectId id);
  void previewText(bool);
  void previewDim();
  void previewRichLine(bool);
  void previewTable(bool);
  void previewMLeader();
  void newTextStyle();
  void newTableStyle();
  void newDimStyle();
  void newRLineStyle();
  void ccChanged(const OdCmColor& color);
  void processPickAngle();
  void processPickPoint(OdGePoint2d* point);
  void setUnitSystemAngle(double angle);
  void setPosition(OdGePoint2d point);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  void previewRichLineEntry(CVyQtOptsTWItem* item, CVyDlgNOptions* dialog);
  void previewDimensionEntry(CVyQtOptsTWItem* item, CVyDlgNOptions* dialog);
  CVyQtWidgetOptionsBase* buildPage(int pageId, QWidget* parent);
  void wirePage(int pageId, CVyQtWidgetOptionsBase* page);
  void embed(CVyQtOptsTWItem* item, CVyQtWidgetOptionsBase* page);
  void linkWith(CVyQtWidgetOptionsBase* page, int partnerId);

  OdSmartPtr<CVyDatabase> m_database;
  CVyUserIO* m_userIO = nullptr;
  CVyCommandContext* m_commandContext = nullptr;
  std::vector<CVyQtWidgetOptionsBase*> m_pages;
  std::vector<int> m_declared;
  CVyQtOptsTWItem* m_currentItem = nullptr;
};
