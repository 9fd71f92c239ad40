// Adding rows to the selection filter's tree by hand.
#include "CVyColorNames.h"
#include "CVyQtComboBox.h"
#include "CVyUserIO.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"
#include "VyDlgFilterValueDialogs.h"

#include <QTreeWidgetItem>

namespace
{
// Stored in column 0 under Qt::UserRole of operator rows, where other rows keep a widgetId. The
// tree widget's source repeats this value and the two must stay equal, or operator rows stop
// accepting drops.
const int kOperatorRow = -4;
const int kNormalVector = 35;

// Decides by the shown text, with case counting, and not by the stored kind. The words must
// therefore match what the operator box offers; "and" would not count.
bool isOperatorRow(QTreeWidgetItem* row)
{
  const CVyString text(row->text(0));
  for (const wchar_t* op : {L"AND", L"OR", L"NOT", L"XOR"})
    if (text.compare(op) == 0)
      return true;
  return false;
}
} // namespace

// Without a user I/O object for the context a default-built formatter takes over, so a value still
// gets a text.
QString CVyDlgFilter::formatReal(double value) const
{
  CVyUserIO* io = GetVyUserIO(context);
  return io ? io->GetUnitsFormatter().FormatReal(value, -1, -1, -1).toQString()
            : CVyUnitsFormatter().FormatReal(value).toQString();
}

QString CVyDlgFilter::formatNumber(const FilterTypeItem& item, double value) const
{
  if (item.dxfCode != DxfCode::Angle)
    return formatReal(value);
  // Angles are stored in radians, as the chain compares them, and shown as angles.
  CVyUserIO* io = GetVyUserIO(context);
  return io ? io->GetUnitsFormatter().FormatAngle(value).toQString() : CVyUnitsFormatter().FormatAngle(value).toQString();
}

QTreeWidgetItem* CVyDlgFilter::newOperatorRow(const QString& text)
{
  auto* row = new QTreeWidgetItem();
  row->setText(0, text);
  row->setData(0, Qt::UserRole, kOperatorRow);
  return row;
}

// Walks from the current row, itself included, up to the nearest operator. A group made here does
// not set `modified`; the callers do that when they add their own row beneath it.
QTreeWidgetItem* CVyDlgFilter::getParentOperator()
{
  QTreeWidget* tree = ui->treeWidget;
  for (QTreeWidgetItem* row = tree->currentItem(); row; row = row->parent())
    if (isOperatorRow(row))
    {
      row->setExpanded(true);
      return row;
    }
  // An empty tree, no current row, or no operator above it: a new top-level "AND" group.
  QTreeWidgetItem* row = newOperatorRow(QStringLiteral("AND"));
  tree->insertTopLevelItem(0, row);
  tree->setCurrentItem(row);
  row->setExpanded(true);
  return row;
}

// Finds or makes the type's row directly under the current operator, so that several properties of
// one type share one row. An existing row, matched ignoring case, is just made current and
// `modified` stays as it was.
QTreeWidgetItem* CVyDlgFilter::addObject(FilterTypeItem item, int code)
{
  QTreeWidgetItem* parent = getParentOperator();
  parent->setExpanded(true);
  for (int i = 0; i < parent->childCount(); ++i)
  {
    QTreeWidgetItem* child = parent->child(i);
    if (CVyString(child->text(0)).equalNoCase(item.typeName))
    {
      ui->treeWidget->setCurrentItem(child);
      return child;
    }
  }
  auto* row = new QTreeWidgetItem();
  row->setText(0, item.typeName.toQString());
  // An item whose own code equals `code` is the type itself and keeps its widgetId; a property
  // takes that of its parent entry. With `code` 0, an item of code 0 stores its own and one of
  // code 40 its parent's.
  row->setData(0, Qt::UserRole, item.dxfCodeId == code ? item.widgetId : getParentWidget(item).widgetId);
  parent->addChild(row);
  row->setExpanded(true);
  modified = true;
  ui->treeWidget->setCurrentItem(row);
  return row;
}

