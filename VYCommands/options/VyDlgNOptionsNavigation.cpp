// Navigation of the Options dialog to a section or page id, the expand and collapse menu of
// the trees' top-level entries, and the keyword list behind the Find box.
#include "VyDlgNOptions.h"

#include "VyDlgNOptionsSearch.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "ui_CVyDlgNOptions.h"

#include <QCursor>
#include <QListView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStringListModel>

namespace
{
// navigateToWidget picks the tree that declares an id and hands it to recursiveIdExpand, which
// walks the top-level entries and goes down through expandWidgetFromChildNode, the two calling
// each other level by level. Entries passed on the way are collapsed unless the excluded list
// names them, and ms_lastItem keeps the entry reached for the rest of the dialog. loadKeywordList
// uses the same walk to have pages made before their texts are gathered, and it creates the list
// that the Find box needs before it can search.
bool contains(const std::vector<int>* list, int id)
{
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

CVyQtOptsTWItem* topItem(CVyQtOptionsTreeWidget* tree, int row)
{
  return static_cast<CVyQtOptsTWItem*>(tree->topLevelItem(row));
}
} // namespace

void CVyDlgNOptions::navigateToWidget(int id, CVyQtOptsTWItem* item, std::vector<int>* excluded)
{
  // An entry wins over the id; its page id counts first, and a page id of 0 falls back to its
  // section id.
  const int target = item ? (item->pageId() ? item->pageId() : item->sectionId()) : id;
  // Tab 6 holds a table instead of a tree, so it is shown directly and the trees keep their state.
  if (target == 127)
  {
    updateTabButtons(6);
    return;
  }
  bool found = false;
  for (MainTree& entry : ms_mainTreeWidgets)
  {
    if (!entry.tree)
      continue;
    if (!found && entry.tree->isDeclared(target))
    {
      // A tree can declare an id and still not open it; found then stays false and the later trees
      // are tried too.
      found = recursiveIdExpand(entry.tree, target, nullptr, excluded);
      (this->*entry.showTab)();
    }
    else
    {
      entry.tree->collapseAll();
    }
  }
}

// With a parent it searches below that entry only; with null it walks all top-level entries of the
// tree. True means an entry was opened.
bool CVyDlgNOptions::recursiveIdExpand(CVyQtOptionsTreeWidget* tree, int id, CVyQtOptsTWItem* parent,
                                       std::vector<int>* excluded)
{
  if (parent)
  {
    if (expandWidgetFromChildNode(tree, id, parent, excluded))
      return true;
    // The tab is shown even though the id is not below this parent; false sends the caller on to
    // its next entry.
    fallbackToTab(tree, id);
    return false;
  }
  bool found = false;
  for (int row = 0; row < tree->topLevelItemCount(); ++row)
  {
    CVyQtOptsTWItem* top = topItem(tree, row);
    // A page id matches only while nothing is found, but a section id opens every top-level entry
    // that carries it, and the last of them stays in ms_lastItem. This test comes before the
    // excluded one, so the target opens even when it is excluded.
    if ((!found && top->pageId() == id) || top->sectionId() == id)
    {
      tree->expand(tree->getIndex(top));
      tree->scrollTo(tree->getIndex(top), QAbstractItemView::EnsureVisible);
      found = true;
      CVyQtOptionsTreeWidget::ms_lastItem = top;
    }
    else if (excluded && (contains(excluded, top->sectionId()) || contains(excluded, top->pageId())))
    {
      // Excluded entries are neither collapsed nor searched.
      continue;
    }
    else
    {
      tree->collapse(tree->getIndex(top));
      if (!found && recursiveIdExpand(tree, id, top, excluded))
      {
        found = true;
        // The top-level entry is kept here, not the child that matched.
        CVyQtOptionsTreeWidget::ms_lastItem = top;
      }
    }
    if (top == m_activeDraftingStylesItem)
      reInitActiveDraftingStyles();
  }
  if (found)
    return true;
  if (!fallbackToTab(tree, id))
    return false;
  // The second pass looks for the id with recursiveChildSearch, pays no heed to the excluded list,
  // and keeps the matching entry itself in ms_lastItem.
  for (int row = 0; row < tree->topLevelItemCount() && !found; ++row)
  {
    CVyQtOptsTWItem* top = topItem(tree, row);
    if (top->pageId() == id || top->sectionId() == id)
    {
      tree->expand(tree->getIndex(top));
      tree->scrollTo(tree->getIndex(top), QAbstractItemView::EnsureVisible);
      found = true;
      CVyQtOptionsTreeWidget::ms_lastItem = top;
      // Skips the collapse below, which would close the entry just opened.
      continue;
    }
    tree->collapse(tree->getIndex(top));
    if (CVyQtOptsTWItem* below = recursiveChildSearch(id, top))
    {
      tree->expandItem(below);
      tree->scrollToItem(below, QAbstractItemView::EnsureVisible);
      found = true;
      CVyQtOptionsTreeWidget::ms_lastItem = below;
    }
  }
  return found;
}

// A tree that declares the id shows its tab, its signals blocked for the switch and then as
// they were (a navigation inside another keeps the outer one's blocking).
bool CVyDlgNOptions::fallbackToTab(CVyQtOptionsTreeWidget* tree, int id)
{
  if (!tree->isDeclared(id))
    return false;
  for (MainTree& entry : ms_mainTreeWidgets)
    if (entry.tree == tree)
    {
      const bool wasBlocked = tree->blockSignals(true);
      (this->*entry.showTab)();
      tree->blockSignals(wasBlocked);
    }
  // True means that the tree declares the id, not that an entry was found.
  return true;
}

bool CVyDlgNOptions::expandWidgetFromChildNode(CVyQtOptionsTreeWidget* tree, int id, CVyQtOptsTWItem* parent,
                                               std::vector<int>* excluded)
{
  bool found = false;
  for (int i = 0; i < parent->childCount(); ++i)
  {
    auto* child = static_cast<CVyQtOptsTWItem*>(parent->child(i));
    if (!found && child->pageId() == id)
    {
      tree->expandItem(child);
      // Scrolling to an entry also expands its closed parents, which the walk has collapsed on the
      // way down.
      tree->scrollToItem(child, QAbstractItemView::EnsureVisible);
      found = true;
      // The loop goes on so that the remaining siblings are collapsed.
      continue;
    }
    if (excluded && contains(excluded, child->pageId()))
      continue;
    // Handlers of the tree's signals must not take this collapse for one by the user.
    const bool wasBlocked = tree->blockSignals(true);
    tree->collapseItem(child);
    tree->blockSignals(wasBlocked);
    // A match deeper down returns at once, so later siblings keep their state.
    if (!found && recursiveIdExpand(tree, id, child, excluded))
      return true;
  }
  return found;
}

// Depth first, by page id alone; the parent itself is not tested and the tree is left unchanged.
CVyQtOptsTWItem* CVyDlgNOptions::recursiveChildSearch(int id, CVyQtOptsTWItem* parent)
{
  for (int i = 0; i < parent->childCount(); ++i)
  {
    auto* child = static_cast<CVyQtOptsTWItem*>(parent->child(i));
    if (child->pageId() == id)
      return child;
    if (CVyQtOptsTWItem* below = recursiveChildSearch(id, child))
      return below;
  }
  return nullptr;
}

void CVyDlgNOptions::activeExpandCollapseCtxMenuReqFL(const QPoint& pos)
{
  // Over empty space itemAt gives null, and no menu appears.
  adjustExpandCollapseMenuRequest(m_ui->tvFileLocations->itemAt(pos));
}

void CVyDlgNOptions::activeExpandCollapseCtxMenuReqSO(const QPoint& pos)
{
  adjustExpandCollapseMenuRequest(m_ui->tvSystemOptions->itemAt(pos));
}

void CVyDlgNOptions::activeExpandCollapseCtxMenuReqUP(const QPoint& pos)
{
  adjustExpandCollapseMenuRequest(m_ui->tvUserPreferences->itemAt(pos));
}

void CVyDlgNOptions::activeExpandCollapseCtxMenuReqDS(const QPoint& pos)
{
  adjustExpandCollapseMenuRequest(m_ui->tvDrawingSettings->itemAt(pos));
}

void CVyDlgNOptions::adjustExpandCollapseMenuRequest(QTreeWidgetItem* item)
{
  // Only top-level entries have the menu.
  if (!item || item->parent())
    return;
  // Kept for the two actions, since popup() returns before one is chosen.
  m_ctxMenuItem = item;
  const bool expanded = item->treeWidget() && item->isExpanded();
  m_expandAllAction->setEnabled(!expanded);
  m_collapseAllAction->setEnabled(expanded);
  m_expandCollapseMenu->popup(QCursor::pos());
}

void CVyDlgNOptions::onExpandAll()
{
  if (!m_ctxMenuItem)
    return;
  // Opens direct children only; deeper entries keep their state.
  for (int i = 0; i < m_ctxMenuItem->childCount(); ++i)
    if (m_ctxMenuItem->child(i)->treeWidget())
      m_ctxMenuItem->child(i)->setExpanded(true);
  m_ctxMenuItem->setExpanded(true);
}

void CVyDlgNOptions::onCollapseAll()
{
  if (!m_ctxMenuItem)
    return;
  // The children are closed too, so that opening the entry again shows them collapsed.
  for (int i = 0; i < m_ctxMenuItem->childCount(); ++i)
    if (m_ctxMenuItem->child(i)->treeWidget())
      m_ctxMenuItem->child(i)->setExpanded(false);
  m_ctxMenuItem->setExpanded(false);
}

void CVyDlgNOptions::loadKeywordList()
{
  // Each of the seven tabs is shown once before the texts are gathered.
  for (int tab : {0, 6, 5, 4, 3, 2, 1})
    updateTabButtons(tab);
  // Opening each style section makes its page, so that every page's texts are collected.
  for (int section : {108, 109, 119, 120, 121})
  {
    bool found = false;
    for (MainTree& entry : ms_mainTreeWidgets)
    {
      if (!found && entry.tree->isDeclared(section))
      {
        found = recursiveIdExpand(entry.tree, section, nullptr, nullptr);
        (this->*entry.showTab)();
      }
      else
      {
        entry.tree->collapseAll();
      }
    }
  }
  // The walk above has left its own entries here; a search must not take one of them as its
  // starting place.
  CVyQtOptionsTreeWidget::ms_lastItem = nullptr;
  m_ui->previewFrame->hide();
  m_ui->tvDraftingStyles->collapseAll();
  // Comes after the pages are made and before the list is created, which is a child of the dialog
  // too.
  m_search->ProcessWidget(this);
  m_searchPopup = new QListView(this);
  m_searchPopup->resize(m_ui->leSearch->width(), 110);
  m_searchPopup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_searchPopup->setModel(m_keywordFilter);
  m_searchPopup->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Typing stays in the Find box; keys that reach the list are passed on by the event filter.
  m_searchPopup->setFocusPolicy(Qt::NoFocus);
  m_searchPopup->setWindowFlags(Qt::Popup);
  m_searchPopup->hide();
  m_searchPopup->installEventFilter(this);
  QPalette palette = m_searchPopup->palette();
  // The list has no focus, so its selected row would be drawn in the inactive colours; these are
  // set to the active ones.
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight).color());
  palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   palette.brush(QPalette::Active, QPalette::HighlightedText).color());
  m_searchPopup->setPalette(palette);
  connect(m_searchPopup, &QListView::clicked, this, [this](const QModelIndex& index) { processSearchItem(index, true); });
  // Must follow setModel, which gives the view a new selection model. A selection only previews,
  // while a click goes to the place.
  connect(m_searchPopup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CVyDlgNOptions::handleSelectionChanged);
  // The row order matters: processSearchItem looks up an entry by its row in this list.
  m_keywordModel->setStringList(m_search->GetSearchList());
}
