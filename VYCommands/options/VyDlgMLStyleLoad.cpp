/*
 * Lists the multiline styles of a .mln file, previews one of them and loads the selected ones into
 * a drawing. Choosing a file reads it into a scratch drawing and fills the list from there; the
 * list items keep that drawing's styles open, so the list is emptied before the drawing is
 * replaced or released. A selection change copies the styles into another temporary drawing and
 * draws a sample line with the first one selected. getData reads the file afresh and finds the
 * styles by name, so it depends on the combo box and the list, not on the scratch drawing.
 */
#include "VyDlgMLStyleLoad.h"

#include "CVyMessageBox.h"
#include "CVyMetaTypes.h"
#include "CVyPreviewWidget.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbMline.h"
#include "OdStreamBuf.h"
#include "VyCommandMLine.h"
#include "VyCommandUtils.h"
#include "VyResultCodes.h"
#include "ui_CVyDlgMLStyleLoad.h"

#include <QDir>
#include <QPushButton>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgMLStyleLoad", text);
}

// The file's name for the style, where the list shows it simplified.
const int kFileNameRole = Qt::UserRole + 1;

OdDbDictionaryPtr styles(OdDbDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(mode).get());
}

OdStreamBufPtr openFile(const QString& path)
{
  return odSystemServices()->createFile(CVyString(path), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
}

// Whether objects of the drawing use the style (its being current does not count).
bool usedInDrawing(OdDbDatabase* db, const OdDbObjectId& style)
{
  std::vector<OdUInt32> counts;
  db->countHardReferences({style}, counts);
  // The current style may have two references before it counts as used: with 2 it is unused, with
  // 3 it is used. For another style a single reference is enough.
  return counts[0] > (style == db->getCMLSTYLE() ? 2u : 0u);
}
} // namespace

CVyDlgMLStyleLoad::CVyDlgMLStyleLoad(QWidget* parent)
  : CVyDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(std::make_unique<Ui_CVyDlgMLStyleLoad>())
{
  VyRegisterMetaTypes();
  // setupUi also connects the slots named after a widget and its signal, such as
  // on_pushButton_clicked; renaming one of them cuts the connection without a compile error.
  m_ui->setupUi(this);
  const QString folder = CVyCommandMLine::StyleFileLocation().toQString();
  const QFileInfoList files =
    QDir(folder).entryInfoList({QStringLiteral("*.mln")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // The first item added to an empty combo box becomes current and would start a load; signals are
  // held back so that the file is read once, by the call below.
  const bool blocked = m_ui->comboBox->blockSignals(true);
  for (const QFileInfo& file : files)
    m_ui->comboBox->addItem(file.fileName(), QDir::toNativeSeparators(folder) + QDir::separator() + file.fileName());
  m_ui->comboBox->blockSignals(blocked);
  on_comboBox_currentIndexChanged(m_ui->comboBox->currentText());
  connect(m_ui->listWidget, &QListWidget::itemSelectionChanged, this, &CVyDlgMLStyleLoad::on_itemSelectionChanged);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CVyDialog::Help);
  const bool listBlocked = m_ui->listWidget->blockSignals(true);
  on_itemSelectionChanged();
  m_ui->listWidget->blockSignals(listBlocked);
}

CVyDlgMLStyleLoad::~CVyDlgMLStyleLoad()
{
  // The items hold styles of the scratch drawing open.
  m_ui->listWidget->clear();
}

void CVyDlgMLStyleLoad::on_comboBox_currentIndexChanged(const QString& text)
{
  const int row = m_ui->comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0)
    return;
  const QString path = m_ui->comboBox->itemData(row).toString();
  m_ui->listWidget->clear();
  OdStreamBufPtr file;
  try
  {
    file = openFile(path);
  }
  catch (const OdError&)
  {
    return;
  }
  const bool blocked = m_ui->listWidget->blockSignals(true);
  try
  {
    m_styles = OdSmartPtr<CVyDatabase>(new CVyDatabase(true));
    {
      OdDbDictionaryPtr dict = styles(m_styles.get(), OdDb::kForWrite);
      // The names are gathered first because removing entries while iterating would disturb the
      // iterator. Emptying the dictionary drops the styles a new drawing starts with, so the list
      // shows those of the file alone.
      std::vector<OdString> keys;
      for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
        keys.push_back(it->name());
      for (const OdString& key : keys)
        dict->remove(key);
    }
    file->seek(0, OdStreamBuf::kSeekFromStart);
    odDbLoadMlineStyleFile(m_styles.get(), L"*", file.get(), 0);
    OdDbDictionaryPtr dict = styles(m_styles.get(), OdDb::kForRead);
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    {
      OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->objectId().openObject().get());
      if (!style)
        continue;
      // The list shows a run of blanks as one: "A  B" appears as "A B". The exact name is kept
      // under kFileNameRole, because getData looks the style up by it.
      auto* item = new QListWidgetItem(style->name().toQString().simplified());
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      item->setData(Qt::UserRole, QVariant::fromValue(style));
      item->setData(kFileNameRole, style->name().toQString());
      m_ui->listWidget->addItem(item);
    }
  }
  catch (const OdError&)
  {
    // What was listed before the fault stays.
  }
  m_ui->listWidget->blockSignals(blocked);
  on_itemSelectionChanged();
}

void CVyDlgMLStyleLoad::on_itemSelectionChanged()
{
  const QList<QListWidgetItem*> selected = m_ui->listWidget->selectedItems();
  m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!selected.isEmpty());
  if (selected.isEmpty())
  {
    updatePreview(nullptr);
    return;
  }
  OdDbMlineStylePtr style = selected.front()->data(Qt::UserRole).value<OdDbMlineStylePtr>();
  updatePreview(style.get());
}

