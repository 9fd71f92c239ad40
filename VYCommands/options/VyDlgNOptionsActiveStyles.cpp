// The overview of the Drafting Styles tab: below each group the records of one kind, the
// active one marked, each group labelled with the active value.
#include "VyDlgNOptions.h"

#include "CVyApplicationServices.h"
#include "CVyColorNames.h"
#include "CVyDlgLinetypeManager.h"
#include "CVyObjectAnnotationContext.h"
#include "CVySystemServices.h"
#include "CVyUtils.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbMlineStyle.h"
#include "OdDbTextStyleTable.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsRichLines.h"
#include "ui_CVyDlgNOptions.h"

#include <QIcon>

namespace
{
// The helpers here are free functions, so they name the dialog's translation context themselves;
// the patterns marked with QT_TRANSLATE_NOOP below use the same context.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgNOptions", text);
}

// setFlags replaces the whole set, so entries also lose the drag, drop and check flags a tree item
// has by default.
const Qt::ItemFlags kEntryFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// One listed record: its label, its id (null: none kept), whether it is the active one and
// whether it may be renamed; the icon for a text or dimension style.
struct Entry
{
  QString label;
  OdDbObjectId id;
  bool active = false;
  bool renameable = true;
  QString icon;
};

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained through a group that may be missing. The cast requires every child to be a
// CVyQtOptsTWItem.
CVyQtOptsTWItem* childOf(QTreeWidgetItem* parent, int section)
{
  if (!parent)
    return nullptr;
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* item = static_cast<CVyQtOptsTWItem*>(parent->child(i)); item->sectionId() == section)
      return item;
  return nullptr;
}

// An explicit icon wins over the active mark. An inactive entry without one gets a null icon,
// which clears whatever a reused item showed before.
QIcon iconOf(const Entry& entry)
{
  if (!entry.icon.isEmpty())
    return QIcon(entry.icon);
  return entry.active ? QIcon(QStringLiteral(":/images/shared/activate.png")) : QIcon();
}

// The entries are matched to the records by position; every entry's id, tool tip, flags and
// icon are set anew, so that a reused entry keeps nothing of the record it showed before.
void refresh(CVyQtOptionsTreeWidget* tree, CVyQtOptsTWItem* group, const std::vector<Entry>& entries)
{
  int position = 0;
  for (const Entry& entry : entries)
  {
    // With 2 items and 4 entries, the first two items are rewritten and two are added; with 5
    // items and 3 entries, the last two are deleted below. An item pointer kept across a refresh
    // may therefore stand for another record or be dangling.
    QTreeWidgetItem* item = position < group->childCount()
                              ? group->child(position)
                              : tree->add(group->sectionId(), CVyString(entry.label), 264, group);
    item->setText(0, entry.label);
    item->setToolTip(0, entry.label);
    // An entry without an id stores 0 on purpose: skipping the call would leave the previous
    // record's pointer on a reused item.
    item->setData(0, Qt::UserRole,
                  entry.id.isNull() ? QVariant(0) : QVariant::fromValue(static_cast<void*>(entry.id.stub())));
    item->setFlags(entry.renameable ? kEntryFlags : kEntryFlags & ~Qt::ItemIsEditable);
    item->setData(0, Qt::DecorationRole, iconOf(entry));
    ++position;
  }
  // Surplus items go from the end, so the positions already filled do not shift.
  while (group->childCount() > position)
    delete group->child(group->childCount() - 1);
}

// Used for text styles, whose icon tells annotative from plain; the other kinds filled through
// Entry leave the icon empty and get the general active mark from iconOf.
QString styleIcon(OdDbObjectId id, bool active)
{
  const bool annotative = CVyObjectAnnotationContext::IsAnnotative(id);
  if (active)
    return annotative ? QStringLiteral(":/images/shared/activate_annotative.png")
                      : QStringLiteral(":/images/shared/active_nonannotative_20.png");
  return annotative ? QStringLiteral(":/images/shared/anno_symbol.png")
                    : QStringLiteral(":/images/shared/non_anno_styles.png");
}

