// The Find box of the Options dialog: typing filters the keyword list into a list below the
// box; moving through it previews the place of an entry, Return or a click goes there, and
// emptying the box returns to where the search began.
#include "VyDlgNOptions.h"

#include "VyDlgNOptionsSearch.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "ui_CVyDlgNOptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTimer>

namespace
{
// Each edit of the box runs on_leSearch_textChanged, which filters the list and remembers the
// starting place once; selection changes, the timer slot and clicks then lead to
// processSearchItem, which opens the place and marks it. While m_searchActive is set, emptying the
// box goes back to the start, so code that wants to stay at the found place clears the flag before
// the text. m_highlightCount counts the hide timers still running, so that an earlier one does not
// hide a newer marker. eventFilter sees keys and clicks first and hands the box's keys to
// searchKey.
const int kPreviewDelay = 500;
const int kHighlightTime = 2000;

// searchKey sends these keys from the box to the list, and eventFilter lets the list keep them.
// Both must use the same set: a key sent to the list but not kept there would be sent back to the
// box, and so on without end.
bool isListKey(int key)
{
  return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down ||
         key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}
} // namespace

void CVyDlgNOptions::resetHighlighter()
{
  m_highlighter->hide();
  m_highlightCount = 0;
}

// Also runs when code clears the box, so each clear() in this dialog hides the list and may
// navigate.
void CVyDlgNOptions::on_leSearch_textChanged(const QString& text)
{
  if (!m_searchPopup)
    return;
  m_keywordFilter->setFilterFixedString(text);
  m_keywordFilter->sort(0, Qt::AscendingOrder);
  const int rows = m_keywordFilter->rowCount();
  // An empty filter matches every row, so the row count alone would not show that the box is
  // empty.
  if (m_ui->leSearch->text().isEmpty() || rows == 0)
  {
    m_searchPopup->hide();
    // Text without a match only hides the list. The search stays active, so emptying the box later
    // still finds its starting place.
    if (!m_searchActive || !m_ui->leSearch->text().isEmpty())
      return;
    // Back to where the search began; a saved entry that is gone gives way to the tab shown.
    QTreeWidgetItem* saved = m_search->IsLiveItem(m_search->m_savedItem) ? m_search->m_savedItem : nullptr;
    navigateToWidget(0, static_cast<CVyQtOptsTWItem*>(saved), nullptr);
    // Set after the navigation, which leaves the top-level entry here even when the saved one lies
    // deeper.
    CVyQtOptionsTreeWidget::ms_lastItem = static_cast<CVyQtOptsTWItem*>(saved);
    if (!saved)
      updateTabButtons(m_searchStartTab);
    m_searchActive = false;
    m_ui->leSearch->setFocus();
    resetHighlighter();
    return;
  }
  // Only the first edit with matches records the start; later ones must not, because previews have
  // moved the tab and the last entry by then.
  if (!m_searchActive)
  {
    m_search->m_savedItem = CVyQtOptionsTreeWidget::ms_lastItem;
    // The tab to come back to when there is no entry: the one shown now (ms_lastTab holds the
    // start id while a dialog opened at a place runs).
    m_searchStartTab = currentTab();
    m_searchActive = true;
  }
  // Three matches give a list three rows high, twelve give five rows and scrolling.
  const int shown = std::min(rows, 5);
  m_searchPopup->resize(m_searchPopup->width(), shown * m_searchPopup->sizeHintForRow(0));
  m_searchPopup->move(m_ui->leSearch->mapToGlobal(QPoint(0, m_ui->leSearch->height())) + QPoint(0, 2));
  m_searchPopup->show();
  // No row is current after an edit, so Return without a list key before it only closes the list.
  m_searchPopup->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  m_searchPopup->scrollToTop();
}

// Expands the path down to the entry on its tab and scrolls it to the top of its tree.
void CVyDlgNOptions::expandPathTo(QTreeWidgetItem* item)
{
  QTreeWidget* start = item->treeWidget();
  std::vector<QTreeWidgetItem*> path;
  // Inserting at the front puts the top-level entry first, so parents open before their children
  // and the last scroll is to the entry itself.
  for (QTreeWidgetItem* it = item; it; it = it->parent())
    path.insert(path.begin(), it);
  bool tabShown = false;
  for (QTreeWidgetItem* it : path)
  {
    QTreeWidget* tree = it->treeWidget();
    if (!tree)
      continue;
    if (!tabShown)
    {
      const int tab = m_ui->stackedWidget->indexOf(tree->parentWidget());
      if (tab >= 0)
      {
        updateTabButtons(tab);
        tabShown = true;
      }
    }
    if (!it->isExpanded())
      it->setExpanded(true);
    if (start)
      start->scrollToItem(it, QAbstractItemView::PositionAtTop);
  }
}