void CVyDlgMLStyleLoad::updatePreview(const OdDbMlineStyle* style)
{
  OdSmartPtr<CVyDatabase> preview(new CVyDatabase(true));
  if (!style || !m_styles)
  {
    m_ui->stylePreview->CreatePreview(preview.get(), true, true, true);
    return;
  }
  copyMLStyles(preview.get(), m_styles.get());
  // The style passed in belongs to the scratch drawing, so its copy is found by name. It is
  // missing when the copying failed, since copyMLStyles swallows the error.
  OdDbMlineStylePtr shown = OdDbMlineStyle::cast(styles(preview.get(), OdDb::kForRead)->getAt(style->name(), OdDb::kForRead).get());
  if (!shown)
  {
    m_ui->stylePreview->CreatePreview(preview.get(), true, true, true);
    return;
  }
  preview->setCMLSTYLE(shown->objectId());
  preview->setLTSCALE(5.0);
  OdDbMlinePtr sample = OdDbMline::createObject();
  sample->setDatabaseDefaults(preview.get());
  sample->setStyle(shown->objectId());
  shown = OdDbMlineStylePtr();
  sample->appendSeg(OdGePoint3d(-3.0, 0.5, 0.0));
  sample->appendSeg(OdGePoint3d(3.0, 0.5, 0.0));
  OdDbBlockTableRecordPtr space = preview->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(sample);
  sample = OdDbMlinePtr();
  space = OdDbBlockTableRecordPtr();
  VyCommandUtils::ZoomActiveView(preview.get(), nullptr, 1.0);
  preview->setLWDISPLAY(false);
  m_ui->stylePreview->CreatePreview(preview.get(), true, true, true);
}

void CVyDlgMLStyleLoad::copyMLStyles(OdDbDatabase* destination, OdDbDatabase* source)
{
  std::vector<OdDbObjectId> ids;
  {
    OdDbDictionaryPtr dict = styles(source, OdDb::kForRead);
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
      ids.push_back(it->objectId());
  }
  copyMLStyles(ids, destination, source);
  // Ids are valid in one drawing only, so the current style is carried over by name; if it does
  // not open or did not arrive, the destination keeps its own.
  OdDbMlineStylePtr current = OdDbMlineStyle::cast(source->getCMLSTYLE().openObject().get());
  if (!current)
    return;
  const OdDbObjectId same = styles(destination, OdDb::kForRead)->getAt(current->name());
  if (!same.isNull())
    destination->setCMLSTYLE(same);
}

void CVyDlgMLStyleLoad::copyMLStyles(const std::vector<OdDbObjectId>& ids, OdDbDatabase* destination,
                                     OdDbDatabase* source)
{
  try
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, destination);
    // The ids must belong to source. A style of the same name in the destination, such as one a
    // new drawing starts with, is replaced by the source's.
    source->wblockCloneObjects(ids, destination->getMLStyleDictionaryId(true), *mapping, OdDb::kDrcReplace, false);
  }
  catch (const OdError&)
  {
    // The preview stays blank.
  }
}

void CVyDlgMLStyleLoad::on_pushButton_clicked()
{
  CVyString path;
  const CVyString filter(tr("RichLine Style (*.mln)") + QStringLiteral("&*.mln&&"));
  CVySystemServices* services = GetVySystemServices();
  const int result = services->FileDialog(0, path, this, CVyString(tr("Load RichLine Style")), CVyString(), filter,
                                          CVyCommandMLine::StyleFileLocation());
  raise();
  if (result != kVyNormal || path.isEmpty())
    return;
  const QString chosen = path.toQString();
  QComboBox* files = m_ui->comboBox;
  // A file already listed is found by its full path and not added twice. A new one shows the full
  // path as its text, which keeps it apart from a folder file of the same name.
  int row = files->findData(chosen);
  if (row < 0)
  {
    files->addItem(chosen, chosen);
    row = files->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
  }
  // Changing the row loads the file through the combo box signal; choosing the row that is already
  // current emits nothing and the list stays as it is.
  files->setCurrentIndex(row);
}

void CVyDlgMLStyleLoad::getData(OdSmartPtr<CVyDatabase> target)
{
  const int row = m_ui->comboBox->currentIndex();
  const QString path = row >= 0 ? m_ui->comboBox->itemData(row).toString() : QString();
  if (!target || path.isEmpty() || !QFileInfo(path).isFile())
    return;
  try
  {
    OdStreamBufPtr file = openFile(path);
    for (QListWidgetItem* item : m_ui->listWidget->selectedItems())
    {
      const QString name = item->data(kFileNameRole).toString();
      const OdDbObjectId present = styles(target.get(), OdDb::kForRead)->getAt(CVyString(name));
      if (!present.isNull() && usedInDrawing(target.get(), present))
      {
        CVyMessageBox::Show(this,
                            tr("The RichLine style \"%1\" is used in the drawing and was not replaced.").arg(name),
                            windowTitle(), CVyMessageBox::kOk | CVyMessageBox::kIconWarning);
        continue;
      }
      // Each load reads on from where the previous one left the stream, so every style starts
      // again from the beginning of the file.
      file->seek(0, OdStreamBuf::kSeekFromStart);
      odDbLoadMlineStyleFile(target.get(), CVyString(name), file.get(), 2);
    }
  }
  catch (const OdError&)
  {
    // The error ends the loop: styles loaded before it stay in the drawing, the rest are not
    // tried.
    CVyMessageBox::Show(this, tr("The RichLine styles could not be loaded from \"%1\".").arg(path), windowTitle(),
                        CVyMessageBox::kOk | CVyMessageBox::kIconWarning);
  }
}
