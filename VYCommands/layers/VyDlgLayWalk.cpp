#include "VyDlgLayWalk.h"

#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgLayWalk", text);
}

// Whether an entity of the drawing, in any space or block, lies on the layer.
bool inUse(CVyDatabase* db, OdDbObjectId layer)
{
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

OdDbObjectId idOf(const QListWidgetItem* item)
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(item->data(Qt::UserRole).value<quintptr>()));
}
} // namespace

CVyDlgLayWalk::CVyDlgLayWalk(CVyDatabase* db)
  : CVyDialog(GetVySystemServices()->GetMainWidget(), true), m_db(db), m_list(new QListWidget(this))
{
  setWindowTitle(tr("Layers Preview"));
  m_list->setObjectName(QStringLiteral("layerList"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* restoreLayers = new QCheckBox(tr("&Restore Layers state when exit"), this);
  auto* restoreView = new QCheckBox(tr("R&estore view when exit"), this);
  restoreLayers->setObjectName(QStringLiteral("restoreLayers"));
  restoreView->setObjectName(QStringLiteral("restoreView"));
  restoreLayers->setChecked(true);
  restoreView->setChecked(true);
  auto* preview = new QPushButton(tr("&Preview"), this);
  auto* remove = new QPushButton(tr("&Delete"), this);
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
  FillList();
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CVyDlgLayWalk::ShowSelected);
  connect(restoreLayers, &QCheckBox::clicked, this, &CVyDlgLayWalk::OnRestoreLayerState);
  connect(restoreView, &QCheckBox::clicked, this, &CVyDlgLayWalk::OnRestoreViewState);
  connect(preview, &QPushButton::clicked, this, &CVyDlgLayWalk::OnPreview);
  connect(remove, &QPushButton::clicked, this, &CVyDlgLayWalk::OnDelete);
  connect(close, &QPushButton::clicked, this, &CVyDlgLayWalk::EndDialog);
}

CVyDlgLayWalk::~CVyDlgLayWalk() = default;

void CVyDlgLayWalk::FillList()
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(m_db->getLayerTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecordId().openObject().get());
    if (!layer || layer->isHidden())
      continue;
    auto* item = new QListWidgetItem(layer->getName().toQString(), m_list);
    item->setData(Qt::UserRole, QVariant::fromValue(quintptr(layer->objectId().stub())));
    item->setSelected(!layer->isOff() && !layer->isFrozen());
  }
}

void CVyDlgLayWalk::ShowSelected()
{
  for (int i = 0; i < m_list->count(); ++i)
  {
    const QListWidgetItem* item = m_list->item(i);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(idOf(item).openObject(OdDb::kForWrite).get());
    if (!layer)
      continue;
    layer->setIsOff(!item->isSelected());
    if (item->isSelected() && layer->isFrozen())
      layer->setIsFrozen(false);
  }
}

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
      GetVySystemServices()->Print(CVyString(refusal.arg(item->text())));
      continue;
    }
    OdDbObjectPtr layer = id.openObject(OdDb::kForWrite);
    if (layer)
      layer->erase();
    delete item;
  }
}

void CVyDlgLayWalk::done(int result)
{
  if (result == 0 || result == 1)
    m_result = result;
  CVyDialog::done(result);
}

void CVyDlgLayWalk::OnPreview() { done(1); }
void CVyDlgLayWalk::EndDialog() { done(0); }
void CVyDlgLayWalk::OnRestoreLayerState(bool checked) { m_restoreLayers = checked; }
void CVyDlgLayWalk::OnRestoreViewState(bool checked) { m_restoreView = checked; }
