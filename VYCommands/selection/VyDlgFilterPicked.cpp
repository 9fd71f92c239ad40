// Filter rows from an entity the user picked: the entity writes its fields into a recording
// filer, and each recorded item the catalogue can filter on becomes a row.
#include "CVyColorNames.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbDimension.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterSelectedFiler.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"

#include <QTreeWidgetItem>

namespace
{
// Widget id of the property whose text is shown and stored without "ACAD_".
const int kHatchPattern = 22;
using Item = CVyDlgFilterSelectedFiler::RecordedItem;

// Tells which properties hang under the operator row; the others belong to the row of the entity
// type.
bool underOperator(int code)
{
  return code == 6 || code == 8 || code == 38 || code == 39 || code == 48 || code == 62 || code == 210;
}
} // namespace

// Turns the picked entity into rows: the fields recorded by the filer are walked in order, a code
// 0 item opens a type row and the later items become its conditions. Returns false before adding a
// row if there is no pick, the entity throws while writing, or its type is not in the catalogue.
bool CVyDlgFilter::addSelection()
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || pickedEntity.isNull())
    return false;
  OdDbEntityPtr entity = pickedEntity;
  CVyDocument* document = context->getDocument();
  CVyDlgFilterSelectedFiler filer(document ? document->GetDatabase() : entity->database());
  // The type name is recorded by hand ahead of the fields, so that the first item is the type and
  // the loop knows it before the first property.
  filer.wrString(0, entity->isA()->dxfName());
  try
  {
    entity->dxfOutFields(&filer);
  }
  catch (...)
  {
    return false;
  }
  // An entity type the catalogue does not list would otherwise be taken for its first entry.
  const Item& typeItem = filer.items.front();
  const OdString typeName = pickedIsCloud ? OdString(L"CLOUD") : typeItem.text;
  if (findFilterItemBy(CVyString(typeName), 0).isNull)
  {
    // The cloud mark is good for one pick; it is cleared here and after its use in the loop so
    // that it cannot rename the next entity.
    pickedIsCloud = false;
    return false;
  }
  // For a dimension that is a dynamic constraint, the layer (code 8) gets no row.
  const bool dynamicDimension = [&] {
    OdDbDimension* dimension = OdDbDimension::cast(entity.get()).get();
    return dimension && dimension->isConstraintDynamic();
  }();
  const CVyUnitsFormatter& units = io->GetUnitsFormatter();
  QTreeWidgetItem* typeRow = nullptr;
  QTreeWidgetItem* operatorRow = nullptr;
  FilterTypeItem type;
  for (const Item& item : filer.items)
  {
    const int code = item.groupCode;
    if (code == 0)
    {
      QString text = item.text.toQString();
      if (pickedIsCloud)
      {
        text = QStringLiteral("CLOUD");
        pickedIsCloud = false;
      }
      FilterTypeItem entry = findFilterItemBy(CVyString(text), 0);
      // A further type name that the catalogue does not know falls back to the type already in
      // force.
      if (entry.isNull)
        entry = findFilterItemBy(type.typeName, 0);
      if (entry.isNull)
        continue;
      typeRow = addObject(entry, entry.dxfCodeId);
      operatorRow = getParentOperator();
      type = entry;
      continue;
    }
    FilterTypeItem entry = findFilterItemBy(type.typeName, code);
    QString name = entry.propertyName.toQString();
    if (entry.isNull)
    {
      // The meaning of these codes depends on the entity type, for instance 40 as a radius or a
      // text height, so they are not looked up by code alone.
      if (code == 2 || code == 10 || code == 11 || code == 40 || code == 50)
        continue;
      entry = findFilterItemBy(code);
      // An entry found by code alone has its label in typeName, not in propertyName.
      name = entry.typeName.toQString();
    }
    if (entry.isNull || (code == 8 && dynamicDimension))
      continue;
    auto* row = new QTreeWidgetItem();
    row->setText(0, name);
    // The row uses the layout that the edit functions expect: catalogue index in column 0,
    // relation in column 1, values from column 2 on.
    row->setData(0, Qt::UserRole, entry.widgetId);
    switch (code)
    {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    {
      QString text = item.text.toQString();
      // "ACAD_ISO02W100" becomes "ISO02W100".
      if (entry.widgetId == kHatchPattern)
        text.remove(QStringLiteral("ACAD_"));
      row->setData(2, Qt::UserRole, text);
      row->setText(1, QStringLiteral("  = ") + text);
      break;
    }
    case 10:
    case 11:
    case 210:
      row->setData(1, Qt::UserRole, QStringLiteral("=,=,="));
      row->setData(2, Qt::UserRole, item.point.x);
      row->setData(3, Qt::UserRole, item.point.y);
      row->setData(4, Qt::UserRole, item.point.z);
      row->setText(1, tr("X = %1   Y = %2   Z = %3")
                        .arg(units.FormatDistance(item.point.x).toQString(), units.FormatDistance(item.point.y).toQString(),
                             units.FormatDistance(item.point.z).toQString()));
      break;
    case 38:
    case 39:
    case 40:
    case 48:
    case 50:
    {
      // The filer may have recorded the number as an integer or as a real; both end up as a
      // double.
      const double v = item.kind == Item::kInt ? double(item.integer) : item.real;
      row->setData(1, Qt::UserRole, QStringLiteral("="));
      row->setData(2, Qt::UserRole, v);
      row->setText(1, tr("  = %1").arg(code == 50 ? units.FormatAngle(v).toQString() : units.FormatDistance(v).toQString()));
      break;
    }
    case 62:
    {
      OdCmColor color;
      color.setColorIndex(OdUInt16(item.integer));
      row->setData(1, Qt::UserRole, QStringLiteral("="));
      // Stored as a signed 16-bit number, so 65535 becomes -1.
      row->setData(2, Qt::UserRole, int(std::int16_t(item.integer)));
      row->setText(1, tr("  = %1").arg(ConvertColorToName(color).toQString()));
      break;
    }
    default:
      // The row has no parent yet, so nothing else would free it.
      delete row;
      continue;
    }
    QTreeWidgetItem* parent = underOperator(code) ? operatorRow : typeRow;
    if (!parent)
      parent = getParentOperator();
    parent->addChild(row);
    row->setExpanded(true);
    modified = true;
  }
  return true;
}
