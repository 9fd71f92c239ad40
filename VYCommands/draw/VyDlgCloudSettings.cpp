/*
 * Edits the settings of a revision cloud on a copy held in members. The constructor copies the
 * record, fills the widgets and connects the signals in that order; from then on the slots carry
 * each choice into the members, and accept checks layer and radius before the record is written.
 * Layer, linestyle, colour and lineweight are each a value paired with a flag, where row 0 of the
 * list means following what is active in the drawing. A change of layer resets the other three.
 */
#include "VyDlgCloudSettings.h"
#include "ui_CVyDlgCloudSettings.h"

#include "CVyApplicationServices.h"
#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "CVyUtils.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"

#include <QPushButton>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgCloudSettings", text);
}

// List rows carry the id as an integer made from its stub pointer, which a QVariant can hold. It
// is meaningful only while the drawing is open and must not be stored.
QVariant idData(const OdDbObjectId& id)
{
  return QVariant::fromValue(reinterpret_cast<quintptr>(id.stub()));
}

// The reverse of idData. A row without data reads as 0 and so gives the null id, which is what the
// active row returns.
OdDbObjectId idOf(const QVariant& data)
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(data.value<quintptr>()));
}

// Empty when the id opens no symbol table record.
CVyString recordName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? CVyString(record->getName()) : CVyString();
}
} // namespace

CVyDlgCloudSettings::CVyDlgCloudSettings(OdSmartPtr<CVyDatabase> database, CLOUDLINE_COMMAND_DATA& record,
                                         QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgCloudSettings), m_database(database), m_record(record)
{
  // Creates the widgets, so it has to come before any use of them through m_ui.
  m_ui->setupUi(this);
  // Row 0 of the layer and linestyle lists shows this text, and accept compares the layer text
  // with it. It has to be set before initSettings.
  m_activeText = tr("<Active>");
  m_radius = record.radius;
  m_layerName = record.layer;
  m_lineTypeName = record.lineType;
  m_shape = record.cloudType;
  m_color = record.lineColor;
  m_lineWeight = record.lineWeight;
  m_layerId = record.layerId;
  m_lineTypeId = record.lineTypeId;
  m_useCurrentLayer = record.activeLayer;
  m_useCurrentLineType = record.activeLineType;
  m_useCurrentLineWeight = record.activeLineWeight;
  m_useCurrentColor = record.activeLineColor;
  // Style 1 is calligraphy; any other value leaves the box unchecked and is saved as 0.
  m_calligraphy = record.style == 1;

  m_ui->RectangularBtn->setChecked(false);
  m_ui->EllipticalBtn->setChecked(false);
  m_ui->FreeHandBtn->setChecked(false);
  m_ui->LineWeightCom->showCustomText(true);
  m_ui->LineColorCom->setCustomText(m_activeText);
  m_ui->EntitySelectionBtn->setIcon(CVyUtils::GetIcon(26, 16, true));
  m_ui->EntitySelectionBtn->setChecked(false);
  // Filling comes before connecting. The other way round, filling the lists would run the slots
  // and overwrite the members just copied from the record.
  initSettings();
  connectSignals();
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgCloudSettings::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CVyDlgCloudSettings::reject);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QAbstractButton::clicked, this, &CVyDialog::Help);
  m_ui->RectangularBtn->setIcon(loadIcon(QStringLiteral("rectangle_cloud")));
  m_ui->EllipticalBtn->setIcon(loadIcon(QStringLiteral("ellipse_cloud")));
  m_ui->FreeHandBtn->setIcon(loadIcon(QStringLiteral("freehand_cloud")));
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CVyDlgCloudSettings::~CVyDlgCloudSettings() = default;

