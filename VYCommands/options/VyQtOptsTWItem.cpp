/*
 * Builds and tears down entries of the options trees: both constructors hand label and page id to
 * column 0 through setLabel, and the destructor clears the tree's shared last-item pointer so that
 * it cannot dangle.
 */
#include "VyQtOptsTWItem.h"

#include "VyQtOptionsTreeWidget.h"

CVyQtOptsTWItem::CVyQtOptsTWItem(int sectionId, CVyQtOptsTWItem* parent, const CVyString& label, int pageId)
  : QTreeWidgetItem(parent), m_sectionId(sectionId), m_pageId(pageId)
{
  setLabel(label);
}

CVyQtOptsTWItem::CVyQtOptsTWItem(int sectionId, QTreeWidget* tree, const CVyString& label, int pageId)
  : QTreeWidgetItem(tree), m_sectionId(sectionId), m_pageId(pageId)
{
  setLabel(label);
}

CVyQtOptsTWItem::~CVyQtOptsTWItem()
{
  if (CVyQtOptionsTreeWidget::ms_lastItem == this)
    CVyQtOptionsTreeWidget::ms_lastItem = nullptr;
}

void CVyQtOptsTWItem::setLabel(const CVyString& label)
{
  setText(0, label.toQString());
  setToolTip(0, label.toQString());
  setData(0, Qt::UserRole, m_pageId);
}

CVyQtOptsTWItem* CVyQtOptsTWItem::topLevel()
{
  QTreeWidgetItem* item = this;
  while (item->parent())
    item = item->parent();
  // The cast needs every ancestor to be a CVyQtOptsTWItem; a plain QTreeWidgetItem put above an
  // entry would break it.
  return static_cast<CVyQtOptsTWItem*>(item);
}
