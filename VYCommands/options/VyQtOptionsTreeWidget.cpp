/*
 * Builds one tree of the Options dialog and reacts to moves in it. Titles come from add, which
 * asks the page factory for their page at once, while some style sections get theirs from
 * createSecondWidget on expansion. The factory lists its pages in m_pages, which loading, saving
 * and resetting walk. Clicks, key moves, collapsing and opening a top-level title lead to
 * onCurrentItemChanged, which records the entry and chooses the preview. Call setEnvironment
 * before the first add, because pages are built with the drawing and context stored there.
 */
#include "VyQtOptionsTreeWidget.h"

#include "VyDlgNOptions.h"
#include "VyQtOptsTWIDelegate.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "VyQtWidgetOptionsRichLines.h"

#include "CVyDatabase.h"
#include "OdDbDictionary.h"

#include <QKeyEvent>

CVyQtOptsTWItem* CVyQtOptionsTreeWidget::ms_lastItem = nullptr;
void (*CVyQtOptionsTreeWidget::ms_freePrintStyleCoordinator)() = nullptr;

CVyQtOptionsTreeWidget::CVyQtOptionsTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
  connect(this, &QTreeWidget::itemExpanded, this, &CVyQtOptionsTreeWidget::treeItemExpanded);
  connect(this, &QTreeWidget::itemCollapsed, this, &CVyQtOptionsTreeWidget::treeItemCollapsed);
  connect(this, &QTreeWidget::itemClicked, this, &CVyQtOptionsTreeWidget::onItemClicked);
  // A view does not own its delegate; the tree passed here as parent deletes it.
  auto* delegate = new CVyQtOptsTWIDelegate(this);
  setItemDelegateForColumn(0, delegate);
  connect(delegate, &CVyQtOptsTWIDelegate::modified, this, &CVyQtOptionsTreeWidget::modified);
  connect(delegate, &CVyQtOptsTWIDelegate::unmodified, this, &CVyQtOptionsTreeWidget::unmodified);
  setHeaderHidden(true);
  setAttribute(Qt::WA_MacShowFocusRect, false);
}

CVyQtOptionsTreeWidget::~CVyQtOptionsTreeWidget()
{
  // The pages the registry points at die with this tree.
  _depOptionsGeneralDisplayDE = nullptr;
  _depOptionsDODPointerCues = nullptr;
  _depOptionsDimTolerance = nullptr;
  _depOptionsDimLinear = nullptr;
  _depOptionsDimDual = nullptr;
  _depOptionsDimTextPos = nullptr;
  // The hook stays null until it is set, hence the test.
  if (ms_freePrintStyleCoordinator)
    ms_freePrintStyleCoordinator();
}

void CVyQtOptionsTreeWidget::setEnvironment(OdSmartPtr<CVyDatabase> database, CVyUserIO* userIO,
                                            CVyCommandContext* context)
{
  m_database = database;
  m_userIO = userIO;
  m_commandContext = context;
}

CVyQtOptsTWItem* CVyQtOptionsTreeWidget::add(int sectionId, const CVyString& label, int pageId,
                                             CVyQtOptsTWItem* parent, const QStringList& keywords)
{
  CVyQtOptsTWItem* item = parent ? new CVyQtOptsTWItem(sectionId, parent, label, pageId)
                                 : new CVyQtOptsTWItem(sectionId, this, label, pageId);
  // Top-level titles and page 263 show an arrow even while they have no children; other entries
  // show one only once a child exists.
  const bool alwaysArrow = !parent || pageId == 263;
  item->setChildIndicatorPolicy(alwaysArrow ? QTreeWidgetItem::ShowIndicator
                                            : QTreeWidgetItem::DontShowIndicatorWhenChildless);
  // Page id 256 marks a row that can be selected and edited in place. Other titles are only
  // enabled, so they still report clicks.
  item->setFlags(pageId == 256 ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled : Qt::ItemIsEnabled);
  // Without keywords the role holds 0, which reads back as a null pointer where the role is taken
  // as an object id.
  item->setData(0, Qt::UserRole, keywords.isEmpty() ? QVariant(0) : QVariant(keywords));
  if (pageId != 0)
    if (CVyQtWidgetOptionsBase* page = createWidget(pageId, this, QStyleOptionViewItem(), m_database, m_userIO))
      embed(item, page);
  return item;
}