// Nests the new operator in the nearest one, or puts it last at the top level without making an
// "AND" group. It becomes current, so the next row added lands inside it.
void CVyDlgFilter::addOperator()
{
  QTreeWidget* tree = ui->treeWidget;
  QTreeWidgetItem* row = newOperatorRow(ui->operatorComboBox->currentText());
  QTreeWidgetItem* parent = nullptr;
  for (QTreeWidgetItem* r = tree->currentItem(); r && !parent; r = r->parent())
    if (isOperatorRow(r))
      parent = r;
  if (parent)
    parent->addChild(row);
  else
    tree->addTopLevelItem(row);
  modified = true;
  tree->setCurrentItem(row);
  row->setExpanded(true);
}

// Sets just the name and the widgetId; the caller fills the value columns of the returned row.
QTreeWidgetItem* CVyDlgFilter::addValueRow(const FilterTypeItem& item)
{
  // A property's value goes under its object row; a type's value under the current operator.
  QTreeWidgetItem* parent = item.isProperty ? addObject(item, 0) : getParentOperator();
  auto* row = new QTreeWidgetItem();
  row->setText(0, item.isProperty ? item.propertyName.toQString() : item.typeName.toQString());
  row->setData(0, Qt::UserRole, item.widgetId);
  parent->addChild(row);
  modified = true;
  return row;
}

// `values` alternates relation and coordinate and must hold six entries, which getPoint checks
// beforehand. For "=", 1, "*", 2, ">", 3 column 1 stores "=,*,>". Columns 2 to 4 lie beyond the
// two the tree shows and carry the plain numbers.
void CVyDlgFilter::setPointRow(QTreeWidgetItem* row, const CVyDlgFilterPoint& dialog,
                               const std::vector<QVariant>& values)
{
  row->setData(1, Qt::UserRole,
               QStringList{values[0].toString(), values[2].toString(), values[4].toString()}.join(','));
  double x = 0, y = 0, z = 0;
  dialog.getPoint(x, y, z);
  row->setData(2, Qt::UserRole, x);
  row->setData(3, Qt::UserRole, y);
  row->setData(4, Qt::UserRole, z);
  row->setText(1, getOneString(&values));
}

QString CVyDlgFilter::titleOf(const FilterTypeItem& item)
{
  return item.typeName.toQString() + ' ' + item.propertyName.toQString();
}

void CVyDlgFilter::addToList()
{
  bool ok = false;
  const int n = ui->filterComboBox->currentData().toInt(&ok);
  // The box's item data is an index into the catalogue; missing data, an index out of range or a
  // null entry adds nothing.
  if (!ok || n < 0 || n >= int(s_FilterTypeItems.size()) || s_FilterTypeItems[size_t(n)].isNull)
    return;
  const FilterTypeItem item = s_FilterTypeItems[size_t(n)];
  // An item of code 0 needs no value, so its row alone is enough; a list item goes on even with
  // code 0, because its names must still be chosen.
  if (item.dxfCodeId == 0 && item.dxfCode != DxfCode::SelectList)
  {
    addObject(item, 0);
    return;
  }
  switch (item.dxfCode)
  {
  case DxfCode::SelectList: getList(item); break;
  case DxfCode::String: getString(item); break;
  case DxfCode::Double:
  case DxfCode::Angle: getDouble(item); break;
  case DxfCode::Point: getPoint(item); break;
  case DxfCode::Color: getColor(item); break;
  default: break;
  }
}

bool CVyDlgFilter::listKind(int widgetId, QString& title, int& kind)
{
  struct List
  {
    int id;
    const char* title;
    int kind;
  };
  // The last number is cast to SelectTypes::Type by getList and must follow that enum: widget 26
  // gives 0, Layers, and widget 7 gives 1, Blocks.
  static const List kLists[] = {{7, "Specify Block(s)", 1},          {16, "Specify DimensionStyle(s)", 3},
                                {22, "Specify Hatch Pattern", 7},     {26, "Specify Layer(s)", 0},
                                {31, "Specify LineStyle(s)", 4},      {34, "Specify RichLine Style(s)", 5},
                                {53, "Specify TextStyle(s)", 6}};
  for (const List& list : kLists)
    if (list.id == widgetId)
    {
      title = tr(list.title);
      kind = list.kind;
      return true;
    }
  return false;
}

