#include "VyQtWidgetOptionsRichLines.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyMessageBox.h"
#include "CVyMetaTypes.h"
#include "CVyPreviewWidget.h"
#include "CVyQtColorComboBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbMline.h"
#include "VyCommandMLine.h"
#include "VyCommandUtils.h"
#include "VyDlgMLStyleLoad.h"
#include "VyDlgNOptions.h"
#include "VyMLStyleItemDelegate.h"
#include "VyMLStyleModel.h"
#include "VyQtWidgetOptionsRename.h"
#include "ui_CVyQtWidgetOptionsRichLines.h"

#include "OdStreamBuf.h"

#include <QApplication>
#include <cmath>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>

int CVyQtWidgetOptionsRichLines::_lastComboboxStyle = 0;
const int CVyQtWidgetOptionsRichLines::kMaxElements = OdDbMlineStyle::kMaxElements;

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyQtWidgetOptionsRichLines", text);
}

const double kMinAngle = 0.17453292519943295;
const double kMaxAngle = 2.9670597283903604;

QIcon activeIcon()
{
  static QIcon icon;
  if (icon.isNull())
  {
    QPixmap picture(QStringLiteral(":/images/shared/activate.png"));
    if (picture.isNull())
    {
      picture = QPixmap(16, 16);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      painter.setBrush(QColor(0, 160, 0));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(3, 3, 10, 10);
    }
    icon = QIcon(picture);
  }
  return icon;
}

QString shown(const QString& name)
{
  return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Standard") : name;
}

QString currentName(OdDbDatabase* db)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(db->getCMLSTYLE().openObject().get());
  return style ? style->name().toQString() : QString();
}

OdDbDictionaryPtr styles(OdDbDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(mode).get());
}

void warn(const char* text)
{
  CVyMessageBox::Show(GetVySystemServices()->GetMainWidget(), tr(text), tr("RichLineStyle"),
                      CVyMessageBox::kOk | CVyMessageBox::kIconWarning);
}

CVyDlgNOptions* dialog()
{
  return CVyDlgNOptions::ms_inst;
}

void rebuildTab()
{
  if (dialog())
    dialog()->reInitActiveDraftingStyles();
}
} // namespace

CVyQtWidgetOptionsRichLines::CVyQtWidgetOptionsRichLines(QWidget* parent, CVyDatabase* database,
                                                         CVyCommandContext* context)
  : CVyQtWidgetOptionsBase(parent, database, context), m_ui(std::make_unique<Ui_CVyQtWidgetOptionsRichLines>())
{
  VyRegisterMetaTypes();
  m_ui->setupUi(this);
  CVyUserIO* io = GetVyUserIO(context);
  for (CVyQtUnitSpinBox* box : {m_ui->spinBox_AS, m_ui->spinBox_AE})
  {
    box->setUnitType(1);
    box->setRange(kMinAngle, kMaxAngle);
    box->setSingleStep(M_PI / 180.0);
    box->setOptionFlag(true);
    if (io)
      box->setUserIO(io);
  }
  connect(m_ui->spinBox_AS, &CVyQtUnitSpinBox::vyValueChanged, this,
          &CVyQtWidgetOptionsRichLines::OnSpinBox_AS_ValueChanged);
  connect(m_ui->spinBox_AE, &CVyQtUnitSpinBox::vyValueChanged, this,
          &CVyQtWidgetOptionsRichLines::OnSpinBox_AE_ValueChanged);
  m_ui->comboBox_fillColor->setAdditionalTypes(false, true, true, false, false, true);
  m_ui->toolButton_Delete->setEnabled(false);
  connect(m_ui->tableView, &QTableView::clicked, this, &CVyQtWidgetOptionsRichLines::onToolButtonDeleteClicked);
  m_ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
  m_delegate = new CVyMLStyleItemDelegate(this, GetTempDatabase(), io);
  m_ui->tableView->setItemDelegate(m_delegate);
  m_model = new CVyMLStyleModel(this);
  m_ui->tableView->setModel(m_model);
}

CVyQtWidgetOptionsRichLines::~CVyQtWidgetOptionsRichLines() = default;

void CVyQtWidgetOptionsRichLines::getKeywordsControlForSearch(std::vector<CVyString>* keys,
                                                              QList<QObject*>* controls) const
{
  if (keys)
    keys->push_back(CVyString(L"CMLSTYLE"));
  if (controls)
    controls->append(m_ui->lblStyle);
}