// The page goes into an unlabelled row under its title.
void CVyQtOptionsTreeWidget::embed(CVyQtOptsTWItem* item, CVyQtWidgetOptionsBase* page)
{
  // The row repeats the title's section and page ids, so a title's page id must be final before
  // its page is embedded.
  auto* row = new CVyQtOptsTWItem(item->sectionId(), item, CVyString(), item->pageId());
  row->setFlags(Qt::NoItemFlags);
  page->setTreeItem(item);
  setItemWidget(row, 0, page);
  connect(page, &CVyQtWidgetOptionsBase::modified, this, &CVyQtOptionsTreeWidget::modified);
  connect(page, &CVyQtWidgetOptionsBase::unmodified, this, &CVyQtOptionsTreeWidget::unmodified);
}

void CVyQtOptionsTreeWidget::createSecondWidget(CVyQtOptsTWItem* item)
{
  if (!item)
    return;
  int pageId = 0;
  switch (item->sectionId())
  {
  case 108: pageId = 370; break;
  case 109: pageId = 371; break;
  case 119: pageId = 390; break;
  case 120: pageId = 391; break;
  case 121: pageId = 392; break;
  default: return;
  }
  // Expansion calls this each time, so without this test a section opened twice would get a second
  // page with the same id.
  if (hasWidgetId(pageId))
    return;
  // The style pages come with their subsystems; a section without one stays a title.
  if (CVyQtWidgetOptionsBase* page = createWidget(pageId, this, QStyleOptionViewItem(), m_database, m_userIO))
  {
    // Comes before embed, which copies the id to the page's row.
    item->setPageId(pageId);
    embed(item, page);
  }
}

// Searches the top-level titles only; a section nested below another gives null.
CVyQtOptsTWItem* CVyQtOptionsTreeWidget::getItem(int sectionId) const
{
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (auto* item = static_cast<CVyQtOptsTWItem*>(topLevelItem(i)); item->sectionId() == sectionId)
      return item;
  return nullptr;
}

CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::getWidgetItem(int pageId) const
{
  for (CVyQtWidgetOptionsBase* page : m_pages)
    if (page->pageId() == pageId)
      return page;
  return nullptr;
}

bool CVyQtOptionsTreeWidget::isDeclared(int id) const
{
  return std::find(m_declared.begin(), m_declared.end(), id) != m_declared.end();
}

// Stops at the first page that fails to save and returns false. Pages before it are already saved
// and unmarked, while the failing one stays modified, so a later call tries it again and goes on
// from there.
bool CVyQtOptionsTreeWidget::applySettings()
{
  // Indexes, not iterators: a save may add pages.
  for (size_t i = 0; i < m_pages.size(); ++i)
  {
    CVyQtWidgetOptionsBase* page = m_pages[i];
    if (!page->isModified())
      continue;
    if (!page->sltSaveSettings())
      return false;
    page->setModifiedFlag(false);
  }
  return true;
}

void CVyQtOptionsTreeWidget::reInitSettings()
{
  for (size_t i = 0; i < m_pages.size(); ++i)
  {
    CVyQtWidgetOptionsBase* page = m_pages[i];
    // Only pages with unsaved changes or now on screen are read again; initData reads them without
    // this test.
    if (!page->isModified() && !page->isVisible())
      continue;
    page->setModifiedFlag(false);
    page->sltInitSettings();
  }
}

void CVyQtOptionsTreeWidget::initData()
{
  for (size_t i = 0; i < m_pages.size(); ++i)
    m_pages[i]->sltInitSettings();
}

void CVyQtOptionsTreeWidget::treeItemExpanded(QTreeWidgetItem* treeItem)
{
  static std::vector<int> excluded{95};
  auto* item = static_cast<CVyQtOptsTWItem*>(treeItem);
  ms_lastItem = item;
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  if (!dialog)
    return;
  // Runs before the test for a parent, so that nested style sections get their page as well.
  createSecondWidget(item);
  if (item->parent())
    return;
  // With the tree's signals blocked, an expansion or collapse during navigation does not come back
  // into these slots; the current entry is then set by the direct call below. Restoring the
  // earlier state, not false, keeps a block set by a caller.
  const bool wasBlocked = blockSignals(true);
  dialog->navigateToWidget(0, item, &excluded);
  blockSignals(wasBlocked);
  onCurrentItemChanged(item);
}

