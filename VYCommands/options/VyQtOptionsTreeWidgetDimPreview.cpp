// The preview of a dimension style entry of the Drafting Styles overview.
#include "VyQtOptionsTreeWidget.h"

#include "CVyDatabase.h"
#include "CVyUtils.h"
#include "OdDbSymbolTable.h"
#include "VyDlgNOptions.h"
#include "VyQtOptsTWItem.h"

#include <QCoreApplication>

namespace
{
bool hasStyle(CVyDatabase* db, const QString& name)
{
  return !OdDbSymbolTable::findRecord(db->getDimStyleTableId(), CVyString(name)).isNull();
}
} // namespace

QString CVyQtOptionsTreeWidget::DimensionPreviewName(const QTreeWidgetItem* item, CVyDatabase* db)
{
  if (!item || !db)
    return QString();
  QString name = item->text(0);
  if (hasStyle(db, name))
    return name;
  const QString overrides = QCoreApplication::translate("CVyQtWidgetOptionsDim", "<style overrides>");
  if (name.compare(overrides, Qt::CaseInsensitive) == 0)
    return CVyDlgNOptions::HasDimStyleOverrides(db) ? overrides : QString();
  // A child entry names its kind below its parent's entry.
  if (item->parent())
    for (int digit : {2, 3, 7, 0, 6, 4})
      if (name.compare(CVyUtils::DimStyleKindLabel(digit).toQString(), Qt::CaseInsensitive) == 0)
      {
        name = CVyUtils::DimStyleChildName(CVyString(item->parent()->text(0)), digit).toQString();
        break;
      }
  const QString prefix = QCoreApplication::translate("CVyQtOptionsTreeWidget", "Dimension: ");
  if (name.contains(prefix))
    name = name.mid(name.indexOf(QStringLiteral(": ")) + 2);
  return hasStyle(db, name) ? name : QString();
}

// The dimension preview frame is shown for an entry that names a style; the drawing in it
// comes with the dimension style page.
void CVyQtOptionsTreeWidget::previewDimensionEntry(CVyQtOptsTWItem* item, CVyDlgNOptions* dialog)
{
  if (!DimensionPreviewName(item, dialog->GetTempDatabase()).isEmpty())
    dialog->activatePreviewFrames(371);
}
