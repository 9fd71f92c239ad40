// What the user does on the overview of the Drafting Styles tab: a double click makes an
// entry current, the context menus modify, activate, rename and add styles.
#include "VyDlgNOptions.h"

#include "CVyDlgLinetypeManager.h"
#include "CVyMessageBox.h"
#include "OdDbLayerTable.h"
#include "OdDbMlineStyle.h"
#include "OdDbTextStyleTable.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsRichLines.h"
#include "ui_CVyDlgNOptions.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace
{
// The context is named outright, so that these free functions find the same translations as the
// dialog's own tr().
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgNOptions", text);
}

// The flags of an entry whose name can be edited in place; protected and current entries lose the
// editable one.
const Qt::ItemFlags kEntryFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
const QString kActiveIcon = QStringLiteral(":/images/shared/activate.png");

int sectionOf(QTreeWidgetItem* item)
{
  // A null item gives 0, which no group in this dialog uses, so callers can pass item->parent()
  // without a check of their own. The cast is unchecked and needs items of the tree's own item
  // class.
  return item ? static_cast<CVyQtOptsTWItem*>(item)->sectionId() : 0;
}

void setEditable(QTreeWidgetItem* item, bool on)
{
  item->setFlags(on ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

OdDbObjectId idOf(QTreeWidgetItem* item)
{
  // The record id travels as a raw pointer in the item's user data. An entry without such data
  // yields a null pointer and so a null id, which activateDirectly tests for.
  return OdDbObjectId(static_cast<OdDbStub*>(item->data(0, Qt::UserRole).value<void*>()));
}

// The kinds that are made current directly: the current record, a record's name, the label
// pattern, the protected names.
struct Kind
{
  int section;
  const char* label;
};
// Each label is a pattern translated only when used: layer "Walls" turns the group's text into
// "Layer: Walls". Tables (102) and multileaders (103) have no row, so activateDirectly leaves them
// alone.
const Kind kKinds[] = {
  {96, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Text: %1")},   {97, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension: %1")},
  {99, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Layer: %1")},
  {101, QT_TRANSLATE_NOOP("CVyDlgNOptions", "RichLine: %1")},
  {105, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Line Style: %1")},
};

QString recordName(int section, OdDbObjectId id)
{
  if (section == 105)
    return CVyDlgLinetypeManager::getNameOfLineType(id);
  // A multiline style is not a symbol table record, so nameOf below does not fit and the style
  // object is opened for its name. If it does not open the name is empty.
  if (section == 101)
  {
    OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get());
    return style ? style->name().toQString() : QString();
  }
  return OdDbSymbolTableRecord::nameOf(id).toQString();
}

// Tells which names may not be edited in place. Layer "0" is matched exactly, "Defpoints" and
// "Standard" in any case. Linestyles answer false here, but activateDirectly does not change the
// flags of their group's other entries anyway.
bool isProtected(int section, const QString& name, OdDbDatabase* db)
{
  if (section == 97)
    return CVyDlgNOptions::IsDefaultDimStyleName(db, name);
  if (section == 105)
    return false;
  if (section == 99)
    return name == QLatin1String("0") || name.compare(QLatin1String("Defpoints"), Qt::CaseInsensitive) == 0;
  return name.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0;
}

// A layer that may be made current: it opens, is not frozen, not erased, not of a reference.
bool layerAllowed(OdDbObjectId id)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
  return layer && !layer->isFrozen() && !layer->isDependent() && !layer->isErased();
}
} // namespace

