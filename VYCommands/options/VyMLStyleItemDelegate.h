#pragma once
#include <QItemDelegate>

class CVyDatabase;
class CVyUserIO;

// The editors of the rich line element table: a unit line edit for the offset, a colour list
// and a linestyle list of the drawing. Picking an entry or leaving the edit commits at once.
class CVyMLStyleItemDelegate : public QItemDelegate
{
  Q_OBJECT
public:
  CVyMLStyleItemDelegate(QObject* parent, CVyDatabase* database, CVyUserIO* io);
  void setDatabase(CVyDatabase* database) { m_database = database; }

  bool eventFilter(QObject* object, QEvent* event) override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

public slots:
  void finishEditing();

private:
  CVyDatabase* m_database;
  CVyUserIO* m_io;
};