std::vector<CVyString> CVyQtWidgetOptionsRichLines::getKeywords() const
{
  return {CVyString(L"RICHLINES"), CVyString(L"CMLSTYLE")};
}

OdDbMlineStylePtr CVyQtWidgetOptionsRichLines::getStylePtr(int mode, const CVyString& name) const
{
  CVyDatabase* db = GetTempDatabase();
  if (!db || name.isEmpty())
    return OdDbMlineStylePtr();
  return OdDbMlineStyle::cast(styles(db, OdDb::kForRead)->getAt(name, OdDb::OpenMode(mode)).get());
}

OdDbMlineStylePtr CVyQtWidgetOptionsRichLines::getCurrentStyle(int mode) const
{
  if (m_ui->cbStyle->currentIndex() < 0)
    return OdDbMlineStylePtr();
  return getStylePtr(mode, CVyString(m_ui->cbStyle->currentText()));
}

void CVyQtWidgetOptionsRichLines::connectModified(bool on)
{
  QObject* senders[] = {m_ui->checkBox_LS, m_ui->checkBox_LE, m_ui->checkBox_OS, m_ui->checkBox_OE,
                        m_ui->checkBox_IS, m_ui->checkBox_IE, m_ui->checkBox_Joints};
  if (!on)
  {
    disconnect(m_ui->toolButton_New, nullptr, this, SIGNAL(modified()));
    disconnect(m_ui->toolButton_Delete, nullptr, this, SIGNAL(modified()));
    for (QObject* box : senders)
      disconnect(box, nullptr, this, SIGNAL(modified()));
    disconnect(m_ui->comboBox_fillColor, nullptr, this, SIGNAL(modified()));
    disconnect(m_ui->spinBox_AS, nullptr, this, SIGNAL(modified()));
    disconnect(m_ui->spinBox_AE, nullptr, this, SIGNAL(modified()));
    disconnect(m_model, nullptr, this, SIGNAL(modified()));
    disconnect(m_model, &CVyMLStyleModel::changedSomeThing, this,
               &CVyQtWidgetOptionsRichLines::updatePreviewWithElements);
    return;
  }
  connect(m_ui->toolButton_New, SIGNAL(clicked(bool)), this, SIGNAL(modified()));
  connect(m_ui->toolButton_Delete, SIGNAL(clicked(bool)), this, SIGNAL(modified()));
  for (QObject* box : senders)
    connect(box, SIGNAL(clicked()), this, SIGNAL(modified()));
  connect(m_ui->comboBox_fillColor, SIGNAL(currentIndexChanged(int)), this, SIGNAL(modified()));
  connect(m_ui->spinBox_AS, SIGNAL(vyValueChanged(double)), this, SIGNAL(modified()));
  connect(m_ui->spinBox_AE, SIGNAL(vyValueChanged(double)), this, SIGNAL(modified()));
  connect(m_model, &CVyMLStyleModel::changedSomeThing, this, &CVyQtWidgetOptionsRichLines::updatePreviewWithElements);
  connect(m_model, SIGNAL(changedSomeThing()), this, SIGNAL(modified()));
}

void CVyQtWidgetOptionsRichLines::initControls(CVyDatabase* db)
{
  if (!db)
    return;
  connectModified(false);
  const QString current = currentName(db);
  std::vector<CVyString> keys;
  OdDbDictionaryPtr dict = styles(db, OdDb::kForRead);
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    keys.push_back(CVyString(it->name()));
  dict = OdDbDictionaryPtr();
  QComboBox* list = m_ui->cbStyle;
  const bool blocked = list->blockSignals(true);
  list->clear();
  for (const CVyString& key : keys)
  {
    const QString name = key.toQString();
    if (name.compare(current, Qt::CaseInsensitive) == 0)
      list->addItem(activeIcon(), shown(name));
    else
      list->addItem(shown(name));
  }
  if (_lastComboboxStyle >= list->count())
    _lastComboboxStyle = 0;
  list->setCurrentIndex(_lastComboboxStyle);
  list->blockSignals(blocked);
  on_cbStyle_currentIndexChanged(_lastComboboxStyle);
  m_delegate->setDatabase(db);
  connectModified(true);
}

