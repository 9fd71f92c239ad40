#pragma once
#include <QItemDelegate>

class CVyQtOptionsTreeWidget;
class QTreeWidgetItem;

// The column delegate of the options trees: rows half as tall again as plain ones, the pages
// laid into their cells, and the in-place renaming of path, layer and style entries.
class CVyQtOptsTWIDelegate : public QItemDelegate
{
  Q_OBJECT
public:
  explicit CVyQtOptsTWIDelegate(CVyQtOptionsTreeWidget* tree);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
  void modified() const;
  void unmodified() const;

public slots:
  void finishEditing();

private:
  void renameLayer(QTreeWidgetItem* item, const QString& text) const;
  CVyQtOptionsTreeWidget* m_tree;
};
