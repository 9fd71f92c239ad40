/*
 * Shows the drawing's layers in a list whose selection decides which of them are visible. Each
 * selection change runs ShowSelected, which writes the on or off state straight into the layer
 * records and then updates the Delete button. A layer can also be marked as kept, which holds it
 * visible whatever is selected. Ids, names and marks live in the list items themselves, so the
 * list is the only model. Preview and Close both end in done, which records the result; the
 * restore choices are merely noted.
 */
#include "VyDlgLayWalk.h"

#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The context must equal the one in the QT_TRANSLATE_NOOP entries below, or the menu texts would
// not be found.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgLayWalk", text);
}

// Whether an entity of the drawing, in any space or block, lies on the layer.
bool inUse(CVyDatabase* db, OdDbObjectId layer)
{
  // Walks the entities of every block record, model space and sheets included, and stops at the
  // first hit. An unused layer therefore costs a pass over the whole drawing, so callers make
  // their cheaper tests first.
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (!block)
      continue;
    for (OdDbObjectId id : block->entityIds())
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      if (entity && entity->layerId() == layer)
        return true;
    }
  }
  return false;
}

// Reverses the packing done in FillList: the item holds the id's stub pointer as an integer, which
// is usable only while the database exists.
OdDbObjectId idOf(const QListWidgetItem* item)
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(item->data(Qt::UserRole).value<quintptr>()));
}

// The plain name is kept apart from the item text, because the text starts with a mark or two
// spaces and cannot serve as a layer name.
const int kKeptRole = Qt::UserRole + 1;
const int kNameRole = Qt::UserRole + 2;

bool isKept(const QListWidgetItem* item)
{
  return item->data(kKeptRole).toBool();
}

// The layers frozen in the viewport the user works in; none in a model-space tile.
std::vector<OdDbObjectId> frozenInActiveViewport(CVyDatabase* db)
{
  // The data object lets different kinds of viewport be queried the same way. If there is no
  // viewport or no such data, the list stays empty and no layer counts as frozen here.
  std::vector<OdDbObjectId> frozen;
  OdDbObjectPtr viewport = odDbActiveViewportId(db).openObject();
  if (!viewport)
    return frozen;
  OdDbAbstractViewportDataPtr data = viewport->x(OdDbAbstractViewportData::desc());
  if (data)
    data->getFrozenLayers(viewport.get(), frozen);
  return frozen;
}
} // namespace

CVyDlgLayWalk::CVyDlgLayWalk(CVyDatabase* db)
  : CVyDialog(GetVySystemServices()->GetMainWidget(), true), m_db(db), m_list(new QListWidget(this))
{
  setWindowTitle(tr("Layers Preview"));
  m_list->setObjectName(QStringLiteral("layerList"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  // Item views receive mouse events on their inner viewport widget, so the filter has to sit there
  // and not on the list itself.
  m_list->viewport()->installEventFilter(this);
  auto* restoreLayers = new QCheckBox(tr("&Restore Layers state when exit"), this);
  auto* restoreView = new QCheckBox(tr("R&estore view when exit"), this);
  restoreLayers->setObjectName(QStringLiteral("restoreLayers"));
  restoreView->setObjectName(QStringLiteral("restoreView"));
  // setChecked does not emit clicked, so these starting states do not reach m_restoreLayers and
  // m_restoreView; only a click by the user does.
  restoreLayers->setChecked(true);
  restoreView->setChecked(true);
  auto* preview = new QPushButton(tr("&Preview"), this);
  auto* remove = m_delete = new QPushButton(tr("&Delete"), this);
  auto* close = new QPushButton(tr("Close"), this);
  preview->setObjectName(QStringLiteral("preview"));
  remove->setObjectName(QStringLiteral("delete"));
  close->setObjectName(QStringLiteral("close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview);
  buttons->addWidget(remove);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(restoreLayers);
  layout->addWidget(restoreView);
  layout->addLayout(buttons);
  m_menu = new QMenu(this);
  // The order is shared by three places: these texts, the handlers and the enabled array in
  // BuildLocalMenu. A new entry must take the same position in each, and the loop bound must grow
  // with it.
  const char* const entries[] = {
      QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Keep Selection"), QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Clear Selection"),
      QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Clear All selection"), QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Select All"),
      QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Deselect All"),
      QT_TRANSLATE_NOOP("CVyDlgLayWalk", "Select unreferenced layers")};
  void (CVyDlgLayWalk::*const handlers[])() = {
      &CVyDlgLayWalk::OnKeepSelection, &CVyDlgLayWalk::OnClearSelection, &CVyDlgLayWalk::OnClearAllSelection,
      &CVyDlgLayWalk::OnSelectAll,     &CVyDlgLayWalk::OnDeselectAll,    &CVyDlgLayWalk::OnSelectUnreferenced};
  for (int i = 0; i < 6; ++i)
  {
    // The dialog is the parent of the actions, so clearing the menu removes them from it without
    // deleting them.
    auto* action = new QAction(tr(entries[i]), this);
    connect(action, &QAction::triggered, this, handlers[i]);
    m_actions.push_back(action);
  }
  // The list is filled before the signals are connected. Otherwise the first preselected row would
  // start ShowSelected on a half-built list and switch off layers the user had visible.
  FillList();
  UpdateDeleteButton();
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CVyDlgLayWalk::ShowSelected);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CVyDlgLayWalk::OnDoubleClicked);
  connect(m_list, &QWidget::customContextMenuRequested, this, &CVyDlgLayWalk::OnContextMenu);
  connect(restoreLayers, &QCheckBox::clicked, this, &CVyDlgLayWalk::OnRestoreLayerState);
  connect(restoreView, &QCheckBox::clicked, this, &CVyDlgLayWalk::OnRestoreViewState);
  connect(preview, &QPushButton::clicked, this, &CVyDlgLayWalk::OnPreview);
  connect(remove, &QPushButton::clicked, this, &CVyDlgLayWalk::OnDelete);
  connect(close, &QPushButton::clicked, this, &CVyDlgLayWalk::EndDialog);
}

