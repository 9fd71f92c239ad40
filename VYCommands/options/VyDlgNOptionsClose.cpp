// OK, Apply and Cancel of the Options dialog: the pages save into the drawing, the
// transaction of the run ends (OK, Apply) or is aborted (Cancel, and every other way out),
// and the application settings are written back on Cancel.
#include "VyDlgNOptions.h"

#include "CVyApplicationServices.h"
#include "CVyDbExtension.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbDimension.h"
#include "OdDbSymbolTable.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "ui_CVyDlgNOptions.h"

#include <QPushButton>

namespace
{
CVyApplicationServices* appServices()
{
  return GetVySystemServices()->GetApplicationServices();
}

bool applyEnabled(Ui_CVyDlgNOptions* ui)
{
  QPushButton* apply = ui->buttonBox->button(QDialogButtonBox::Apply);
  return apply && apply->isEnabled();
}
} // namespace

// Every tree saves its modified pages in tab order; the first page that refuses stops it.
bool CVyDlgNOptions::savePages()
{
  for (int tab = 0; tab < 5; ++tab)
    if (!tree(tab)->applySettings())
      return false;
  return true;
}

// What OK and Apply finish after the pages saved.
void CVyDlgNOptions::finishSave()
{
  if (m_restorePreviousCcs)
    ProcessPreviousCCS();
  DimSubStyles fresh;
  GetDimSubStyles(m_database, fresh);
  MergeDimSubStyles(m_dimSubStyles, fresh);
  ApplyDimSubStyles(m_database, fresh);
  GetDimSubStyles(m_database, m_dimSubStyles);
}

void CVyDlgNOptions::done(int r)
{
  if (!m_ui || !m_transactionOpen)
  {
    CVyDialog::done(r);
    return;
  }
  if (r == 1)
  {
    if (applyEnabled(m_ui.get()))
    {
      if (!savePages())
        return;
      finishSave();
      UpdateModel();
    }
    else if (m_applyPressed)
    {
      UpdateModel();
    }
    emit updateApplicationLanguage();
    m_okButtonPressed = true;
    m_transactionOpen = false;
    m_database->endTransaction();
  }
  else if (r == 0)
  {
    cancelRun();
  }
  else
  {
    rollBack();
  }
  CVyDialog::done(r);
}

void CVyDlgNOptions::cancelRun()
{
  if (m_applyPressed)
    UpdateModel();
  m_dialogCanceled = true;
  rollBack();
}

// The drawing back to the start of the run or the last Apply, and the settings with it.
void CVyDlgNOptions::rollBack()
{
  if (!m_transactionOpen)
    return;
  m_transactionOpen = false;
  m_database->abortTransaction();
  m_sysVarBackup.RevertSysVars(appServices());
}

void CVyDlgNOptions::applyButton()
{
  if (!m_transactionOpen || !savePages())
    return;
  m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
  finishSave();
  // The next transaction starts before the pages and style lists are read again: what they
  // create then belongs to it, and a later Cancel takes it back.
  m_database->endTransaction();
  m_database->startTransaction();
  m_applyPressed = true;
  emit updateApplicationLanguage();
  reInitActiveDraftingStyles();
  for (int tab = 0; tab < 5; ++tab)
    tree(tab)->reInitSettings();
  initProfiles();
  m_insideTabInit = true;
  m_ui->pushButton_SS_Down->setEnabled(false);
  m_ui->pushButton_SS_Up->setEnabled(false);
  m_ui->pushButton_SS_Remove->setEnabled(false);
  m_insideTabInit = false;
  if (CVyQtOptsTWItem* last = CVyQtOptionsTreeWidget::ms_lastItem)
    activatePreviewFrames(last->topLevel()->pageId() ? last->topLevel()->pageId() : last->topLevel()->sectionId());
  const int focusOrder[] = {0, 4, 3, 2, 1, 5, 6};
  for (int tab : focusOrder)
    if (tabButton(tab)->isChecked())
    {
      QWidget* focus = tab < 5 ? static_cast<QWidget*>(tree(tab))
                               : (tab == 5 ? static_cast<QWidget*>(m_ui->tableWidget_SS) : m_ui->tableWidget);
      focus->setFocus(Qt::OtherFocusReason);
      break;
    }
  m_dialogCanceled = m_okButtonPressed = m_profileResetPending = false;
  m_sysVarBackup.SaveSysVars(appServices());
}

// The previous coordinate system comes back through the drawing's history of coordinate
// systems, which the Named coordinate systems page keeps; without it nothing is restored.
void CVyDlgNOptions::ProcessPreviousCCS()
{
}

// Dimensions outside block definitions are drawn again from their changed styles.
void CVyDlgNOptions::UpdateModel()
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_database->getDimStyleTableId().openObject().get());
  if (!table)
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr style = it->getRecordId().openObject();
    if (!style)
      continue;
    for (OdDbObjectId id : style->getPersistentReactors())
    {
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject(OdDb::kForWrite).get());
      if (!dimension || dimension->visibility() != OdDb::kVisible)
        continue;
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(dimension->ownerId().openObject().get());
      if (!owner || owner->isLayout())
        dimension->recordGraphicsModified(true);
    }
  }
}

void CVyDlgNOptions::GetDimSubStyles(CVyDatabase* database, DimSubStyles& styles)
{
  CVyDbExtension* extension = GetVyDbExtension();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(database->getDimStyleTableId().openObject().get());
  if (!extension || !table)
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    const OdDbObjectId id = it->getRecordId();
    const OdDbObjectId parent = extension->vyGetDimstyleParentId(id);
    if (parent != id)
      styles[parent].insert(id);
  }
}

void CVyDlgNOptions::MergeDimSubStyles(const DimSubStyles& known, DimSubStyles& current)
{
  for (auto it = current.begin(); it != current.end();)
  {
    auto seen = known.find(it->first);
    if (seen != known.end())
      for (OdDbObjectId id : seen->second)
        it->second.erase(id);
    it = it->second.empty() ? current.erase(it) : std::next(it);
  }
}

void CVyDlgNOptions::ApplyDimSubStyles(CVyDatabase*, const DimSubStyles& styles)
{
  CVyDbExtension* extension = GetVyDbExtension();
  if (!extension)
    return;
  for (const auto& entry : styles)
  {
    OdDbObjectPtr parent = entry.first.openObject();
    if (!parent)
      continue;
    for (OdDbObjectId id : parent->getPersistentReactors())
    {
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject(OdDb::kForWrite).get());
      if (!dimension)
        continue;
      const OdDbObjectId child = extension->vyGetDimstyleChildId(dimension.get(), entry.first);
      if (entry.second.count(child))
        dimension->setDimensionStyle(child);
    }
  }
}
