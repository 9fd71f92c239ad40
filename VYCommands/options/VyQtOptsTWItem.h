#pragma once
#include "CVyString.h"

#include <QTreeWidgetItem>

// One entry of an options tree: a section and what the entry is (a page id, or 0 for a title
// without a page). The label is the text and the tool tip.
class CVyQtOptsTWItem : public QTreeWidgetItem
{
public:
  CVyQtOptsTWItem(int sectionId, CVyQtOptsTWItem* parent, const CVyString& label, int pageId);
  CVyQtOptsTWItem(int sectionId, QTreeWidget* tree, const CVyString& label, int pageId);
  ~CVyQtOptsTWItem() override;

  int sectionId() const { return m_sectionId; }
  int pageId() const { return m_pageId; }
  void setPageId(int id) { m_pageId = id; }
  // The entry itself, or its ancestor at the top of its tree.
  CVyQtOptsTWItem* topLevel();

private:
  void setLabel(const CVyString& label);
  int m_sectionId;
  int m_pageId;
};