// To be called once per dialog: a second call would build new menus and connect the tree again, so
// that each double click ran twice. Both rename actions are kept in members because the menu
// request enables or disables them for the entry clicked.
void CVyDlgNOptions::connectDraftingStylesActions()
{
  CVyQtOptionsTreeWidget* tree = m_ui->tvDraftingStyles;
  m_styleMenu = new QMenu(this);
  m_styleMenu->addAction(tr("Modify Style"), this, &CVyDlgNOptions::onADSStyleModify);
  m_styleMenu->addAction(tr("Activate Style"), this, &CVyDlgNOptions::onADSStyleActivate);
  m_styleRenameAction = m_styleMenu->addAction(tr("Rename Style"), this, &CVyDlgNOptions::onADSStyleRename);
  m_styleTypeMenu = new QMenu(this);
  m_styleTypeMenu->addAction(tr("Add Style"), this, &CVyDlgNOptions::onADSStyleTypeAdd);
  m_styleTypeMenu->addAction(tr("Manage Style"), this, &CVyDlgNOptions::onADSStyleTypeManage);
  m_layerMenu = new QMenu(this);
  m_layerMenu->addAction(tr("Activate Style"), this, &CVyDlgNOptions::onADSLayerActivate);
  m_layerRenameAction = m_layerMenu->addAction(tr("Rename Style"), this, &CVyDlgNOptions::onADSLayerRename);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tree, &QWidget::customContextMenuRequested, this, &CVyDlgNOptions::activeDraftingStylesCtxMenuReq);
  connect(tree, &QTreeWidget::itemDoubleClicked, this, &CVyDlgNOptions::onActiveStylesDoubleClicked);
}

// The menu is chosen by where the item stands: page id 264 marks a style or layer entry, and the
// section id of its parent tells its kind. An item that fits no case gets no menu.
void CVyDlgNOptions::activeDraftingStylesCtxMenuReq(const QPoint& pos)
{
  CVyQtOptionsTreeWidget* tree = m_ui->tvDraftingStyles;
  QTreeWidgetItem* item = tree->itemAt(pos);
  if (!item)
    return;
  // The menu handlers work on the selection, not on the click position, so the clicked item must
  // be the selected one before a menu opens.
  tree->clearSelection();
  item->setSelected(true);
  QMenu* menu = nullptr;
  QTreeWidgetItem* parent = item->parent();
  const bool entry = static_cast<CVyQtOptsTWItem*>(item)->pageId() == 264;
  // Layers are tested first because their group also stands right under the active styles item;
  // the next branch would otherwise give them the style menu.
  if (entry && sectionOf(parent) == 99)
  {
    m_layerRenameAction->setEnabled(item->flags() & Qt::ItemIsEditable);
    menu = m_layerMenu;
  }
  else if (entry && parent && parent->parent() == m_activeDraftingStylesItem)
  {
    // Only entries whose group is a direct child of the active styles item get here. Deeper ones,
    // such as the children of a dimension style or the linestyles under "Line Font", are left
    // without a menu.
    m_styleRenameAction->setEnabled(item->flags() & Qt::ItemIsEditable);
    menu = m_styleMenu;
  }
  else if (!entry && parent == m_activeDraftingStylesItem &&
           (sectionOf(item) == 96 || sectionOf(item) == 97 || (sectionOf(item) >= 101 && sectionOf(item) <= 103)))
  {
    // Kept for styleTypeItem, which falls back on this position when nothing is selected by the
    // time the action runs.
    m_ctxMenuPos = pos;
    menu = m_styleTypeMenu;
  }
  else if (!parent)
  {
    m_ctxMenuItem = item;
    menu = m_expandCollapseMenu;
  }
  if (menu)
    menu->popup(QCursor::pos());
}