void CVyDlgFilter::getList(const FilterTypeItem& item)
{
  QString title;
  int kind = 0;
  if (!listKind(item.widgetId, title, kind))
    return;
  QStringList names;
  CVyDlgFilterSelect dialog(database, CVyDlgFilterSelect::SelectTypes::Type(kind), &names, nullptr);
  dialog.setWindowTitle(title);
  // Also taken when the drawing's table cannot be opened, as the dialog then rejects itself.
  if (dialog.exec() != 1 || names.isEmpty())
    return;
  QTreeWidgetItem* row = addValueRow(item);
  row->setText(1, QStringLiteral("  = ") + names.join(','));
  row->setData(1, Qt::UserRole, QString());
  row->setData(2, Qt::UserRole, names.join(','));
  ui->treeWidget->setCurrentItem(row);
}

void CVyDlgFilter::getColor(const FilterTypeItem& item)
{
  CVyDlgFilterColorPicker dialog(nullptr);
  if (dialog.exec() != 1)
    return;
  // Keeps the low 16 bits, so that the stored number and the OdUInt16 behind the shown name agree.
  const int index = dialog.color.colorIndex() & 0xFFFF;
  OdCmColor shown;
  shown.setColorIndex(OdUInt16(index));
  // A colour row goes right under the operator, with no type row between, whatever `isProperty`
  // says.
  QTreeWidgetItem* parent = getParentOperator();
  auto* row = new QTreeWidgetItem();
  row->setText(0, item.typeName.toQString());
  row->setData(0, Qt::UserRole, item.widgetId);
  row->setText(1, tr("  %1 %2").arg(dialog.relation, ConvertColorToName(shown).toQString()));
  row->setData(1, Qt::UserRole, dialog.relation);
  row->setData(2, Qt::UserRole, index);
  parent->addChild(row);
  modified = true;
  ui->treeWidget->setCurrentItem(row);
}

void CVyDlgFilter::getString(FilterTypeItem item)
{
  QString text;
  CVyDlgFilterString dialog(context, &text, nullptr);
  dialog.setWindowTitle(titleOf(item));
  if (dialog.exec() != 1)
    return;
  QTreeWidgetItem* row = addValueRow(item);
  row->setText(1, text);
  row->setData(1, Qt::UserRole, QString());
  row->setData(2, Qt::UserRole, text);
}

void CVyDlgFilter::getDouble(FilterTypeItem item)
{
  std::vector<QVariant> values;
  CVyDlgFilterDouble dialog(context, &values, item.dxfCode == DxfCode::Angle, nullptr);
  dialog.setWindowTitle(titleOf(item));
  if (dialog.exec() != 1 || values.size() < 2)
    return;
  QTreeWidgetItem* row = addValueRow(item);
  row->setData(1, Qt::UserRole, values[0].toString());
  row->setData(2, Qt::UserRole, dialog.getDouble());
  // The text is formatted for reading, while column 2 keeps the number itself, in radians for an
  // angle.
  row->setText(1, tr("  %1 %2").arg(values[0].toString(), formatNumber(item, values[1].toDouble())));
}

void CVyDlgFilter::getPoint(FilterTypeItem item)
{
  std::vector<QVariant> values;
  // The normal vector is a direction, so the dialog gets `allRelations` false for it.
  CVyDlgFilterPoint dialog(context, &values, item.widgetId != kNormalVector, nullptr);
  dialog.setWindowTitle(titleOf(item));
  if (dialog.exec() != 1 || values.size() < 6)
    return;
  setPointRow(addValueRow(item), dialog, values);
}

QString CVyDlgFilter::getOneString(const std::vector<QVariant>* values) const
{
  // Fewer than six values (never from the point dialog) leave the missing parts empty.
  auto at = [values](size_t i) { return values && i < values->size() ? (*values)[i] : QVariant(); };
  QString shown = tr("X %1 %2   Y %3 %4   Z %5 %6");
  for (size_t i = 0; i < 3; ++i)
  {
    const QVariant v = at(2 * i + 1);
    // Each pass fills the two lowest markers left: values[0] and values[1] go to %1 and %2, then
    // values[2] and values[3] to %3 and %4.
    shown = shown.arg(at(2 * i).toString(), v.isValid() ? formatReal(v.toDouble()) : QString());
  }
  return shown;
}