// The editing rule: a style that objects of the drawing use is not edited. The drawing's
// counterpart of a working-copy style is the mapped one or, when the dialog edits the drawing
// itself, the style itself.
bool CVyQtWidgetOptionsRichLines::editable(const OdDbObjectId& style) const
{
  CVyDatabase* drawing = GetOriginalDatabase();
  if (!drawing)
    return true;
  OdDbObjectId counterpart;
  if (dialog())
    dialog()->GetOriginalStyleId(style, counterpart);
  if (counterpart.isNull() && style.database() == drawing)
    counterpart = style;
  if (counterpart.isNull())
    return true;
  std::vector<OdUInt32> counts;
  drawing->countHardReferences({counterpart}, counts);
  const OdUInt32 currentOnly = counterpart == drawing->getCMLSTYLE() ? 2 : 0;
  return counts[0] == currentOnly;
}

void CVyQtWidgetOptionsRichLines::showStyle(const OdDbMlineStyle* style)
{
  QWidget* controls[] = {m_ui->checkBox_LS, m_ui->checkBox_LE, m_ui->checkBox_OS, m_ui->checkBox_OE,
                         m_ui->checkBox_IS, m_ui->checkBox_IE, m_ui->spinBox_AS, m_ui->spinBox_AE,
                         m_ui->checkBox_Joints, m_ui->comboBox_fillColor};
  for (QWidget* control : controls)
    control->blockSignals(true);
  if (style)
  {
    m_ui->checkBox_LS->setChecked(style->startSquareCap());
    m_ui->checkBox_LE->setChecked(style->endSquareCap());
    m_ui->checkBox_OS->setChecked(style->startRoundCap());
    m_ui->checkBox_OE->setChecked(style->endRoundCap());
    m_ui->checkBox_IS->setChecked(style->startInnerArcs());
    m_ui->checkBox_IE->setChecked(style->endInnerArcs());
    m_ui->spinBox_AS->setValue(style->startAngle());
    m_ui->spinBox_AE->setValue(style->endAngle());
    m_ui->checkBox_Joints->setChecked(style->showMiters());
    m_ui->comboBox_fillColor->setColor(style->filled() ? style->fillColor() : OdCmColor(OdCmEntityColor::kNone),
                                       OdDbObjectId());
  }
  for (QWidget* control : controls)
    control->blockSignals(false);
}

void CVyQtWidgetOptionsRichLines::on_cbStyle_currentIndexChanged(int index)
{
  QComboBox* list = m_ui->cbStyle;
  const bool current = index >= 0 && !list->itemIcon(index).isNull();
  const QString name = list->currentText();
  std::vector<CVyString> all, used;
  if (GetTempDatabase() && GetOriginalDatabase())
    GetRichLineStyles(GetTempDatabase(), GetOriginalDatabase(), all, &used);
  const bool inUse = std::find(used.begin(), used.end(), CVyString(name)) != used.end();
  const bool standard = name.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0;
  m_ui->pbDelete->setEnabled(!standard && !inUse && !current);
  m_ui->pbRename->setEnabled(!standard && !inUse);
  m_ui->pbActivate->setEnabled(!current);
  OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForRead);
  showStyle(style.get());
  const OdDbObjectId id = style ? style->objectId() : OdDbObjectId();
  const int elements = style ? style->numElements() : 0;
  style = OdDbMlineStylePtr();
  const bool edit = !id.isNull() && (current ? editable(id) : !inUse);
  setEditingEnabled(edit);
  m_ui->toolButton_Delete->setEnabled(false);
  m_ui->toolButton_New->setEnabled(edit && elements < kMaxElements);
  m_model->SetStyleId(OdDbObjectId());
  m_model->SetStyleId(id);
  QTableView* table = m_ui->tableView;
  table->reset();
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table->horizontalHeader()->setSectionsClickable(false);
  table->horizontalHeader()->setSortIndicatorShown(false);
  updatePreviewWithElements();
  _lastComboboxStyle = index;
}

void CVyQtWidgetOptionsRichLines::setEditingEnabled(bool on)
{
  QWidget* controls[] = {m_ui->checkBox_LS, m_ui->checkBox_LE, m_ui->checkBox_OS, m_ui->checkBox_OE,
                         m_ui->checkBox_IS, m_ui->checkBox_IE, m_ui->spinBox_AS, m_ui->spinBox_AE,
                         m_ui->comboBox_fillColor, m_ui->checkBox_Joints, m_ui->tableView, m_ui->toolButton_New};
  for (QWidget* control : controls)
    control->setEnabled(on);
}