void CVyQtOptionsTreeWidget::treeItemCollapsed(QTreeWidgetItem* item)
{
  // Collapsing the current entry changes nothing; collapsing another one makes it current.
  if (item != m_currentItem)
    onCurrentItemChanged(item);
}

void CVyQtOptionsTreeWidget::onItemClicked(QTreeWidgetItem* item, int)
{
  onCurrentItemChanged(item);
}

void CVyQtOptionsTreeWidget::onCurrentItemChanged(QTreeWidgetItem* it, QTreeWidgetItem*)
{
  auto* item = static_cast<CVyQtOptsTWItem*>(it);
  m_currentItem = item;
  ms_lastItem = item;
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  if (!item || !dialog)
    return;
  const int section = item->sectionId();
  struct Preview
  {
    int first, last, page;
  };
  // Ranges of sections and the page whose preview they share: section 112 lies in 109 to 118 and
  // so shows the preview of page 371.
  static const Preview previews[] = {{108, 108, 370}, {109, 118, 371}, {119, 119, 390}, {120, 120, 391}, {121, 124, 392}};
  for (const Preview& p : previews)
  {
    if (section < p.first || section > p.last)
      continue;
    // A collapsed style section leaves the preview frames as they are.
    if (!item->isExpanded())
      return;
    dialog->activatePreviewFrames(p.page);
    switch (p.page)
    {
    case 370: emit previewText(true); break;
    case 371: emit previewDim(); break;
    case 390: emit previewRichLine(true); break;
    case 391: emit previewTable(true); break;
    default: emit previewMLeader(); break;
    }
    return;
  }
  // A style entry carries the same section id as its title, 101, so the parent's id tells them
  // apart. The title itself matches here only if its own parent is also 101.
  if (section == 101 && item->parent() && static_cast<CVyQtOptsTWItem*>(item->parent())->sectionId() == 101)
    return previewRichLineEntry(item, dialog);
  if (section == 97 || section == 98)
    return previewDimensionEntry(item, dialog);
  // The other style entries' previews come with the Drafting Styles tab.
  if (section == 96 || section == 97 || section == 98 || (section >= 101 && section <= 103))
    return;
  dialog->activatePreviewFrames(-1);
}

// A rich line entry of the Drafting Styles tab: its id, or for the names the page lists its
// name, in the working copy.
void CVyQtOptionsTreeWidget::previewRichLineEntry(CVyQtOptsTWItem* item, CVyDlgNOptions* dialog)
{
  CVyQtWidgetOptionsRichLinePreview request;
  request.name = CVyString(item->text(0));
  request.database = dialog->GetTempDatabase();
  request.style = OdDbObjectId(static_cast<OdDbStub*>(item->data(0, Qt::UserRole).value<void*>()));
  // An entry without a stored id is looked up by its label in the style dictionary. If that fails
  // too, the request still goes out with the name and a null id.
  if (request.style.isNull() && request.database)
  {
    OdDbDictionaryPtr styles = OdDbDictionary::cast(request.database->getMLStyleDictionaryId(true).openObject().get());
    if (styles)
      request.style = styles->getAt(request.name);
  }
  CVyQtWidgetOptionsRichLines::updatePreview(request);
}

void CVyQtOptionsTreeWidget::keyPressEvent(QKeyEvent* event)
{
  // The base class handles the key first; comparing the entry before and after limits the update
  // to keys that moved it.
  QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  if (currentItem() != before)
    onCurrentItemChanged(currentItem());
}

void CVyQtOptionsTreeWidget::scrollContentsBy(int dx, int dy)
{
  QTreeWidget::scrollContentsBy(dx, dy);
  // The embedded pages are laid out again at their new places.
  const QSize now = size();
  // Qt ignores a resize to the present size, so the width grows by one pixel and is then put back.
  resize(now.width() + 1, now.height());
  resize(now);
}

void CVyQtOptionsTreeWidget::onUpdateApplicationLanguage()
{
  // The application language page (275) applies the language it shows; it comes with the
  // System Options pages.
}