// Fills the entries and returns the active name for the group label. The name is taken from the
// id, not from the list, so the label is right even when the filter below leaves the active record
// out.
QString textStyles(OdDbDatabase* db, std::vector<Entry>& entries)
{
  OdDbObjectId active = db->getTEXTSTYLE();
  // If the current id does not open as a text style, the standard style is treated as active, both
  // for the mark and for the label.
  if (!OdDbTextStyleTableRecord::cast(active.openObject().get()))
    active = db->getTextStyleStandardId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    // The text style table also holds shape file records, which are not styles to choose from;
    // they are skipped along with unnamed and dependent records.
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(it->getRecord().get());
    if (!style || style->getName().isEmpty() || style->isDependent() || style->isShapeFile())
      continue;
    Entry e{style->getName().toQString(), it->getRecordId(), it->getRecordId() == active};
    // The active style and "Standard" in any case stay locked against renaming.
    e.renameable = !e.active && e.label.compare(QLatin1String("Standard"), Qt::CaseInsensitive) != 0;
    e.icon = styleIcon(e.id, e.active);
    entries.push_back(e);
  }
  return OdDbSymbolTableRecord::nameOf(active).toQString();
}

QString layers(OdDbDatabase* db, std::vector<Entry>& entries)
{
  const OdDbObjectId active = db->getCLAYER();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecord().get());
    if (!layer || layer->getName().isEmpty() || layer->isDependent() || layer->isHidden())
      continue;
    Entry e{layer->getName().toQString(), it->getRecordId(), it->getRecordId() == active};
    // Layer "0" and Defpoints have fixed names, so they are locked like the active layer.
    e.renameable = !e.active && e.label != QLatin1String("0") &&
                   e.label.compare(QLatin1String("Defpoints"), Qt::CaseInsensitive) != 0;
    entries.push_back(e);
  }
  return OdDbSymbolTableRecord::nameOf(active).toQString();
}

QString lineStyles(OdDbDatabase* db, std::vector<Entry>& entries)
{
  const OdDbObjectId active = db->getCELTYPE();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLinetypeTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (!record || record->isDependent())
      continue;
    // The label comes from the line type manager instead of the record name, and the returned
    // active label uses the same call, so list and group text agree.
    entries.push_back(Entry{CVyDlgLinetypeManager::getNameOfLineType(it->getRecordId()), it->getRecordId(),
                            it->getRecordId() == active, true});
  }
  return CVyDlgLinetypeManager::getNameOfLineType(active);
}

// Brings every spelling of the standard style to "Standard", which lets the exact comparison in
// richLines recognise it.
QString shownRichLine(const QString& name)
{
  return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Standard") : name;
}

// From the page's names once the page exists, else from the drawing's dictionary.
QString richLines(CVyDatabase* db, CVyQtWidgetOptionsRichLines* page, std::vector<Entry>& entries)
{
  std::vector<CVyString> all, used;
  CVyQtWidgetOptionsBase::GetRichLineStyles(db, db, all, &used);
  QString activeLabel;
  auto add = [&](const QString& name, OdDbObjectId id, bool active) {
    Entry e{shownRichLine(name), id, active};
    // Besides the active and standard styles, a style listed as used is locked too.
    e.renameable = !active && e.label != QLatin1String("Standard") &&
                   std::find(used.begin(), used.end(), CVyString(e.label)) == used.end();
    // Remains empty when no entry is active; the caller then leaves the group's text as it was.
    if (active)
      activeLabel = e.label;
    entries.push_back(e);
  };
  if (page)
  {
    QStringList names;
    // Stays -1, matching no index, unless the page reports a current style.
    int current = -1;
    page->getNames(names, current);
    // Blank names are skipped but still counted, since the current index refers to the page's full
    // list. These entries carry a null id, so code reading an item's data must be ready for 0 and
    // go by the label.
    for (int i = 0; i < names.size(); ++i)
      if (!names[i].isEmpty())
        add(names[i], OdDbObjectId(), i == current);
    return activeLabel;
  }
  const OdDbObjectId active = db->getCMLSTYLE();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject().get());
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->objectId().openObject().get()))
      if (!style->name().isEmpty())
        add(style->name().toQString(), it->objectId(), it->objectId() == active);
  return activeLabel;
}

