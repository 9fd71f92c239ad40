/*
 * Runs the dialog that loads, activates and deletes line types and sets the two line type scales.
 * Changes go straight into the database, inside a transaction started by the constructor: accept
 * commits it, while reject, or destruction with the transaction still open, rolls it back.
 * Loading, activating and deleting each end in refresh, which rebuilds the list from the database.
 * The list items carry the object ids on which the other actions work.
 */
#include "CVyDlgLinetypeManager.h"

#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdError.h"
#include "ui_CVyDlgLinetypeManager.h"

#include <QCoreApplication>
#include <QFileDialog>

CVyDlgLinetypeManager::CVyDlgLinetypeManager(OdSmartPtr<CVyDatabase> database, bool details, bool modal,
                                             QWidget* parent)
  : CVyDialog(parent, modal), m_ui(new Ui_CVyDlgLinetypeManager), m_database(database), m_details(details)
{
  m_ui->setupUi(this);
  // Started before the signals are connected, so every change made through the dialog can be
  // rolled back.
  m_database->startTransaction();
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgLinetypeManager::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CVyDlgLinetypeManager::reject);
  connect(m_ui->loadButton, &QPushButton::clicked, this, &CVyDlgLinetypeManager::onLoad);
  connect(m_ui->activeButton, &QPushButton::clicked, this, &CVyDlgLinetypeManager::setActive);
  connect(m_ui->deleteButton, &QPushButton::clicked, this, &CVyDlgLinetypeManager::deleteSelected);
  connect(m_ui->detailsButton, &QPushButton::clicked, this, [this] { showDetails(!m_details); });
  connect(m_ui->linetypeList, &QTreeWidget::currentItemChanged, this, &CVyDlgLinetypeManager::onSelectionChanged);
  connect(m_ui->globalScale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
          [this](double scale) { m_database->setLTSCALE(scale); });
  connect(m_ui->currentScale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
          [this](double scale) { m_database->setCELTSCALE(scale); });
  {
    // Filling the boxes would otherwise fire valueChanged and write the value back to the
    // database, perhaps rounded or clamped by the box.
    const QSignalBlocker global(m_ui->globalScale), current(m_ui->currentScale);
    m_ui->globalScale->setValue(m_database->getLTSCALE());
    m_ui->currentScale->setValue(m_database->getCELTSCALE());
  }
  showDetails(m_details);
  refresh();
}

// Covers a dialog destroyed without accept or reject; both of those clear m_open, so a finished
// transaction is not aborted again.
CVyDlgLinetypeManager::~CVyDlgLinetypeManager()
{
  if (m_open)
    m_database->abortTransaction();
}

void CVyDlgLinetypeManager::accept()
{
  if (m_open)
    m_database->endTransaction();
  m_open = false;
  CVyDialog::accept();
}

// Undoes the scales, the active line type and all loading and deleting done since the dialog was
// built.
void CVyDlgLinetypeManager::reject()
{
  if (m_open)
    m_database->abortTransaction();
  m_open = false;
  CVyDialog::reject();
}

// Meant for display: the name of the continuous line type is translated and may differ from the
// one in the record, so database work should go by id. An id that is not a line type gives an
// empty string.
QString CVyDlgLinetypeManager::getNameOfLineType(OdDbObjectId id)
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (!record)
    return QString();
  OdDbDatabase* db = record->database();
  if (db && id == db->getLinetypeContinuousId())
    return QCoreApplication::translate("CVyDlgLinetypeManager", "Continuous");
  if (db && id == db->getLinetypeByLayerId())
    return QStringLiteral("ByLayer");
  if (db && id == db->getLinetypeByBlockId())
    return QStringLiteral("ByBlock");
  return CVyString(record->getName()).toQString();
}

void CVyDlgLinetypeManager::showDetails(bool on)
{
  m_details = on;
  m_ui->detailsBox->setVisible(on);
  m_ui->detailsButton->setText(on ? tr("Hide &details") : tr("Show &details"));
}

void CVyDlgLinetypeManager::refresh()
{
  // The selected name is saved first because clear() deletes the items.
  const QString current = m_ui->linetypeList->currentItem() ? m_ui->linetypeList->currentItem()->text(0) : QString();
  m_ui->linetypeList->clear();
  OdDbLinetypeTablePtr table = m_database->getLinetypeTableId().safeOpenObject();
  for (OdDbObjectId id : table->recordIds())
  {
    OdDbLinetypeTableRecordPtr record = id.safeOpenObject();
    auto* item = new QTreeWidgetItem({getNameOfLineType(id), CVyString(record->comments()).toQString()});
    // The item keeps the database's internal pointer for the id as a plain number, which
    // selectedId turns back into an id. It means something only while this database is alive.
    item->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(quintptr(id.stub())));
    m_ui->linetypeList->addTopLevelItem(item);
  }
  m_ui->activeLabel->setText(tr("Active LineStyle: %1").arg(getNameOfLineType(m_database->getCELTYPE())));
  if (!current.isEmpty())
    selectLinetype(current);
}