bool CVyDlgCloudSettings::initSettings()
{
  QAbstractButton* const shapes[] = {m_ui->RectangularBtn, m_ui->EllipticalBtn, m_ui->FreeHandBtn,
                                     m_ui->EntitySelectionBtn};
  // The order of the array is the shape code that the button slots store: 0 rectangular, 1
  // elliptical, 2 freehand, 3 entities. A code outside that range checks no button.
  if (m_shape >= 0 && m_shape <= 3)
    shapes[m_shape]->setChecked(true);
  m_ui->calligraphyCheckBox->setChecked(m_calligraphy);

  CVyString radius;
  m_database->GetUnitsFormatter().FormatDistance(radius, m_radius, -1, -1, -1);
  m_ui->RadiusLineEdit->setText(radius.toQString());

  // Has to be added first, as the slots take index 0 for the active layer.
  m_ui->LayerCom->addItem(m_activeText);
  OdDbLayerTablePtr layers = m_database->getLayerTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(it->getRecord().get());
    if (layer && !layer->isHidden())
      m_ui->LayerCom->addItem(CVyString(layer->getName()).toQString());
  }
  // While the id still opens a layer, its present name replaces the stored one, so a renamed layer
  // is found. Otherwise the stored name is kept and looked up.
  if (OdDbLayerTableRecord::cast(m_layerId.openObject().get()))
    m_layerName = recordName(m_layerId);
  if (m_useCurrentLayer)
    m_ui->LayerCom->setCurrentIndex(0);
  else
    setCurrentLayer(m_layerName);

  if (m_useCurrentLineWeight)
    m_ui->LineWeightCom->setCurrentIndex(0);
  else
    m_ui->LineWeightCom->setCurrentValue(m_lineWeight);
  // Needs m_layerId, from which the text of the ByLayer row is made.
  lineTypeComboFill();
  // Comes after the fill, which selects a row by id or name of its own accord.
  if (m_useCurrentLineType)
    m_ui->LineTypeCom->setCurrentIndex(0);
  if (m_useCurrentColor)
    m_ui->LineColorCom->setCustomSelected(true);
  else
    m_ui->LineColorCom->setColor(m_color, m_layerId);
  return true;
}

void CVyDlgCloudSettings::connectSignals()
{
  using Self = CVyDlgCloudSettings;
  const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
  connect(m_ui->LineTypeCom, changed, this, &Self::whenLineTypeIndexChanged);
  connect(m_ui->LayerCom, changed, this, &Self::whenLayerIndexChanged);
  connect(m_ui->LineColorCom, changed, this, &Self::whenLineColorChanged);
  connect(m_ui->LineWeightCom, changed, this, &Self::whenLineWeightChanged);
  connect(m_ui->RectangularBtn, &QAbstractButton::clicked, this, &Self::whenRectangularBtnClicked);
  connect(m_ui->EllipticalBtn, &QAbstractButton::clicked, this, &Self::whenEllipticalBtnClicked);
  connect(m_ui->FreeHandBtn, &QAbstractButton::clicked, this, &Self::whenFreeHandBtnClicked);
  connect(m_ui->EntitySelectionBtn, &QAbstractButton::clicked, this, &Self::onSelectEntitiesButtonClicked);
  connect(m_ui->calligraphyCheckBox, &QCheckBox::stateChanged, this, &Self::onCalligraphyCheckBoxClicked);
}

// Name DASHED with description "DASHED __ __ __" leaves "__ __ __", 8 characters, padded with 7
// blanks to 15. A rest of 20 characters is cut to its last 14, so at least one blank stays between
// name and description. An entry without a description is the bare name.
QString CVyDlgCloudSettings::EntryText(const QString& name, const QString& description)
{
  if (description.isEmpty())
    return name;
  QString rest = description;
  if (!name.isEmpty())
    rest.remove(name, Qt::CaseInsensitive);
  if (rest.startsWith(QLatin1Char(' ')))
    rest.remove(0, 1);
  if (rest.size() >= 15)
    rest = rest.right(14);
  return name + rest.rightJustified(15, QLatin1Char(' '));
}

// The description of the linestyle that ByLayer stands for on the chosen layer, empty when there
// is no such layer or linestyle.
QString CVyDlgCloudSettings::byLayerDescription() const
{
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(m_layerId.openObject().get());
  if (!layer)
    return QString();
  // In a layout a viewport can override the linestyle of a layer, so the active viewport is asked
  // there; in model space the layer's own one counts.
  const OdDbObjectId linetype = m_database->getTILEMODE()
                                  ? layer->linetypeObjectId()
                                  : layer->linetypeObjectId(m_database->GetActiveViewportId());
  OdSmartPtr<OdDbLinetypeTableRecord> record = OdDbLinetypeTableRecord::cast(linetype.openObject().get());
  return record ? CVyString(record->comments()).toQString() : QString();
}

// A file that is not found brings a warning; one that cannot be read or parsed gives an empty list
// silently. Either way the list still offers the linestyles of the drawing.
std::vector<std::pair<CVyString, CVyString>> CVyDlgCloudSettings::readLineTypeFile()
{
  CVySystemServices* services = GetVySystemServices();
  m_lineTypeFile = services->FindFile(CVyCommandsBaseLineTypeBuilder::StandardFileName(m_database.get()));
  if (m_lineTypeFile.isEmpty())
  {
    CVyMessageBox::warning(this, services->GetApplicationServices()->getProductName().toQString(),
                           tr("Cannot find the specified LineStyle file.\nVerify that the file exists."));
    return {};
  }
  if (!odSystemServices()->accessFile(m_lineTypeFile, Oda::kFileRead))
    return {};
  try
  {
    return CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(odSystemServices()->createFile(m_lineTypeFile));
  }
  catch (const OdError&)
  {
    return {};
  }
}