void CVyDlgNOptions::expandStyles(int section)
{
  // Pairs each style section of the tree with the overview group of the same kind. For group 97
  // section 109 opens and 108, 119, 120 and 121 close; a group that is not listed, such as 99,
  // closes all five.
  const struct
  {
    int section, group;
  } sections[] = {{108, 96}, {109, 97}, {120, 102}, {121, 103}, {119, 101}};
  CVyQtOptionsTreeWidget* tree = m_ui->tvDraftingStyles;
  for (const auto& s : sections)
    if (CVyQtOptsTWItem* item = tree->getItem(s.section))
    {
      item->setExpanded(s.group == section);
      if (s.group == section)
        tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void CVyDlgNOptions::onADSStyleModify()
{
  const QList<QTreeWidgetItem*> selected = m_ui->tvDraftingStyles->selectedItems();
  // The kind is read from the parent group, so a top-level title has nothing to modify.
  if (selected.isEmpty() || !selected.front()->parent())
    return;
  QTreeWidgetItem* item = selected.front();
  const int section = sectionOf(item->parent());
  // The section must be opened before its page is asked for, since the pages are made when a
  // section first opens. Until then getWidgetItem may give no page.
  expandStyles(section);
  if (section == 101)
    if (auto* page = qobject_cast<CVyQtWidgetOptionsRichLines*>(m_ui->tvDraftingStyles->getWidgetItem(390)))
      page->setForModify(item->text(0));
}

void CVyDlgNOptions::onADSStyleActivate()
{
  const QList<QTreeWidgetItem*> selected = m_ui->tvDraftingStyles->selectedItems();
  if (!selected.isEmpty())
    onActiveStylesDoubleClicked(selected.front(), 0);
}

void CVyDlgNOptions::onADSLayerActivate()
{
  onADSStyleActivate();
}

void CVyDlgNOptions::onADSStyleRename()
{
  const QList<QTreeWidgetItem*> selected = m_ui->tvDraftingStyles->selectedItems();
  // "Standard" is refused here for each style kind, whatever the state of the menu action.
  if (selected.isEmpty() || selected.front()->text(0).compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
    return;
  m_ui->tvDraftingStyles->edit(m_ui->tvDraftingStyles->currentIndex());
}

void CVyDlgNOptions::onADSLayerRename()
{
  if (!m_ui->tvDraftingStyles->selectedItems().isEmpty())
    m_ui->tvDraftingStyles->edit(m_ui->tvDraftingStyles->currentIndex());
}

QTreeWidgetItem* CVyDlgNOptions::styleTypeItem() const
{
  const QList<QTreeWidgetItem*> selected = m_ui->tvDraftingStyles->selectedItems();
  // The selection comes first; the position of the last context menu serves only when there is
  // none. The result can still be null, which both callers check.
  return selected.isEmpty() ? m_ui->tvDraftingStyles->itemAt(m_ctxMenuPos) : selected.front();
}

void CVyDlgNOptions::onADSStyleTypeAdd()
{
  QTreeWidgetItem* item = styleTypeItem();
  if (!item)
    return;
  const int section = sectionOf(item);
  // Opened before the signal goes out, so that the page that is to make the new style is there.
  expandStyles(section);
  switch (section)
  {
  case 96: emit newTextStyle(); break;
  case 97: emit newDimStyle(); break;
  case 101: emit newRLineStyle(); break;
  case 102: emit newTableStyle(); break;
  case 103: emit newMLdrStyle(); break;
  default: break;
  }
  onModification();
}

void CVyDlgNOptions::onADSStyleTypeManage()
{
  if (QTreeWidgetItem* item = styleTypeItem())
    expandStyles(sectionOf(item));
}

void CVyDlgNOptions::onActiveStylesDoubleClicked(QTreeWidgetItem* item, int)
{
  // Titles and groups also send double clicks; only an entry with page id 264 below a group goes
  // on.
  if (!item || static_cast<CVyQtOptsTWItem*>(item)->pageId() != 264 || !item->parent())
    return;
  QTreeWidgetItem* group = item->parent();
  const int section = sectionOf(group);
  // A child style or the style overrides of a dimension style are not made current.
  if (section == 97 && group->parent() && group->parent()->parent())
  {
    setEditable(item, false);
    return;
  }
  // A multiline style is made current by its page when that exists. Without the page the code
  // falls through to activateDirectly, which handles section 101 as well.
  if (section == 101)
    if (auto* page = qobject_cast<CVyQtWidgetOptionsRichLines*>(m_ui->tvDraftingStyles->getWidgetItem(390)))
    {
      if (page->setActive(item->text(0)))
      {
        // Each icon is cleared before the new one is set below, so exactly one entry carries it.
        // Names become editable again, except "Standard" and then the newly active style.
        for (int i = 0; i < group->childCount(); ++i)
        {
          QTreeWidgetItem* child = group->child(i);
          child->setData(0, Qt::DecorationRole, QIcon());
          child->setFlags(isProtected(101, child->text(0), m_database) ? item->flags() & ~Qt::ItemIsEditable : kEntryFlags);
        }
        item->setData(0, Qt::DecorationRole, QIcon(kActiveIcon));
        setEditable(item, false);
      }
      onModification();
      return;
    }
  activateDirectly(item, group, section);
}

// The kinds without a page, layers and linestyles: the record of the entry becomes current.
void CVyDlgNOptions::activateDirectly(QTreeWidgetItem* item, QTreeWidgetItem* group, int section)
{
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (k.section == section)
      kind = &k;
  if (!kind)
    return;
  // Read before anything is changed: the loop below needs the old current record to find the entry
  // that loses its icon.
  const OdDbObjectId current = section == 96   ? m_database->getTEXTSTYLE()
                               : section == 97  ? m_database->getDIMSTYLE()
                               : section == 99  ? m_database->getCLAYER()
                               : section == 101 ? m_database->getCMLSTYLE()
                                                : m_database->getCELTYPE();
  const OdDbObjectId id = idOf(item);
  // A layer is turned down when its id is null, when layerAllowed refuses it, or when it is
  // current already. The last case is no mistake of the user's and gets no message.
  if (section == 99 && (id.isNull() || !layerAllowed(id) || id == current))
  {
    if (id != current)
      CVyMessageBox::Show(this,
                          tr("Specified layer cannot be made active.<br><br>The following layers cannot be made "
                             "active:<ul><li>Reference-dependent layers</li><li>Frozen layers</li><li>Deleted "
                             "layers</li></ul>"),
                          QCoreApplication::applicationName(), CVyMessageBox::kOk | CVyMessageBox::kIconWarning);
    setEditable(item, false);
    return;
  }
  if (id.isNull())
    return;
  // The record is current already, so the drawing is left as it is. A linestyle still counts as a
  // modification; for the other kinds only the entry's name is locked.
  if (id == current)
  {
    if (section == 105)
      onModification();
    else
      setEditable(item, false);
    return;
  }
  if (section == 96 || section == 97)
    m_ui->tvDraftingStyles->onSetStyle(section, id);
  // The label is made anew from its pattern, not by replacing the old name inside it.
  group->setText(0, tr(kind->label).arg(recordName(section, id)));
  item->setData(0, Qt::DecorationRole, QIcon(kActiveIcon));
  // The walk ends at the old current entry, the one whose icon and lock have to go. It cannot
  // clear the icon just set, because id and current are known to differ here.
  for (int i = 0; i < group->childCount(); ++i)
  {
    QTreeWidgetItem* child = group->child(i);
    if (section != 105)
      setEditable(child, !isProtected(section, child->text(0), m_database));
    if (idOf(child) == current)
    {
      child->setData(0, Qt::DecorationRole, QIcon());
      break;
    }
  }
  switch (section)
  {
  case 96: m_database->setTEXTSTYLE(id); break;
  case 97:
    // Two steps: the first loads the style's values into the drawing's dimension variables, the
    // second names the style as current. With the second alone the variables would keep the values
    // of the style before.
    m_database->setDimstyleData(id);
    m_database->setDIMSTYLE(id);
    break;
  case 99: m_database->setCLAYER(id); break;
  case 101: m_database->setCMLSTYLE(id); break;
  default: m_database->setCELTYPE(id); break;
  }
  // Must follow the loop, which may have made this same entry editable again on its way to the old
  // one.
  setEditable(item, false);
  onModification();
}