// Opens the place of a row and marks it. A preview (navigate false) leaves the search active, so
// the start can still be returned to.
void CVyDlgNOptions::processSearchItem(QModelIndex index, bool navigate)
{
  // The list shows filtered, sorted rows, while the search object counts in the full keyword list.
  const QModelIndex source = m_keywordFilter->mapToSource(index);
  const CVyDlgNOptionsSearch::ObjInfo* info = m_search->GetObjectFromList(source.row());
  if (!info)
    return;
  QObject* page = nullptr;
  QObject* tabPage = nullptr;
  if (info->item)
  {
    expandPathTo(info->item);
    // A click is later compared with this page; a tree entry has none.
    m_search->m_lastFoundPage = nullptr;
  }
  else
  {
    CVyDlgNOptionsSearch::GetOptionsSubdialog(this, info->object, &page, &tabPage);
    const int tab = tabPage ? m_ui->stackedWidget->indexOf(qobject_cast<QWidget*>(tabPage)) : -1;
    if (tab >= 0)
      updateTabButtons(tab);
    if (auto* options = qobject_cast<CVyQtWidgetOptionsBase*>(page))
    {
      if (options->treeItem())
        expandPathTo(options->treeItem());
      else
        navigateToWidget(options->pageId(), nullptr, nullptr);
      m_search->m_lastFoundPage = page;
    }
  }
  if (!showHighlighter(info, page, navigate))
    return;
  if (navigate)
  {
    // The flag goes first: with it still set, clearing the text would navigate back to the start.
    m_searchActive = false;
    m_ui->leSearch->clear();
  }
  // Every marking starts its own timer. Two previews half a second apart give a count of 2: the
  // first timer lowers it to 1 at 2.0 s, the second hides the marker at 2.5 s.
  QTimer::singleShot(kHighlightTime, this, &CVyDlgNOptions::slotHideHighLighter);
  ++m_highlightCount;
}

// The marker left of the control or entry found; false for an entry no longer in a tree.
bool CVyDlgNOptions::showHighlighter(const CVyDlgNOptionsSearch::ObjInfo* info, QObject* page, bool navigate)
{
  if (info->item)
  {
    QTreeWidget* tree = info->item->treeWidget();
    if (!tree)
      return false;
    // The marker's right edge meets the entry's left edge: an entry at x 300 and a marker 16 wide
    // give 284.
    const QPoint p = tree->viewport()->mapToGlobal(tree->visualItemRect(info->item).topLeft());
    m_highlighter->move(p.x() - m_highlighter->width(), p.y());
    m_highlighter->show();
    if (navigate)
      tree->setCurrentItem(info->item);
    return true;
  }
  auto* control = qobject_cast<QWidget*>(info->object.data());
  // Without a widget there is nothing to mark, but true lets the caller finish the navigation.
  if (!control)
    return true;
  // A control below the visible part of its tree is scrolled into view first.
  if (auto* options = qobject_cast<CVyQtWidgetOptionsBase*>(page))
    if (auto* tree = qobject_cast<QTreeWidget*>(options->parentWidget() ? options->parentWidget()->parentWidget()
                                                                        : nullptr))
    {
      const QPoint inView = control->mapTo(tree->viewport(), QPoint(0, 0));
      if (inView.y() + control->height() > tree->viewport()->height() || inView.y() < 0)
        tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->value() + inView.y());
    }
  // Read after the scrolling above, which moves the control.
  const QPoint p = control->mapToGlobal(QPoint(0, 0));
  m_highlighter->move(p.x() - m_highlighter->width(), p.y());
  m_highlighter->show();
  if (navigate)
    CVyDlgNOptionsSearch::FocusObject(this, control);
  return true;
}

// Clearing the selection reports no new rows and so previews nothing.
void CVyDlgNOptions::handleSelectionChanged(const QItemSelection& selected)
{
  if (!selected.indexes().isEmpty())
    processSearchItem(selected.indexes().first(), false);
}