bool CVyDlgCloudSettings::lineTypeComboFill()
{
  QComboBox* list = m_ui->LineTypeCom;
  // Once the slots are connected, clearing and refilling runs whenLineTypeIndexChanged, which
  // changes m_lineTypeId and its flag. whenLayerIndexChanged therefore sets the row again after
  // calling this.
  list->clear();
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(m_database->getLinetypeTableId().openObject().get());
  if (!table)
    return false;
  list->addItem(m_activeText);
  const OdDbObjectId byLayer = m_database->getLinetypeByLayerId();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDbLinetypeTableRecord> record = OdDbLinetypeTableRecord::cast(it->getRecord().get());
    // Linestyles that come from external references are left out.
    if (!record || record->isDependent())
      continue;
    const QString description =
      record->objectId() == byLayer ? byLayerDescription() : CVyString(record->comments()).toQString();
    const QString name = CVyUtils::LineTypeToDisplayString(record->objectId()).toQString();
    list->addItem(EntryText(name, description), idData(record->objectId()));
  }
  for (const auto& pair : readLineTypeFile())
  {
    const QString text = EntryText(pair.first.toQString(), pair.second.toQString());
    // A null id marks an entry that is known from the file; accept resolves it by name. An entry
    // whose text equals one already listed is not repeated.
    if (!text.isEmpty() && list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
      list->addItem(text, idData(OdDbObjectId()));
  }
  for (int i = 0; i < list->count(); ++i)
    if (idOf(list->itemData(i)) == m_lineTypeId)
      list->setCurrentIndex(i);
  // A stored name is tried after the id and takes precedence when a row contains it.
  const QString name = m_lineTypeName.toQString();
  if (!name.isEmpty())
    for (int i = 0; i < list->count(); ++i)
      if (list->itemText(i).contains(name, Qt::CaseInsensitive))
      {
        list->setCurrentIndex(i);
        break;
      }
  return true;
}

// The match is exact and case-sensitive. When the name is not listed, the selection stays as it
// was.
void CVyDlgCloudSettings::setCurrentLayer(CVyString name)
{
  const int found = m_ui->LayerCom->findText(name.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0)
    m_ui->LayerCom->setCurrentIndex(found);
}

QIcon CVyDlgCloudSettings::loadIcon(const QString& name)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // Without application services the light icons are used.
  const bool dark = app && (app->GetFlags2() & 0x200000);
  const QString folder =
    dark ? QStringLiteral(":/images/toolpalette/svg_icons/dark/") : QStringLiteral(":/images/toolpalette/svg_icons/light/");
  QIcon icon;
  icon.addFile(folder + name + QStringLiteral(".svg"), QSize(), QIcon::Normal, QIcon::Off);
  return icon;
}

OdDbObjectId CVyDlgCloudSettings::layerNamed(const CVyString& name) const
{
  return OdDbSymbolTable::findRecord(m_database->getLayerTableId(), name);
}

void CVyDlgCloudSettings::whenLineTypeIndexChanged(int index)
{
  // Takes the current linestyle as the value and also sets the flag, so the record holds both.
  if (index == 0)
  {
    m_lineTypeId = m_database->getCELTYPE();
    m_useCurrentLineType = true;
    return;
  }
  // Index -1, sent when the list is emptied, gives the null id.
  m_lineTypeId = index > 0 ? idOf(m_ui->LineTypeCom->itemData(index)) : OdDbObjectId();
  m_useCurrentLineType = false;
}

