/*
 * Lets rows be regrouped by dragging, with canDrop as the one rule for both the feedback during
 * the drag and the drop itself. It reads the kind stored in column 0 of each row, either the
 * operator mark or an index into the dialog's catalogue. dragMoveEvent keeps the frame of the row
 * under the cursor in m_dropRect, paintEvent draws it, and leaving or dropping clears it.
 */
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilter.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace
{
const int kOperatorRow = -4;

int kindOf(QTreeWidgetItem* row)
{
  return row->data(0, Qt::UserRole).toInt();
}

// The group code of the row's catalogue entry; -1 for none.
int codeOf(QTreeWidgetItem* row)
{
  const int id = kindOf(row);
  if (id < 0 || id >= int(CVyDlgFilter::s_FilterTypeItems.size()))
    return -1;
  const CVyDlgFilter::FilterTypeItem& entry = CVyDlgFilter::s_FilterTypeItems[size_t(id)];
  return entry.isNull ? -1 : entry.dxfCodeId;
}

// A row without a catalogue entry has code -1 and stays put; code 0 stands for the entity rows.
bool isMovable(QTreeWidgetItem* row)
{
  if (kindOf(row) == kOperatorRow)
    return true;
  switch (codeOf(row))
  {
  case 0:
  case 6:
  case 8:
  case 38:
  case 39:
  case 48:
  case 62:
  case 210:
    return true;
  default:
    return false;
  }
}
} // namespace

CVyDlgFilterTreeWidget::CVyDlgFilterTreeWidget(QWidget* parent) : QTreeWidget(parent) {}

bool CVyDlgFilterTreeWidget::isChildOf(QTreeWidgetItem* parent, QTreeWidgetItem* item)
{
  if (!parent || !item)
    return false;
  for (int i = 0; i < parent->childCount(); ++i)
  {
    QTreeWidgetItem* child = parent->child(i);
    if (child == item || isChildOf(child, item))
      return true;
  }
  return false;
}

void CVyDlgFilterTreeWidget::expandWidgetItem(QTreeWidgetItem* item)
{
  if (!item)
    return;
  item->setExpanded(true);
  for (int i = 0; i < item->childCount(); ++i)
    expandWidgetItem(item->child(i));
}

bool CVyDlgFilterTreeWidget::canDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
  // A row dropped into its own subtree would be cut off from the tree together with its target.
  if (!dragged || !target || dragged == target || isChildOf(dragged, target))
    return false;
  return kindOf(target) == kOperatorRow && isMovable(dragged);
}

void CVyDlgFilterTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
  const QPoint at = event->pos();
  QTreeWidgetItem* target = itemAt(at);
  if (!target)
  {
    event->ignore();
    return;
  }
  // Only a drop onto the operator row itself joins its group; one above or below it would
  // land beside it, possibly outside every operator.
  const bool onItem = dropIndicatorPosition() == QAbstractItemView::OnItem;
  if (canDrop(currentItem(), target) && onItem)
  {
    m_dropRect = visualRect(indexAt(at));
    event->accept();
  }
  else
  {
    m_dropRect = QRect();
    event->ignore();
  }
  // scrollToItem moves the view just when the row is not fully visible, so away from the top this
  // acts only near the lower edge.
  if (at.y() <= 10)
  {
    if (QTreeWidgetItem* above = itemAbove(target))
      scrollToItem(above);
  }
  else if (QTreeWidgetItem* below = itemBelow(target))
    scrollToItem(below);
  viewport()->update();
}

void CVyDlgFilterTreeWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
  m_dropRect = QRect();
  viewport()->update();
  QTreeWidget::dragLeaveEvent(event);
}

void CVyDlgFilterTreeWidget::dropEvent(QDropEvent* event)
{
  QTreeWidgetItem* dragged = currentItem();
  QTreeWidgetItem* target = itemAt(event->pos());
  if (target && canDrop(dragged, target))
  {
    // Moved by hand so that the row always becomes the last child of the operator row.
    QTreeWidgetItem* from = dragged->parent();
    // The row must be taken out first, because addChild ignores an item that already has a parent
    // or a tree.
    QTreeWidgetItem* row = from ? from->takeChild(from->indexOfChild(dragged))
                                : takeTopLevelItem(indexOfTopLevelItem(dragged));
    target->addChild(row);
    if (QTreeWidgetItem* first = topLevelItem(0))
    {
      first->setExpanded(false);
      first->setExpanded(true);
    }
    // Taking a row out loses its expanded state, so the whole branch is opened again.
    expandWidgetItem(row);
    setCurrentItem(row);
    // Reporting a move would make the view delete the dragged row as the source after the drag,
    // though it has already been moved here.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
  else
    event->ignore();
  m_dropRect = QRect();
  viewport()->update();
}

void CVyDlgFilterTreeWidget::paintEvent(QPaintEvent* event)
{
  {
    // The inner block ends this painter before the base class opens its own on the same viewport.
    QPainter painter(viewport());
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::DashDotLine, Qt::SquareCap, Qt::BevelJoin));
    if (!m_dropRect.isNull())
      painter.drawRect(m_dropRect);
  }
  QTreeWidget::paintEvent(event);
}

void CVyDlgFilterTreeWidget::keyReleaseEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Delete)
  {
    emit keyDeletePressed();
    return;
  }
  QTreeWidget::keyReleaseEvent(event);
}
