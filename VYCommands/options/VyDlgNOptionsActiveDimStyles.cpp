// The dimension group of the Drafting Styles overview: every dimension style by its display
// name, child styles below their parent, the style overrides below the active style.
#include "VyDlgNOptions.h"

#include "CVyDlgDimStyleCompare.h"
#include "CVyObjectAnnotationContext.h"
#include "CVyUtils.h"
#include "OdDbOtherTables.h"
#include "OdDbStandardNames.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "ui_CVyDlgNOptions.h"

#include <QCoreApplication>
#include <QIcon>
#include <algorithm>
#include <map>

namespace
{
// Two independent facts select one of four pictures: whether the record is annotative and whether
// it is the active one.
QString styleIcon(OdDbObjectId id, bool active)
{
  const bool annotative = CVyObjectAnnotationContext::IsAnnotative(id);
  if (active)
    return annotative ? QStringLiteral(":/images/shared/activate_annotative.png")
                      : QStringLiteral(":/images/shared/active_nonannotative_20.png");
  return annotative ? QStringLiteral(":/images/shared/anno_symbol.png")
                    : QStringLiteral(":/images/shared/non_anno_styles.png");
}

// The sorted display names of the drawing's dimension styles.
QStringList displayNames(CVyDatabase* db)
{
  // Names whose display text comes out empty are dropped, so the caller never adds a blank entry.
  std::vector<CVyString> names;
  CVyQtWidgetOptionsBase::GetDimensionStyles(db, db, names, nullptr);
  QStringList shown;
  for (const CVyString& name : names)
    if (const QString text = CVyUtils::DimStyleDisplayName(name, db).toQString(); !text.isEmpty())
      shown.push_back(text);
  // QString's ordering puts a prefix before any longer name, so "ISO-25" comes before "ISO-25:
  // Linear". The tree building relies on this: a parent must already have its item when its
  // children are reached.
  std::sort(shown.begin(), shown.end());
  return shown;
}
} // namespace

bool CVyDlgNOptions::IsDefaultDimStyleName(OdDbDatabase* db, const QString& name)
{
  // A null drawing counts as non-metric here, whereas HasDimStyleOverrides needs a valid one.
  const wchar_t* standard = db && db->getMEASUREMENT() != 0 ? metricDimStandardStr : standardStr;
  return name.compare(QString::fromWCharArray(standard), Qt::CaseInsensitive) == 0;
}

bool CVyDlgNOptions::HasDimStyleOverrides(OdDbDatabase* db)
{
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(db->getDIMSTYLE().openObject().get());
  if (!style)
    return false;
  // The fresh record is only a container for the drawing's current dimension variables, so they
  // can be compared with the stored style. One reported difference is enough to count as an
  // override.
  OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(current.get());
  return !CVyDlgDimStyleCompare::compareDimStyleRecords(style, current, false).empty();
}

void CVyDlgNOptions::reInitActiveDimensionStyles(CVyQtOptsTWItem* group)
{
  CVyQtOptionsTreeWidget* tree = m_ui->tvDraftingStyles;
  const QStringList names = displayNames(m_database);
  const OdDbObjectId active = m_database->getDIMSTYLE();
  const QString activeName = OdDbSymbolTableRecord::nameOf(active).toQString();
  const bool overrides = HasDimStyleOverrides(m_database);
  // The group is emptied and rebuilt instead of being matched by position, so item pointers taken
  // from it earlier are dangling afterwards. Deleting an item also removes it from its parent,
  // which is what ends these loops.
  while (group->childCount() > 0)
  {
    QTreeWidgetItem* child = group->child(group->childCount() - 1);
    while (child->childCount() > 0)
      delete child->child(child->childCount() - 1);
    delete child;
  }
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_database->getDimStyleTableId().openObject().get());
  std::map<QString, CVyQtOptsTWItem*> parents;
  for (const QString& name : names)
  {
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0)
    {
      // A child goes below its own parent, wherever the sorting put the names between them.
      auto parent = parents.find(name.left(colon));
      // With "ISO-25: Linear" the colon is at 6: left(6) gives the parent key "ISO-25" and mid(8)
      // skips colon and space to give "Linear". A child whose parent has no item is left out.
      if (parent != parents.end())
        tree->add(98, CVyString(name.mid(colon + 2)), 264, parent->second);
      continue;
    }
    CVyQtOptsTWItem* item = tree->add(97, CVyString(name), 264, group);
    // Registered before the id check, so children still find a parent whose record lookup fails.
    parents[name] = item;
    const OdDbObjectId id = table ? table->getAt(CVyString(name)) : OdDbObjectId();
    if (id.isNull())
      continue;
    const bool isActive = name.compare(activeName, Qt::CaseInsensitive) == 0;
    // The stub pointer identifies the record without owning it.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(id.stub())));
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // Clearing the editable flag blocks renaming in the tree for the active style and the default
    // one.
    item->setFlags(isActive || IsDefaultDimStyleName(m_database, name) ? flags & ~Qt::ItemIsEditable : flags);
    item->setData(0, Qt::DecorationRole, QIcon(styleIcon(id, isActive)));
    if (isActive && overrides)
      tree->add(98, CVyString(QCoreApplication::translate("CVyQtWidgetOptionsDim", "<style overrides>")), 264, item);
  }
  group->setText(0, QCoreApplication::translate("CVyDlgNOptions", "Dimension: %1").arg(activeName));
}
