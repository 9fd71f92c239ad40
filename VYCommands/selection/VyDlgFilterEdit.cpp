// Editing, deleting and clearing the rows of the selection filter's tree.
#include "CVyColorNames.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"
#include "VyDlgFilterValueDialogs.h"

#include <QTreeWidgetItem>

namespace
{
// Widget id of the point property that may only be compared with = and !=.
const int kNormalVector = 35;
} // namespace

// Opens the dialog that fits the row. The number in the user data of column 0 is an index into
// s_FilterTypeItems; an index outside that table, a null entry or an entry whose dxfCodeId is 0
// has nothing to edit and is ignored.
void CVyDlgFilter::editItem(QTreeWidgetItem* row, int)
{
  if (!row)
    return;
  const int n = row->data(0, Qt::UserRole).toInt();
  if (n < 0 || n >= int(s_FilterTypeItems.size()) || s_FilterTypeItems[size_t(n)].isNull)
    return;
  const FilterTypeItem item = s_FilterTypeItems[size_t(n)];
  if (item.dxfCodeId == 0)
    return;
  switch (item.dxfCode)
  {
  case DxfCode::String: editString(row, item); break;
  case DxfCode::Double:
  case DxfCode::Angle: editDouble(row, item); break;
  case DxfCode::Point: editPoint(row, item); break;
  case DxfCode::SelectList: editList(row, item); break;
  case DxfCode::Color: editColor(row); break;
  default: break;
  }
}

void CVyDlgFilter::editList(QTreeWidgetItem* row, const FilterTypeItem& item)
{
  // listKind turns the widget id into a dialog title and the kind of list to offer; a widget id it
  // refuses opens no dialog.
  QString title;
  int kind = 0;
  if (!listKind(item.widgetId, title, kind))
    return;
  QStringList names;
  CVyDlgFilterSelect dialog(database, CVyDlgFilterSelect::SelectTypes::Type(kind), &names, nullptr);
  dialog.setWindowTitle(title);
  dialog.setSelection(row->data(2, Qt::UserRole).toString());
  // Cancel and an empty choice both leave the row unchanged.
  if (dialog.exec() != 1 || names.isEmpty())
    return;
  // The same comma-joined text is shown and stored, and the stored copy is what preselects the
  // names at the next edit.
  row->setText(1, names.join(','));
  row->setData(2, Qt::UserRole, names.join(','));
}

void CVyDlgFilter::editColor(QTreeWidgetItem* row)
{
  CVyDlgFilterColorPicker dialog(nullptr);
  dialog.setRelation(row->data(1, Qt::UserRole).toString());
  dialog.setCurrentIndexColor(row->data(2, Qt::UserRole).toInt());
  if (dialog.exec() != 1)
    return;
  // The row keeps only the index: it is shown by the name of that index.
  const int index = dialog.color.colorIndex() & 0xFFFF;
  OdCmColor shown;
  shown.setColorIndex(OdUInt16(index));
  row->setText(1, tr("  %1 %2").arg(dialog.relation, ConvertColorToName(shown).toQString()));
  // Relation and index are stored apart from the shown text, so the next edit reads them back
  // without parsing a translated string.
  row->setData(1, Qt::UserRole, dialog.relation);
  row->setData(2, Qt::UserRole, index);
}

void CVyDlgFilter::editString(QTreeWidgetItem* row, FilterTypeItem item)
{
  QString text;
  CVyDlgFilterString dialog(context, &text, nullptr);
  dialog.setString(row->data(2, Qt::UserRole).toString());
  dialog.setWindowTitle(titleOf(item));
  if (dialog.exec() != 1)
    return;
  // A text condition has no relation, so that slot is emptied.
  row->setData(1, Qt::UserRole, QString());
  row->setData(2, Qt::UserRole, text);
  row->setText(1, text);
}

void CVyDlgFilter::editDouble(QTreeWidgetItem* row, FilterTypeItem item)
{
  std::vector<QVariant> values;
  CVyDlgFilterDouble dialog(context, &values, item.dxfCode == DxfCode::Angle, nullptr);
  dialog.setDouble(row->data(2, Qt::UserRole).toDouble());
  dialog.setRelation(row->data(1, Qt::UserRole).toString());
  dialog.setWindowTitle(titleOf(item));
  // OK delivers two entries, the relation and the number; with fewer there is nothing to store.
  if (dialog.exec() != 1 || values.size() < 2)
    return;
  const double value = dialog.getDouble();
  row->setData(1, Qt::UserRole, values[0].toString());
  row->setData(2, Qt::UserRole, value);
  row->setText(1, tr("  %1 %2").arg(values[0].toString(), formatNumber(item, value)));
}

void CVyDlgFilter::editPoint(QTreeWidgetItem* row, FilterTypeItem item)
{
  // The three axis relations share one slot, joined by commas as in "=,=,=". An empty slot splits
  // into a single part, so such a row is not opened and the indexes 0 to 2 below stay in range.
  const QStringList relations = row->data(1, Qt::UserRole).toString().split(',');
  if (relations.size() != 3)
    return;
  std::vector<QVariant> values;
  CVyDlgFilterPoint dialog(context, &values, item.widgetId != kNormalVector, nullptr);
  dialog.setPoint(row->data(2, Qt::UserRole).toDouble(), row->data(3, Qt::UserRole).toDouble(),
                  row->data(4, Qt::UserRole).toDouble());
  dialog.setRelations(relations[0], relations[1], relations[2]);
  dialog.setWindowTitle(titleOf(item));
  // A complete answer has six entries, a relation and a number for each axis.
  if (dialog.exec() != 1 || values.size() < 6)
    return;
  setPointRow(row, dialog, values);
}

void CVyDlgFilter::deleteEntry()
{
  QTreeWidget* tree = ui->treeWidget;
  QTreeWidgetItem* row = tree->currentItem();
  if (!row)
    return;
  // Taking a row out of the tree only detaches it and hands over ownership, so it has to be
  // deleted here; its child rows go with it.
  if (QTreeWidgetItem* parent = row->parent())
    delete parent->takeChild(parent->indexOfChild(row));
  else
    delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(row));
  // From here on getCurrentNamedFilter reports the unnamed filter, because the rows no longer
  // match the stored one.
  modified = true;
}

void CVyDlgFilter::clearList()
{
  ui->treeWidget->clear();
  modified = true;
}
