#pragma once
#include <QTreeWidget>

// The tree of a selection filter's rows. Rows are regrouped by dragging: operator rows, entity
// rows and the general conditions (layer, linestyle, colour, elevation, thickness, linestyle
// scale, normal vector) may be dropped onto an operator row outside their own subtree;
// nothing else moves. The Delete key is reported to the owner.
class CVyDlgFilterTreeWidget : public QTreeWidget
{
  Q_OBJECT
public:
  explicit CVyDlgFilterTreeWidget(QWidget* parent = nullptr);

  // True when `item` lies below `parent`, at any depth.
  static bool isChildOf(QTreeWidgetItem* parent, QTreeWidgetItem* item);
  // Expands the item and everything below it.
  static void expandWidgetItem(QTreeWidgetItem* item);
  // Whether `dragged` may be dropped onto `target`.
  static bool canDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

  QRect dropRect() const { return m_dropRect; }

signals:
  void keyDeletePressed();

protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  QRect m_dropRect;
};