CVyDlgLayWalk::~CVyDlgLayWalk() = default;

void CVyDlgLayWalk::FillList()
{
  const std::vector<OdDbObjectId> frozen = frozenInActiveViewport(m_db);
  OdDbLayerTablePtr table = OdDbLayerTable::cast(m_db->getLayerTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
    if (!layer || layer->isHidden())
      continue;
    const QString name = layer->getName().toQString();
    auto* item = new QListWidgetItem(QStringLiteral("  ") + name, m_list);
    item->setData(Qt::UserRole, QVariant::fromValue(quintptr(layer->objectId().stub())));
    item->setData(kNameRole, name);
    item->setData(kKeptRole, false);
    const bool frozenHere = std::find(frozen.begin(), frozen.end(), layer->objectId()) != frozen.end();
    // The starting selection mirrors what is visible now: a layer that is off, frozen, or frozen
    // in the active viewport starts unselected. The item already belongs to the list, without
    // which selecting it would have no effect.
    item->setSelected(!layer->isOff() && !layer->isFrozen() && !frozenHere);
  }
}

// Sets or clears the kept mark, shown as "! " before the name, and applies it to the drawing at
// once. An unchanged mark returns early, which spares a pass over all layers.
void CVyDlgLayWalk::SetShowAllWays(QListWidgetItem* item, bool keep)
{
  if (isKept(item) == keep)
    return;
  item->setData(kKeptRole, keep);
  item->setText((keep ? QStringLiteral("! ") : QStringLiteral("  ")) + item->data(kNameRole).toString());
  ShowSelected();
}

// Nothing stands on the layer and the drawing needs it for nothing: it may be erased.
bool CVyDlgLayWalk::IsUnreferenced(const QListWidgetItem* item) const
{
  // Layer 0, the active layer and layers from external references, whose names contain a bar, are
  // ruled out first. The costly search for entities comes last and runs only if those tests pass.
  const OdDbObjectId id = idOf(item);
  const OdDbObjectId zero = OdDbSymbolTable::findRecord(m_db->getLayerTableId(), OdString(L"0"));
  return id != zero && id != m_db->getCLAYER() && !item->data(kNameRole).toString().contains('|') &&
         !inUse(m_db, id);
}

void CVyDlgLayWalk::OnDoubleClicked(QListWidgetItem* item)
{
  if (item)
    SetShowAllWays(item, !isKept(item));
}

void CVyDlgLayWalk::OnKeepSelection()
{
  for (QListWidgetItem* item : m_list->selectedItems())
    SetShowAllWays(item, true);
}

void CVyDlgLayWalk::OnClearSelection()
{
  for (QListWidgetItem* item : m_list->selectedItems())
    SetShowAllWays(item, false);
}

void CVyDlgLayWalk::OnClearAllSelection()
{
  for (int i = 0; i < m_list->count(); ++i)
    SetShowAllWays(m_list->item(i), false);
}

void CVyDlgLayWalk::OnSelectAll() { m_list->selectAll(); }
void CVyDlgLayWalk::OnDeselectAll() { m_list->clearSelection(); }

// Replaces the selection instead of adding to it, so used layers lose theirs. Since the selection
// drives visibility, those layers are also switched off unless they are kept.
void CVyDlgLayWalk::OnSelectUnreferenced()
{
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setSelected(IsUnreferenced(m_list->item(i)));
}