// The styles in the list, the current one with the activate icon, then selected.
void CVyQtWidgetOptionsRichLines::fillStyles(const std::vector<CVyString>& names, bool sorted)
{
  const QString current = GetTempDatabase() ? currentName(GetTempDatabase()) : QString();
  QComboBox* list = m_ui->cbStyle;
  const bool blocked = list->blockSignals(true);
  list->clear();
  for (const CVyString& name : names)
  {
    const QString text = shown(name.toQString());
    if (text.compare(current, Qt::CaseInsensitive) == 0)
      list->addItem(activeIcon(), text);
    else
      list->addItem(text);
  }
  if (sorted)
    list->model()->sort(0, Qt::AscendingOrder);
  list->blockSignals(blocked);
  int active = 0;
  for (int row = 0; row < list->count(); ++row)
    if (!list->itemIcon(row).isNull())
      active = row;
  list->blockSignals(true);
  list->setCurrentIndex(active);
  list->blockSignals(blocked);
  on_cbStyle_currentIndexChanged(active);
}

void CVyQtWidgetOptionsRichLines::on_cbFilter_currentIndexChanged(int index)
{
  CVyDatabase* db = GetTempDatabase();
  if (!db)
    return;
  std::vector<CVyString> all, used;
  GetRichLineStyles(db, GetOriginalDatabase(), all, &used);
  if (index == 0)
  {
    fillStyles(all, true);
    return;
  }
  const QString current = currentName(db);
  const bool listed = std::any_of(used.begin(), used.end(), [&](const CVyString& name) {
    return name.toQString().compare(current, Qt::CaseInsensitive) == 0;
  });
  if (!listed && !current.isEmpty())
    used.push_back(CVyString(current));
  fillStyles(used, true);
}

template <class Setter> void CVyQtWidgetOptionsRichLines::writeFlag(Setter setter, bool on)
{
  if (OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForWrite))
  {
    (style.get()->*setter)(on);
    style = OdDbMlineStylePtr();
    updatePreviewWithElements();
  }
}