// The match ignores case. If the name is gone, as after a deletion, the selection is left alone.
void CVyDlgLinetypeManager::selectLinetype(const QString& name)
{
  const QList<QTreeWidgetItem*> found = m_ui->linetypeList->findItems(name, Qt::MatchFixedString);
  if (!found.isEmpty())
    m_ui->linetypeList->setCurrentItem(found.first());
}

OdDbObjectId CVyDlgLinetypeManager::selectedId() const
{
  QTreeWidgetItem* item = m_ui->linetypeList->currentItem();
  return item ? OdDbObjectId(reinterpret_cast<OdDbStub*>(item->data(0, Qt::UserRole).value<quintptr>())) : OdDbObjectId();
}

// Without a selected line type both fields are emptied, so no details of an earlier one remain.
void CVyDlgLinetypeManager::onSelectionChanged()
{
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(selectedId().openObject().get());
  m_ui->nameEdit->setText(record ? getNameOfLineType(selectedId()) : QString());
  m_ui->descriptionEdit->setText(record ? CVyString(record->comments()).toQString() : QString());
}

// Returns how many definitions were added. Names already in the table are skipped, not
// overwritten, and a bad definition is reported without stopping the rest. If the file gives no
// stream, the result is 0 and the list is not rebuilt.
int CVyDlgLinetypeManager::loadFromFile(const CVyString& fileName)
{
  OdStreamBufPtr stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
  if (!stream)
    return 0;
  int loaded = 0;
  for (const auto& definition : CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(stream))
  {
    OdDbLinetypeTablePtr table = m_database->getLinetypeTableId().safeOpenObject();
    if (table->has(definition.first))
      continue;
    // The table is released before the load, which has to add a record to it, and is opened again
    // for the next definition.
    table.release();
    try
    {
      m_database->loadLineTypeFile(definition.first, fileName, 0, 0);
      ++loaded;
    }
    catch (const OdError&)
    {
      GetVySystemServices()->Print(CVyString(tr("No matching or bad definition of %1 in file %2.")
                                               .arg(definition.first.toQString(), fileName.toQString())));
    }
  }
  refresh();
  return loaded;
}

void CVyDlgLinetypeManager::onLoad()
{
  const QString name = QFileDialog::getOpenFileName(this, tr("Load LineStyles"), QString(), tr("LineStyle (*.lin)"));
  // The name is empty when the file dialog was cancelled.
  if (!name.isEmpty())
    loadFromFile(CVyString(name));
}

void CVyDlgLinetypeManager::setActive()
{
  const OdDbObjectId id = selectedId();
  if (id.isNull())
    return;
  m_database->setCELTYPE(id);
  // Rebuilding also renews the label that names the active line type.
  refresh();
}

// Looks at the layers first and then at the entities of all block records, which include model
// space and the layouts. It stops at the first use, but for an unused line type it goes through
// the whole drawing.
bool CVyDlgLinetypeManager::isInUse(OdDbObjectId id) const
{
  OdDbLayerTablePtr layers = m_database->getLayerTableId().safeOpenObject();
  for (OdDbObjectId layerId : layers->recordIds())
    if (OdDbLayerTableRecordPtr(layerId.safeOpenObject())->linetypeObjectId() == id)
      return true;
  OdDbBlockTablePtr blocks = m_database->getBlockTableId().safeOpenObject();
  for (OdDbObjectId blockId : blocks->recordIds())
  {
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    for (OdDbObjectId entityId : block->entityIds())
      if (OdDbEntityPtr entity = OdDbEntity::cast(entityId.openObject().get()))
        if (entity->linetypeId() == id)
          return true;
  }
  return false;
}

// Returns true only if the record was erased. The cheap comparisons of ids come before isInUse, so
// the drawing is searched only when nothing else forbids the deletion.
bool CVyDlgLinetypeManager::deleteSelected()
{
  const OdDbObjectId id = selectedId();
  if (id.isNull())
    return false;
  const bool fixed = id == m_database->getLinetypeContinuousId() || id == m_database->getLinetypeByLayerId() ||
                     id == m_database->getLinetypeByBlockId();
  QString refusal;
  if (fixed)
    refusal = tr("The LineStyle \"%1\" cannot be deleted.");
  else if (id == m_database->getCELTYPE())
    refusal = tr("The active LineStyle \"%1\" cannot be deleted.");
  else if (isInUse(id))
    refusal = tr("The LineStyle \"%1\" is in use and cannot be deleted.");
  if (!refusal.isEmpty())
  {
    // The reason still holds the %1 placeholder, filled in here with the displayed name.
    GetVySystemServices()->Print(CVyString(refusal.arg(getNameOfLineType(id))));
    return false;
  }
  // The erasure belongs to the dialog's transaction, so cancelling the dialog brings the line type
  // back.
  id.safeOpenObject(OdDb::kForWrite)->erase();
  refresh();
  return true;
}