QMenu* CVyDlgLayWalk::BuildLocalMenu()
{
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  bool someNotKept = false, someKept = false, someUnreferenced = false;
  int kept = 0;
  // The conditional picks which of the two flags to set, so a mixed selection sets both and
  // enables keeping as well as clearing.
  for (const QListWidgetItem* item : selected)
    (isKept(item) ? someKept : someNotKept) = true;
  for (int i = 0; i < m_list->count(); ++i)
  {
    kept += isKept(m_list->item(i)) ? 1 : 0;
    // Once one unreferenced layer is found, the remaining rows are no longer searched for
    // entities.
    someUnreferenced = someUnreferenced || IsUnreferenced(m_list->item(i));
  }
  const bool enabled[] = {someNotKept, someKept, kept > 0, selected.size() != m_list->count(), !selected.isEmpty(),
                          someUnreferenced};
  // Clearing also deletes the separators, which belong to the menu; they are added anew each time.
  // They come before Select All and before Select unreferenced layers.
  m_menu->clear();
  for (size_t i = 0; i < m_actions.size(); ++i)
  {
    if (i == 3 || i == 5)
      m_menu->addSeparator();
    m_actions[i]->setEnabled(enabled[i]);
    m_menu->addAction(m_actions[i]);
  }
  return m_menu;
}

void CVyDlgLayWalk::OnContextMenu()
{
  BuildLocalMenu()->exec(QCursor::pos());
}

// Swallows the right button on the list so that a right click does not change the selection, and
// with it the visible layers. The menu is asked for on release instead.
bool CVyDlgLayWalk::eventFilter(QObject* watched, QEvent* event)
{
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
  // The event type is tested before the cast, which is valid only for mouse events.
  if (watched == m_list->viewport() && press && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
  {
    if (event->type() == QEvent::MouseButtonRelease)
      emit m_list->customContextMenuRequested(static_cast<QMouseEvent*>(event)->pos());
    return true;
  }
  return CVyDialog::eventFilter(watched, event);
}

// Applies the list to the drawing: a layer is on if its row is selected or kept, and off
// otherwise. Unshown layers are switched off, not frozen.
void CVyDlgLayWalk::ShowSelected()
{
  for (int i = 0; i < m_list->count(); ++i)
  {
    const QListWidgetItem* item = m_list->item(i);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(idOf(item).openObject(OdDb::kForWrite).get());
    if (!layer)
      continue;
    const bool shown = item->isSelected() || isKept(item);
    layer->setIsOff(!shown);
    // A frozen layer stays invisible even when it is on, so showing it means thawing it too.
    // Layers that are not shown keep their frozen state.
    if (shown && layer->isFrozen())
      layer->setIsFrozen(false);
  }
  UpdateDeleteButton();
}

// Delete is offered only when every selected layer may go.
void CVyDlgLayWalk::UpdateDeleteButton()
{
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  bool deletable = !selected.isEmpty();
  // After the first layer that cannot go, the short circuit skips the entity search for the rest.
  for (const QListWidgetItem* item : selected)
    deletable = deletable && IsUnreferenced(item);
  m_delete->setEnabled(deletable);
}

// Each selected layer is judged by itself: a refused one is reported and stays, and the others are
// still erased. The tests are repeated here, independently of the button's state.
void CVyDlgLayWalk::OnDelete()
{
  const OdDbObjectId zero = OdDbSymbolTable::findRecord(m_db->getLayerTableId(), OdString(L"0"));
  for (QListWidgetItem* item : m_list->selectedItems())
  {
    const OdDbObjectId id = idOf(item);
    // Entities must never be left on an erased layer, nor the drawing without its standard
    // or active layer.
    QString refusal;
    if (id == zero)
      refusal = tr("Layer \"%1\" cannot be deleted.");
    else if (id == m_db->getCLAYER())
      refusal = tr("Layer \"%1\" is the active layer and cannot be deleted.");
    else if (inUse(m_db, id))
      refusal = tr("Layer \"%1\" holds entities and cannot be deleted.");
    if (!refusal.isEmpty())
    {
      GetVySystemServices()->Print(CVyString(refusal.arg(item->data(kNameRole).toString())));
      continue;
    }
    OdDbObjectPtr layer = id.openObject(OdDb::kForWrite);
    if (layer)
      layer->erase();
    // Deleting an item takes it out of its list. The loop goes on undisturbed because
    // selectedItems returned a separate list of pointers.
    delete item;
  }
}

// Preview arrives here with 1 and Close with 0, and m_result keeps that. Another code still closes
// the dialog but leaves m_result as it was.
void CVyDlgLayWalk::done(int result)
{
  if (result == 0 || result == 1)
    m_result = result;
  CVyDialog::done(result);
}

void CVyDlgLayWalk::OnPreview() { done(1); }
void CVyDlgLayWalk::EndDialog() { done(0); }
// These two handlers only note the user's choice; done does not restore layers or view.
void CVyDlgLayWalk::OnRestoreLayerState(bool checked) { m_restoreLayers = checked; }
void CVyDlgLayWalk::OnRestoreViewState(bool checked) { m_restoreView = checked; }