void CVyQtWidgetOptionsRichLines::on_checkBox_LS_toggled(bool on) { writeFlag(&OdDbMlineStyle::setStartSquareCap, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_LE_toggled(bool on) { writeFlag(&OdDbMlineStyle::setEndSquareCap, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_OS_toggled(bool on) { writeFlag(&OdDbMlineStyle::setStartRoundCap, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_OE_toggled(bool on) { writeFlag(&OdDbMlineStyle::setEndRoundCap, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_IS_toggled(bool on) { writeFlag(&OdDbMlineStyle::setStartInnerArcs, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_IE_toggled(bool on) { writeFlag(&OdDbMlineStyle::setEndInnerArcs, on); }
void CVyQtWidgetOptionsRichLines::on_checkBox_Joints_toggled(bool on) { writeFlag(&OdDbMlineStyle::setShowMiters, on); }

void CVyQtWidgetOptionsRichLines::OnSpinBox_AS_ValueChanged(double value)
{
  if (!m_ui->spinBox_AS->isValidValue())
    return;
  if (OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForWrite))
  {
    style->setStartAngle(value);
    style = OdDbMlineStylePtr();
    updatePreviewWithElements();
  }
}

void CVyQtWidgetOptionsRichLines::OnSpinBox_AE_ValueChanged(double value)
{
  if (!m_ui->spinBox_AE->isValidValue())
    return;
  if (OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForWrite))
  {
    style->setEndAngle(value);
    style = OdDbMlineStylePtr();
    updatePreviewWithElements();
  }
}

void CVyQtWidgetOptionsRichLines::on_comboBox_fillColor_currentIndexChanged(int)
{
  OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForWrite);
  if (!style)
    return;
  const OdCmColor color = m_ui->comboBox_fillColor->getColor();
  if (color.isNone())
    style->setFilled(false);
  else
  {
    style->setFillColor(color);
    style->setFilled(true);
  }
  style = OdDbMlineStylePtr();
  updatePreviewWithElements();
}

void CVyQtWidgetOptionsRichLines::on_toolButton_New_clicked()
{
  CVyDatabase* db = GetTempDatabase();
  if (!db)
    return;
  const OdDbObjectId linetype = db->getLinetypeByLayerId();
  const OdCmColor byLayer(OdCmEntityColor::kByLayer);
  m_model->createElement(m_ui->tableView->currentIndex(), &linetype, &byLayer);
  OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForRead);
  if (style && style->numElements() >= kMaxElements)
    m_ui->toolButton_New->setEnabled(false);
  style = OdDbMlineStylePtr();
  updatePreviewWithElements();
}

void CVyQtWidgetOptionsRichLines::onToolButtonDeleteClicked(const QModelIndex&)
{
  if (m_model->rowCount() >= 2)
    m_ui->toolButton_Delete->setEnabled(true);
}

void CVyQtWidgetOptionsRichLines::on_toolButton_Delete_clicked()
{
  m_model->deleteElement(m_ui->tableView->currentIndex());
  m_ui->toolButton_Delete->setEnabled(false);
  m_ui->toolButton_New->setEnabled(true);
  updatePreviewWithElements();
}

void CVyQtWidgetOptionsRichLines::updatePreviewWithElements()
{
  OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForRead);
  if (!style)
    return;
  CVyQtWidgetOptionsRichLinePreview request;
  request.style = style->objectId();
  request.database = GetTempDatabase();
  style = OdDbMlineStylePtr();
  updatePreview(request);
}

void CVyQtWidgetOptionsRichLines::redrawPreview(bool)
{
  if (dialog() && dialog()->previewPanel() && dialog()->previewPanel()->isHidden())
    return;
  updatePreviewWithElements();
}

void CVyQtWidgetOptionsRichLines::updatePreview(const CVyQtWidgetOptionsRichLinePreview& request)
{
  CVyDlgNOptions* options = dialog();
  if (!options)
    return;
  options->activatePreviewFrames(390);
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(request.style.openObject().get());
  if (!style || !request.database || style->database() != request.database)
    return;
  const OdString name = style->name();
  style = OdDbMlineStylePtr();
  OdSmartPtr<CVyDatabase> preview = options->CreateDummyPreviewDatabase();
  CopyRichLineStyles(preview, OdSmartPtr<CVyDatabase>(request.database));
  OdDbMlineStylePtr shownStyle = OdDbMlineStyle::cast(styles(preview.get(), OdDb::kForRead)->getAt(name, OdDb::kForWrite).get());
  if (!shownStyle)
    return;
  preview->setCMLSTYLE(shownStyle->objectId());
  preview->setLTSCALE(5.0);
  OdDbMlinePtr sample = OdDbMline::createObject();
  sample->setDatabaseDefaults(preview.get());
  sample->setScale(1.0);
  sample->setStyle(shownStyle->objectId());
  shownStyle = OdDbMlineStylePtr();
  sample->appendSeg(OdGePoint3d(-3.0, 0.5, 0.0));
  sample->appendSeg(OdGePoint3d(3.0, 0.5, 0.0));
  OdDbBlockTableRecordPtr space = preview->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(sample);
  sample = OdDbMlinePtr();
  space = OdDbBlockTableRecordPtr();
  VyCommandUtils::ZoomActiveView(preview.get(), nullptr, 1.02);
  if (CVyPreviewWidget* widget = options->previewWidget())
    widget->CreatePreview(preview.get(), true, true, true);
}

bool CVyQtWidgetOptionsRichLines::isValidName(const CVyString& name) const
{
  if (!CVyUtils::IsValidMLStyleName(name))
  {
    warn(QT_TRANSLATE_NOOP("CVyQtWidgetOptionsRichLines", "The RichLineStyle name is invalid."));
    return false;
  }
  CVyDatabase* db = GetTempDatabase();
  if (db && styles(db, OdDb::kForRead)->has(name))
  {
    warn(QT_TRANSLATE_NOOP("CVyQtWidgetOptionsRichLines", "Duplicate name found."));
    return false;
  }
  return true;
}

void CVyQtWidgetOptionsRichLines::on_pbNew_clicked()
{
  CVyDatabase* db = GetTempDatabase();
  if (!db)
    return;
  std::vector<CVyString> all;
  GetRichLineStyles(db, db, all, nullptr);
  QStringList names;
  for (const CVyString& name : all)
    names << shown(name.toQString());
  const int index = std::max(0, m_ui->cbStyle->currentIndex());
  if (index >= names.size())
    return;
  const QString proposal = suggestNewName(names, index, QString(), false);
  CVyQtWidgetOptionsRename ask(this, tr("Create new RichLineStyle"), proposal, nullptr);
  if (ask.exec() != QDialog::Accepted)
    return;
  const CVyString name(ask.getInput());
  if (!isValidName(name))
    return;
  OdDbMlineStylePtr source = getCurrentStyle(OdDb::kForRead);
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setName(name);
  styles(db, OdDb::kForWrite)->setAt(name, style);
  if (source)
    CopyRichLineStyle(style, source, nullptr);
  style = OdDbMlineStylePtr();
  source = OdDbMlineStylePtr();
  on_cbFilter_currentIndexChanged(m_ui->cbFilter->currentIndex());
  const int row = m_ui->cbStyle->findText(name.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row >= 0)
    m_ui->cbStyle->setCurrentIndex(row);
  rebuildTab();
  emit modified();
}

void CVyQtWidgetOptionsRichLines::markCurrent(int row, const OdDbObjectId& style)
{
  QComboBox* list = m_ui->cbStyle;
  const bool blocked = list->blockSignals(true);
  for (int i = 0; i < list->count(); ++i)
    if (!list->itemIcon(i).isNull())
    {
      list->setItemIcon(i, QIcon());
      break;
    }
  list->setItemIcon(row, activeIcon());
  if (CVyDatabase* db = GetTempDatabase(); db && !style.isNull())
    db->setCMLSTYLE(style);
  list->blockSignals(blocked);
}

void CVyQtWidgetOptionsRichLines::on_pbActivate_clicked()
{
  const int row = m_ui->cbStyle->currentIndex();
  if (row < 0)
    return;
  OdDbMlineStylePtr style = getCurrentStyle(OdDb::kForRead);
  const OdDbObjectId id = style ? style->objectId() : OdDbObjectId();
  style = OdDbMlineStylePtr();
  markCurrent(row, id);
  m_ui->pbDelete->setEnabled(false);
  m_ui->pbActivate->setEnabled(false);
  rebuildTab();
  emit modified();
}

bool CVyQtWidgetOptionsRichLines::setActive(const QString& name)
{
  const int row = m_ui->cbStyle->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0)
    return false;
  OdDbMlineStylePtr style = getStylePtr(OdDb::kForRead, CVyString(name));
  const OdDbObjectId id = style ? style->objectId() : OdDbObjectId();
  style = OdDbMlineStylePtr();
  markCurrent(row, id);
  m_ui->pbDelete->setEnabled(false);
  m_ui->pbActivate->setEnabled(false);
  m_ui->pbRename->setEnabled(false);
  m_ui->cbStyle->setCurrentIndex(row);
  return true;
}

void CVyQtWidgetOptionsRichLines::on_pbRename_clicked()
{
  const QString old = m_ui->cbStyle->currentText();
  CVyQtWidgetOptionsRename ask(this, tr("Rename RichLineStyle"), old, &old);
  if (ask.exec() != QDialog::Accepted)
    return;
  doRename(ask.getInput(), old);
  rebuildTab();
  emit modified();
}

// The dictionary entry is renamed first, so that the style's name and its key never differ.
// The in-place editor of the options tree reaches this too: Standard and the styles in use
// keep their names, as the page's Rename offers neither.
bool CVyQtWidgetOptionsRichLines::doRename(const QString& newName, const QString& oldName)
{
  if (newName.compare(oldName, Qt::CaseInsensitive) == 0)
    return false;
  const int row = m_ui->cbStyle->findText(oldName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0)
    return false;
  CVyDatabase* db = GetTempDatabase();
  if (!db || oldName.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
    return false;
  std::vector<CVyString> all, used;
  GetRichLineStyles(db, GetOriginalDatabase(), all, &used);
  if (std::find(used.begin(), used.end(), CVyString(oldName)) != used.end())
    return false;
  if (!isValidName(CVyString(newName)))
    return false;
  OdDbDictionaryPtr dict = styles(db, OdDb::kForWrite);
  const OdString key = CVyString(oldName);
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(dict->getAt(key, OdDb::kForWrite).get());
  const bool renamed = dict->setName(key, CVyString(newName));
  if (!renamed)
    return false;
  if (style)
    style->setName(CVyString(newName));
  setModifiedFlag(true);
  m_ui->cbStyle->setItemText(row, newName);
  return true;
}

void CVyQtWidgetOptionsRichLines::on_pbDelete_clicked()
{
  const int row = m_ui->cbStyle->currentIndex();
  CVyDatabase* db = GetTempDatabase();
  if (row < 0 || !db)
    return;
  const QString name = m_ui->cbStyle->currentText();
  const QString question =
    tr("This action will permanently delete style \"%1\". Do you want to continue?").arg(name);
  const QString product = QCoreApplication::applicationName();
  if (CVyMessageBox::Show(this, question, product, CVyMessageBox::kOkCancel | CVyMessageBox::kIconQuestion) !=
      CVyMessageBox::kAnswerOk)
    return;
  OdDbDictionaryPtr dict = styles(db, OdDb::kForWrite);
  const OdString key = CVyString(name);
  const OdDbObjectId id = dict->getAt(key);
  dict->remove(key);
  dict = OdDbDictionaryPtr();
  if (OdDbObjectPtr removed = id.openObject(OdDb::kForWrite))
    removed->erase();
  m_ui->cbStyle->removeItem(row);
  rebuildTab();
  emit modified();
}

void CVyQtWidgetOptionsRichLines::on_pbLoad_clicked()
{
  CVyDlgMLStyleLoad load(this);
  if (load.exec() != QDialog::Accepted)
    return;
  const QString remembered = m_ui->cbStyle->currentText();
  load.getData(OdSmartPtr<CVyDatabase>(GetTempDatabase()));
  initControls(GetTempDatabase());
  const int row = m_ui->cbStyle->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row >= 0)
    m_ui->cbStyle->setCurrentIndex(row);
  updatePreviewWithElements();
  emit modified();
}

void CVyQtWidgetOptionsRichLines::on_pbExport_clicked()
{
  CVyDatabase* db = GetTempDatabase();
  if (!db)
    return;
  CVyString path;
  const CVyString filter(tr("RichLine Style (*.mln)") + QStringLiteral("&*.mln&&"));
  CVySystemServices* services = GetVySystemServices();
  if (services->FileDialog(4, path, services->GetMainWidget(), CVyString(tr("Save RichLine Style")),
                           CVyString(L"mln"), filter, CVyCommandMLine::StyleFileLocation()) != kVyNormal ||
      path.isEmpty())
    return;
  try
  {
    OdStreamBufPtr file = odSystemServices()->createFile(path, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    odDbSaveMlineStyleFile(db, file.get());
  }
  catch (const OdError&)
  {
    CVyMessageBox::Show(this, tr("The file \"%1\" could not be written.").arg(path.toQString()), tr("RichLineStyle"),
                        CVyMessageBox::kOk | CVyMessageBox::kIconWarning);
  }
}

void CVyQtWidgetOptionsRichLines::getNames(QStringList& names, int& current)
{
  names.clear();
  current = -1;
  CVyDatabase* db = GetTempDatabase();
  OdDbMlineStylePtr style = db ? OdDbMlineStyle::cast(db->getCMLSTYLE().openObject().get()) : OdDbMlineStylePtr();
  if (!style)
    return;
  std::vector<CVyString> all;
  GetRichLineStyles(db, db, all, nullptr);
  for (const CVyString& name : all)
  {
    if (name == CVyString(style->name()))
      current = names.size();
    names << name.toQString();
  }
}

void CVyQtWidgetOptionsRichLines::setForModify(const QString& name)
{
  int row = m_ui->cbStyle->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0)
  {
    m_ui->cbFilter->setCurrentIndex(0);
    on_cbFilter_currentIndexChanged(0);
    row = m_ui->cbStyle->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  }
  if (row >= 0)
    m_ui->cbStyle->setCurrentIndex(row);
}

void CVyQtWidgetOptionsRichLines::setId(int kind, OdDbObjectId id)
{
  if (kind != 101)
    return;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get());
  if (!style)
    return;
  const int row = m_ui->cbStyle->findText(shown(style->name().toQString()), Qt::MatchFixedString);
  if (row >= 0)
    m_ui->cbStyle->setCurrentIndex(row);
}
