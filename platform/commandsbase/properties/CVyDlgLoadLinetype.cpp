/*
 * Lists the definitions of a linestyle file and loads the selected ones into the drawing.
 * setFileName changes m_fileName and the list together, so the rows belong to the file that
 * loadChosen later reads. The constructor calls it with a standard file and onFile with a picked
 * one; accept runs loadChosen before the dialog closes.
 */
#include "CVyDlgLoadLinetype.h"

#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbLinetypeTable.h"
#include "OdStreamBuf.h"
#include "ui_CVyDlgLoadLinetype.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

CVyDlgLoadLinetype::CVyDlgLoadLinetype(OdSmartPtr<CVyDatabase> database, QWidget* parent)
  : CVyDialog(parent), m_ui(new Ui_CVyDlgLoadLinetype), m_database(database)
{
  m_ui->setupUi(this);
  connect(m_ui->fileButton, &QPushButton::clicked, this, &CVyDlgLoadLinetype::onFile);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgLoadLinetype::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CVyDlgLoadLinetype::reject);
  const CVyString standard(m_database && m_database->getMEASUREMENT() != 0 ? L"mm.lin" : L"inch.lin");
  const CVyString found = GetVySystemServices()->FindFile(standard);
  // When the search finds nothing, the bare name is set, so the field still shows which file was
  // sought.
  setFileName(found.isEmpty() ? standard : found);
}

CVyDlgLoadLinetype::~CVyDlgLoadLinetype() = default;

bool CVyDlgLoadLinetype::setFileName(const CVyString& fileName)
{
  // The name and the field change before the file is tested, so after a false return they already
  // show the new file, above an empty list.
  m_fileName = fileName;
  m_ui->fileEdit->setText(QFileInfo(fileName.toQString()).fileName());
  m_ui->fileEdit->setToolTip(fileName.toQString());
  m_ui->linetypeList->clear();
  if (fileName.isEmpty() || !odSystemServices()->accessFile(fileName, Oda::kFileRead))
    return false;
  OdStreamBufPtr stream;
  try
  {
    stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
  }
  catch (const OdError&)
  {
    return false;
  }
  if (!stream)
    return false;
  OdDbLinetypeTablePtr table = m_database->getLinetypeTableId().safeOpenObject();
  for (const auto& definition : CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(stream))
  {
    // Column 0 holds the name, which choose and loadChosen read back from the row.
    auto* item = new QTreeWidgetItem(m_ui->linetypeList, {definition.first.toQString(), definition.second.toQString()});
    // Without ItemIsSelectable the row cannot be picked by hand, and choose passes over it as
    // well.
    if (table->has(definition.first))
      item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
  }
  return true;
}

bool CVyDlgLoadLinetype::choose(const QString& name)
{
  for (int i = 0; i < m_ui->linetypeList->topLevelItemCount(); ++i)
  {
    QTreeWidgetItem* item = m_ui->linetypeList->topLevelItem(i);
    if (item->text(0).compare(name, Qt::CaseInsensitive) == 0 && (item->flags() & Qt::ItemIsSelectable))
    {
      item->setSelected(true);
      return true;
    }
  }
  return false;
}

int CVyDlgLoadLinetype::loadChosen()
{
  int loaded = 0;
  // Each definition has its own try, so a bad one is reported and the rest still load; with three
  // selected and one bad the result is 2.
  for (QTreeWidgetItem* item : m_ui->linetypeList->selectedItems())
  {
    const CVyString name(item->text(0));
    try
    {
      m_database->loadLineTypeFile(name, m_fileName, 0, 0);
      ++loaded;
    }
    catch (const OdError&)
    {
      GetVySystemServices()->Print(CVyString(tr("No matching or bad definition of %1 in file %2.")
                                               .arg(name.toQString(), m_fileName.toQString())));
    }
  }
  return loaded;
}

void CVyDlgLoadLinetype::accept()
{
  // The dialog closes whatever the number loaded; loadChosen has already reported the failures.
  loadChosen();
  CVyDialog::accept();
}

void CVyDlgLoadLinetype::onFile()
{
  // Starts in the folder of the current file. Cancelling gives an empty name, which leaves file
  // and list as they were.
  const QString name = QFileDialog::getOpenFileName(this, tr("Load LineStyles"), QFileInfo(m_fileName.toQString()).path(),
                                                    tr("LineStyle (*.lin)"));
  if (!name.isEmpty())
    setFileName(CVyString(name));
}