void CVyDlgNOptions::slotTimerEvent()
{
  // The row may be gone since the timer started, as an edit of the text clears it.
  const QModelIndex current = m_searchPopup ? m_searchPopup->currentIndex() : QModelIndex();
  if (!current.isValid())
    return;
  processSearchItem(current, false);
  m_ui->leSearch->setFocus();
}

void CVyDlgNOptions::slotHideHighLighter()
{
  // Timers that outlive resetHighlighter end here, so the count does not fall below zero.
  if (!m_highlighter->isVisible())
    return;
  if (m_highlightCount <= 1)
    m_highlighter->hide();
  --m_highlightCount;
}

// True means the key is used up; false lets it go on to its normal handling.
bool CVyDlgNOptions::searchKey(QKeyEvent* key)
{
  const bool listShown = m_searchPopup && m_searchPopup->isVisible();
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) && listShown)
  {
    // Clearing first hides the list and returns to the start; the found place is opened after
    // that, or the return would undo it.
    m_ui->leSearch->clear();
    resetHighlighter();
    if (key->key() == Qt::Key_Tab)
      return false;
    // The list's current row follows its entry through the filter's change.
    const QModelIndex current = m_searchPopup->currentIndex();
    if (current.isValid())
    {
      m_searchPopup->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
      processSearchItem(current, true);
    }
    return true;
  }
  if (isListKey(key->key()) && listShown)
  {
    const int before = m_searchPopup->currentIndex().row();
    QApplication::sendEvent(m_searchPopup, key);
    QModelIndex current = m_searchPopup->currentIndex();
    if (!current.isValid())
      current = m_keywordFilter->index(0, 0);
    // Down on the last row changes nothing and starts no preview; from no row (-1) to row 0 counts
    // as a move.
    if (current.isValid() && current.row() != before)
    {
      m_searchPopup->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
      m_searchTimer->start(kPreviewDelay);
    }
    m_ui->leSearch->setFocus();
    return true;
  }
  if (key->key() == Qt::Key_Escape)
  {
    // The first Escape empties the box and is used up; with the box already empty it goes on to
    // the dialog.
    const bool hadText = !m_ui->leSearch->text().isEmpty();
    m_ui->leSearch->clear();
    resetHighlighter();
    m_searchTimer->stop();
    return hadText;
  }
  return false;
}

bool CVyDlgNOptions::eventFilter(QObject* watched, QEvent* event)
{
  if (!m_ui)
    return CVyDialog::eventFilter(watched, event);
  switch (event->type())
  {
  case QEvent::KeyPress:
  {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_searchPopup && m_searchPopup)
    {
      if (isListKey(key->key()))
        break;
      // The box gets the key through this filter again, so Return, Tab and Escape pressed in the
      // list also reach searchKey.
      QApplication::sendEvent(m_ui->leSearch, key);
      m_ui->leSearch->setFocus();
      return true;
    }
    if (watched == m_ui->leSearch && searchKey(key))
      return true;
    break;
  }
  case QEvent::Move:
  case QEvent::Resize:
    if (watched == this && m_searchPopup)
    {
      // The list stands at a screen position worked out from the box, which no longer fits once
      // the dialog moves or changes size.
      m_ui->leSearch->clear();
      resetHighlighter();
      m_searchPopup->resize(m_ui->leSearch->width(), m_searchPopup->height());
    }
    break;
  case QEvent::MouseButtonPress:
    if (watched != m_ui->leSearch && watched != m_searchPopup && m_searchActive)
    {
      QObject* page = nullptr;
      CVyDlgNOptionsSearch::GetOptionsSubdialog(this, watched, &page, nullptr);
      // A click on the page just found ends the search there. Both are null when a tree entry was
      // found and the click is on no page, which also stays.
      if (page == m_search->m_lastFoundPage.data())
      {
        m_searchActive = false;
        m_ui->leSearch->clear();
        resetHighlighter();
        break;
      }
      // Read before the clear, which hides the list.
      const bool listShown = m_searchPopup && m_searchPopup->isVisible();
      m_ui->leSearch->clear();
      resetHighlighter();
      if (listShown && watched->inherits("QComboBox"))
        return true;
    }
    break;
  case QEvent::Shortcut:
    // Unlike Escape, a shortcut leaves the dialog at the place shown.
    m_searchActive = false;
    m_ui->leSearch->clear();
    resetHighlighter();
    m_searchTimer->stop();
    break;
  default:
    break;
  }
  return CVyDialog::eventFilter(watched, event);
}