// Negative values are the three special settings; the others are hundredths of a millimetre. A
// weight of 25 reads "0.25 mm", or 25 / 2540 = 0.010 with the inch mark when LWUNITS is 0.
QString weightText(int weight)
{
  if (weight == -3)
    return tr("Default");
  if (weight == -2)
    return QStringLiteral("ByBlock");
  if (weight == -1)
    return QStringLiteral("ByLayer");
  if (GetVySystemServices()->GetApplicationServices()->GetInt(L"LWUNITS") == 0)
    return QStringLiteral("%1%2").arg(weight / 2540.0, 0, 'f', 3).arg(QLatin1Char('"'));
  return QStringLiteral("%1%2").arg(weight / 100.0, 0, 'f', 2).arg(QStringLiteral(" mm"));
}
} // namespace

void CVyDlgNOptions::reInitActiveDraftingStyles()
{
  CVyQtOptsTWItem* top = m_activeDraftingStylesItem;
  CVyQtOptionsTreeWidget* tree = m_ui ? m_ui->tvDraftingStyles : nullptr;
  // The fill functions use the drawing unchecked, so this test must come first. Listeners are
  // still notified when there is nothing to rebuild.
  if (!top || !tree || !m_database)
  {
    emit adsChanged();
    return;
  }
  // Runs one kind through the same steps: find the group, collect its entries, update the items,
  // then relabel. A missing group is skipped, and an empty active name keeps the old label.
  auto group = [&](int section, const char* pattern, auto fill) {
    if (CVyQtOptsTWItem* item = childOf(top, section))
    {
      std::vector<Entry> entries;
      const QString active = fill(entries);
      refresh(tree, item, entries);
      if (!active.isEmpty())
        item->setText(0, tr(pattern).arg(active));
    }
  };
  group(96, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Text: %1"), [&](std::vector<Entry>& e) { return textStyles(m_database, e); });
  // Dimension styles nest children below parents, which the flat, position-based refresh cannot
  // represent, so they have their own rebuild.
  if (CVyQtOptsTWItem* item = childOf(top, 97))
    reInitActiveDimensionStyles(item);
  group(99, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Layer: %1"), [&](std::vector<Entry>& e) { return layers(m_database, e); });
  // Null when the page does not exist or is of another type; richLines then reads the drawing
  // instead.
  auto* richLinePage = qobject_cast<CVyQtWidgetOptionsRichLines*>(tree->getWidgetItem(390));
  group(101, QT_TRANSLATE_NOOP("CVyDlgNOptions", "RichLine: %1"),
        [&](std::vector<Entry>& e) { return richLines(m_database, richLinePage, e); });
  // May be null; the three lookups below then find nothing and are skipped.
  CVyQtOptsTWItem* font = childOf(top, 104);
  if (CVyQtOptsTWItem* item = childOf(font, 105))
  {
    std::vector<Entry> entries;
    const QString active = lineStyles(m_database, entries);
    refresh(tree, item, entries);
    item->setText(0, tr("Line Style: %1").arg(active));
  }
  // Colour and weight are single values without records to list, so only their labels change.
  if (CVyQtOptsTWItem* item = childOf(font, 106))
    item->setText(0, tr("Line Color: %1").arg(ConvertColorToName(m_database->getCECOLOR()).toQString()));
  if (CVyQtOptsTWItem* item = childOf(font, 107))
    item->setText(0, tr("Line Weight: %1").arg(weightText(int(m_database->getCELWEIGHT()))));
  // Emitted last, so that directly connected slots see every group already updated.
  emit adsChanged();
}
