#pragma once
#include "OdDbObjectId.h"

#include <QAbstractTableModel>

class OdCmColor;

// The elements of one rich line style as a table: offset, colour and linestyle. It keeps only
// the style's id and its element count; every query opens the style, every edit writes it.
// After each change the elements are ordered by falling offset.
class CVyMLStyleModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  explicit CVyMLStyleModel(QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Shows the style; a null id or one that is no rich line style gives an empty table.
  void SetStyleId(const OdDbObjectId& id);
  OdDbObjectId styleId() const { return m_styleId; }
  // A new element at offset 0 like the element of the index's row (else the first), with the
  // linestyle and colour given.
  void createElement(const QModelIndex& index, const OdDbObjectId* linetype, const OdCmColor* color);
  // Removes the element of the row; the last element stays.
  void deleteElement(const QModelIndex& index);
  // Orders the elements by falling offset.
  void sort();

signals:
  // After each edit of a cell.
  void changedSomeThing();

private:
  OdDbObjectId m_styleId;
  int m_count = 0;
};