// Stores the layer, then brings the linestyle, colour and lineweight lists in line with it: all
// active for row 0, all by layer for a named layer.
void CVyDlgCloudSettings::whenLayerIndexChanged(int index)
{
  if (index == 0)
  {
    m_layerId = m_database->getCLAYER();
    m_layerName = recordName(m_layerId);
    m_useCurrentLayer = true;
  }
  else
  {
    m_layerName = CVyString(m_ui->LayerCom->currentText());
    m_layerId = layerNamed(m_layerName);
    m_useCurrentLayer = false;
  }
  // Without a layer id there is nothing to describe as ByLayer, so the other lists keep their
  // state.
  if (m_layerId.isNull())
    return;
  // The ByLayer row shows the linestyle of the layer, so its text changes with the layer.
  lineTypeComboFill();
  // Each list's slot stores its value, also when the entry was current already. The colour
  // list's ByLayer row is the one setColor selects.
  if (index == 0)
  {
    m_ui->LineTypeCom->setCurrentIndex(0);
    m_ui->LineColorCom->setCustomSelected(true);
    m_ui->LineColorCom->setCurrentIndex(0);
    m_ui->LineWeightCom->setCurrentIndex(0);
  }
  else
  {
    // Rows count from the active entry, so row 2 is the second linestyle listed from the drawing's
    // table.
    m_ui->LineTypeCom->setCurrentIndex(2);
    m_color.setColorMethod(OdCmEntityColor::kByLayer);
    m_ui->LineColorCom->setColor(m_color, m_layerId);
    m_ui->LineWeightCom->setCurrentValue(OdDb::kLnWtByLayer);
  }
  whenLineTypeIndexChanged(m_ui->LineTypeCom->currentIndex());
  whenLineColorChanged(m_ui->LineColorCom->currentIndex());
  whenLineWeightChanged(m_ui->LineWeightCom->currentIndex());
}

void CVyDlgCloudSettings::whenLineColorChanged(int index)
{
  if (index == 0)
  {
    m_color = m_database->getCECOLOR();
    m_useCurrentColor = true;
    return;
  }
  m_color = m_ui->LineColorCom->getColor();
  m_useCurrentColor = false;
}

void CVyDlgCloudSettings::whenLineWeightChanged(int index)
{
  if (index == 0)
  {
    m_lineWeight = m_database->getCELWEIGHT();
    m_useCurrentLineWeight = true;
    return;
  }
  m_lineWeight = m_ui->LineWeightCom->getCurrentValue();
  m_useCurrentLineWeight = false;
}

// Checks run before the record is touched: a refusal warns, puts the focus on the field and
// returns with the dialog still open.
void CVyDlgCloudSettings::accept()
{
  const QString layerText = m_ui->LayerCom->currentText();
  // The text decides here, not the row index, so the layer is worked out afresh from what the list
  // shows.
  if (layerText == m_activeText)
  {
    m_layerId = m_database->getCLAYER();
    m_layerName = recordName(m_layerId);
    m_useCurrentLayer = true;
  }
  else if (!CVyUtils::IsValidLayerName(CVyString(layerText)))
  {
    CVyMessageBox::warning(this, tr("Cloud Settings"), tr("Invalid Layer name!"));
    m_ui->LayerCom->setFocus();
    return;
  }
  else
  {
    m_layerName = CVyString(layerText);
    m_layerId = layerNamed(m_layerName);
    m_useCurrentLayer = false;
  }

  // Text that is no distance is refused as a radius of 0 is.
  double radius = 0.0;
  // Written as a negated comparison so that a value that is not a number is refused along with
  // zero and negative ones.
  if (!m_database->GetUnitsFormatter().ParseDistance(m_ui->RadiusLineEdit->text().trimmed(), radius) || !(radius > 0.0))
  {
    CVyMessageBox::warning(this, tr("Cloud Settings"), tr("Invalid radius!"));
    m_ui->RadiusLineEdit->setFocus();
    return;
  }
  m_radius = radius;

  if (m_lineTypeId.isNull())
  {
    // An entry of the linestyle file: its first word names it. When the drawing has a
    // linestyle of that name, that one is taken.
    const CVyString word(m_ui->LineTypeCom->currentText().section(QLatin1Char(' '), 0, 0));
    m_lineTypeName = word;
    m_lineTypeId = OdDbSymbolTable::findRecord(m_database->getLinetypeTableId(), word);
  }
  saveSettingsToDatabase();
  QDialog::accept();
}

// Within the dialog, m_record is written here alone. A new setting needs a line here as well as
// one in the constructor.
void CVyDlgCloudSettings::saveSettingsToDatabase()
{
  m_record.radius = m_radius;
  m_record.cloudType = m_shape;
  m_record.layer = m_layerName;
  m_record.lineType = m_lineTypeName;
  m_record.lineWeight = m_lineWeight;
  m_record.lineColor = m_color;
  m_record.layerId = m_layerId;
  m_record.lineTypeId = m_lineTypeId;
  m_record.activeLayer = m_useCurrentLayer;
  m_record.activeLineType = m_useCurrentLineType;
  m_record.activeLineWeight = m_useCurrentLineWeight;
  m_record.activeLineColor = m_useCurrentColor;
  m_record.style = m_calligraphy ? 1 : 0;
  // Comes last, because it is given the record as a whole.
  setCloudSetting(m_record);
}
