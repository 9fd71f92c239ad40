/*
 * Builds the array dialog and keeps its controls in step with the page on show: index 0 is polar,
 * 1 rectangular and 2 path. The constructor fills the fields from static values that outlive a
 * single dialog, then runs makeConnections, so the connections made there do not react to the
 * first filling. It then chooses the page from PATTERNTYPE and adapts the controls to associative
 * patterns. setPage decides from the selected objects, the path and m_bEditMode whether OK and
 * Preview can be used. Given the id of an existing pattern, the same dialog becomes its editor.
 */
#include "VyDlgArray.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyDatabase.h"
#include "CVyPreviewWidget.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtTitleLabel.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "CVySystemServices.h"
#include "OdGeTol.h"
#include "OdRxDynamicLinker.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace
{
// Angles are held in radians throughout: a full turn and a right angle.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

CVyApplicationServices* settings()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices() : nullptr;
}

// Without application services each setting reads as 0, which opens the rectangular page with
// association switched off.
int setting(const wchar_t* name)
{
  CVyApplicationServices* application = settings();
  return application ? application->GetInt(name) : 0;
}

// A negative type keeps the field's unit type and a null defaultValue keeps its default.
// Conversion and type are set before the value, so that the value is shown in the right units. The
// default is read during the call, so callers may pass the address of a local.
void setUnitField(CVyQtUnitLineEdit* field, CVyUserIO* io, double value, const double* defaultValue, int type = -1)
{
  field->setUnitConversion(io);
  if (type >= 0)
    field->setUnitType(type);
  field->setValue(value, true);
  if (defaultValue)
    field->setDefaultValue(*defaultValue);
}

// Makes the box count in whole numbers: no decimals and steps of one.
void setCountBox(CVyQtUnitSpinBox* box, CVyUserIO* io, int value)
{
  box->setUserIO(io);
  box->setUnitType(2);
  box->setDecimals(0);
  box->setSingleStep(1);
  box->setValue(value);
}
} // namespace

// These values are static, so they are shared by all dialogs, and what is stored in them is what
// the next dialog opens with. The first polar values agree with each other: 4 items over a full
// turn stand a right angle apart.
double CVyDlgArray::_fillAngle = kTwoPi;
int CVyDlgArray::_totalNumber = 4;
double CVyDlgArray::_btwAngle = kHalfPi;
int CVyDlgArray::_horizontalNumberLinear = 4;
int CVyDlgArray::_verticalNumberLinear = 4;
double CVyDlgArray::_horizontalSpacingLinear = 1.0;
double CVyDlgArray::_verticalSpacingLinear = 1.0;
double CVyDlgArray::_patternAngleLinear = kHalfPi;
// Static as well, despite its prefix. It is the angle for the non-associative case and starts at
// 0, where _patternAngleLinear starts at a right angle; the two are kept apart so that switching
// association can swap them.
double CVyDlgArray::m_angleForNonAssoc = 0.0;
int CVyDlgArray::_indexBasePattern = 0;
OdGePoint3d CVyDlgArray::_centerPoint;

CVyDlgArray::CVyDlgArray(CVyCommandContext* context, OdSmartPtr<CVyDatabase> database, CVyUserIO* io,
                         bool hasSelection, OdGeMatrix3d& toPlane, const OdDbObjectId& pattern, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_centerPoint(_centerPoint), m_pUserIO(io), m_ucs(toPlane), m_assocPatternId(pattern), m_pContext(context)
{
  ui.setupUi(this);
  ui.pushButton_BasePoint_Linear->setProperty("styleclass", QStringLiteral("autoWidth"));
  resize(width() + 60, height());
  m_previewColor1.setRGB(0, 100, 0);
  m_previewColor2.setRGB(255, 255, 255);
  m_previewColor3.setRGB(200, 200, 200);

  // The row distance starts disabled, matching the single row that setUpFields puts into the row
  // count.
  ui.lineEdit_Dist_Path->setEnabled(false);
  ui.pushButton_Dist_Path->setEnabled(false);
  ui.pbTangentDir->setEnabled(false);
  ui.laTangentAngle->setText(tr("Angle:"));
  // The field's ordinary palette is kept beside an error palette that sets just the Base colour,
  // for the active, inactive and disabled states alike.
  m_normalPalette = ui.leTotalNumber->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    m_errorPalette.setBrush(group, QPalette::Base, QBrush(QColor(255, 128, 128)));

  // While this is set, setPage starts no timer to reposition the dialog, which has not been shown
  // yet.
  m_bInitializing = true;
  m_bAngDirClockwise = database && database->getANGDIR();
  // Both validators belong to the dialog. They differ in the lower bound: 1 for a count along an
  // axis, 2 for the polar total until replaceTotalValidator decides by association.
  m_pCountValidator = new QIntValidator(1, GetMaxArrayCount(), this);
  m_pTotalValidator = new QIntValidator(2, GetMaxArrayCount(), this);
  setPage(0);
  setUpFields(setting(L"PATTERNASSOC"));
  makeConnections();
  // The combo box gets its connection to on_cbPolarMethod_Changed only further down, so that slot
  // is called by hand below, once the page is set.
  ui.cbPolarMethod->setCurrentIndex(_indexBasePattern);
  const int kind = setting(L"PATTERNTYPE");
  // The setting and the tabs number the kinds differently: 0 opens the rectangular page at index
  // 1, 1 the path page at index 2, and other values the polar page at index 0.
  setPage(kind == 0 ? 1 : kind == 1 ? 2 : 0);
  ui.cbRotate->setChecked(true);
  updatePreview();
  on_cbPolarMethod_Changed(ui.cbPolarMethod->currentIndex());
  on_BetweenAngle_editingFinished(0.0);
  m_bInitializing = false;
  // Has to follow the calls above that enable or disable controls, because it stores the state it
  // finds.
  recordWidgetStates();

  // The field has a validator object of its own; replaceTotalValidator deletes and renews only
  // m_pTotalValidator.
  ui.leTotalNumber->setValidator(new QIntValidator(2, GetMaxArrayCount(), this));
  auto* real = new QDoubleValidator(this);
  for (QLineEdit* edit : {static_cast<QLineEdit*>(ui.leDistance_Path), static_cast<QLineEdit*>(ui.lineEdit_Base_X_Path),
                          static_cast<QLineEdit*>(ui.lineEdit_Base_Y_Path), static_cast<QLineEdit*>(ui.lineEdit_Dist_Path),
                          static_cast<QLineEdit*>(ui.leElementAngle)})
    edit->setValidator(real);
  // The standard Reset button serves as Preview here, so code that looks up
  // QDialogButtonBox::Reset in this dialog means the preview.
  ui.buttonBox->button(QDialogButtonBox::Reset)->setText(tr("Preview"));

  // The cast picks the overload that takes a string. These connections come after the fields are
  // filled, so the texts set so far do not run the check.
  const auto changed = static_cast<void (CVyDlgArray::*)(const QString&)>(&CVyDlgArray::textChanged);
  for (QLineEdit* edit :
       {static_cast<QLineEdit*>(ui.leBetweenAngle), static_cast<QLineEdit*>(ui.leFillAngle), ui.leTotalNumber,
        static_cast<QLineEdit*>(ui.leDistance_Path), static_cast<QLineEdit*>(ui.lineEdit_Dist_Path),
        static_cast<QLineEdit*>(ui.lineEdit_Base_X_Path), static_cast<QLineEdit*>(ui.lineEdit_Base_Y_Path),
        static_cast<QLineEdit*>(ui.leElementAngle), ui.leNumHorizontal_PathRow->editor(),
        static_cast<QLineEdit*>(ui.leRowSpacing), static_cast<QLineEdit*>(ui.leLevelSpacing),
        static_cast<QLineEdit*>(ui.leVerticalSpacing), static_cast<QLineEdit*>(ui.leHorizontalSpacing),
        static_cast<QLineEdit*>(ui.leLinearLevelSpacing), static_cast<QLineEdit*>(ui.lineEdit_A)})
    connect(edit, &QLineEdit::textChanged, this, changed);
  connect(ui.leTotalNumber_Path, &QSpinBox::textChanged, this, changed);
  connect(ui.buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &CVyDlgArray::on_pbPreview_clicked);
  connect(ui.cbPolarMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &CVyDlgArray::on_cbPolarMethod_Changed);
  connect(ui.sbLevels, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyDlgArray::isValueChanged);
  connect(ui.sbRows, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyDlgArray::isValueChanged);
  // Replaces the state setPage derived from m_idArray with what the caller knows about the
  // selection.
  setOkPreview(hasSelection);

  connect(ui.cbPathMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &CVyDlgArray::on_cbPathMethod_Changed);
  connect(ui.tbTangentDir, &QToolButton::clicked, this, &CVyDlgArray::on_elementAngleClicked);
  connect(ui.pbTangentDir, &QPushButton::clicked, this, &CVyDlgArray::on_removeTangentDir);
  connect(ui.pushButton_BasePoint_Path, &QToolButton::clicked, this, &CVyDlgArray::on_BasePoint_Path_clicked);
  connect(ui.pushButton_Dist_Path, &QToolButton::clicked, this, &CVyDlgArray::on_rowDist_Path_clicked);
  // A spacing counts as set when it is above a tiny tolerance: the initial 1.0 gives true, a
  // remembered 0 gives false.
  m_bHorizontalSpacingSet = ui.leHorizontalSpacing->getValue() > 1e-10;
  m_bVerticalSpacingSet = ui.leVerticalSpacing->getValue() > 1e-10;
  // Keeps the full list of path methods, because whenPathAssociateChecked empties the combo box
  // and fills it again from this copy.
  for (int i = 0; i < ui.cbPathMethod->count(); ++i)
    m_pathMethodItems << ui.cbPathMethod->itemText(i);

  // Connected before updateUiForAssocPattern, so a box whose state changes there already runs the
  // slot.
  for (QCheckBox* box : {ui.cbLinearAssociate, ui.cbCircularAssociate, ui.cbPathAssociate})
    connect(box, &QCheckBox::toggled, this, &CVyDlgArray::whenPathAssociateChecked);
  updateUiForAssocPattern();
  // The slot renews this validator only while the polar page is shown; this call sets the bound
  // for whichever page the dialog opens on.
  replaceTotalValidator(isAssociative());
  ui.tabWidget->setFocus(Qt::TabFocusReason);
}

// The previews are shut down while their widgets still exist; Qt deletes the child widgets only
// after this body has run.
CVyDlgArray::~CVyDlgArray()
{
  ui.widget_Linear->Destroy();
  ui.widget_Circular->Destroy();
  ui.widget_Path->Destroy();
}

// Fills the fields of all three pages, whichever is shown. It is given the raw PATTERNASSOC value
// and does not know whether the pattern module is loaded, so updateUiForAssocPattern may correct
// the angle afterwards.
void CVyDlgArray::setUpFields(int associativity)
{
  CVyUserIO* io = m_pUserIO;
  const double angleA = associativity == 0 ? m_angleForNonAssoc : _patternAngleLinear;
  setUnitField(ui.lineEdit_A, io, angleA, &angleA, 1);
  const double zero = 0.0, one = 1.0;
  setUnitField(ui.lineEdit_Base_X, io, 0.0, &zero);
  setUnitField(ui.lineEdit_Base_Y, io, 0.0, &zero);
  // These four depend on one another, so they are kept silent while being filled; otherwise a slot
  // reacting to one could recalculate another from a half-filled set.
  for (QWidget* w : {static_cast<QWidget*>(ui.leBetweenAngle), static_cast<QWidget*>(ui.leFillAngle),
                     static_cast<QWidget*>(ui.leTotalNumber), static_cast<QWidget*>(ui.leElementAngle)})
    w->blockSignals(true);
  setUnitField(ui.leBetweenAngle, io, _btwAngle, nullptr, 1);
  setUnitField(ui.leFillAngle, io, _fillAngle, nullptr, 1);
  ui.leTotalNumber->setText(QString::number(_totalNumber));
  setUnitField(ui.leElementAngle, io, 0.0, nullptr, 1);
  for (QWidget* w : {static_cast<QWidget*>(ui.leBetweenAngle), static_cast<QWidget*>(ui.leFillAngle),
                     static_cast<QWidget*>(ui.leTotalNumber), static_cast<QWidget*>(ui.leElementAngle)})
    w->blockSignals(false);
  setCountBox(ui.sbLevels, io, 1);
  setUnitField(ui.leLevelSpacing, io, 1.0, &one);
  setCountBox(ui.sbRows, io, 1);
  setUnitField(ui.leRowSpacing, io, 1.0, &one);
  setCountBox(ui.sbLinearLevel, io, 1);
  setUnitField(ui.leLinearLevelSpacing, io, 1.0, &one);
  setCountBox(ui.leNumHorizontal, io, _horizontalNumberLinear);
  // At least one column and, below, one row: the original objects themselves count as an element.
  ui.leNumHorizontal->setMinimum(1);
  setUnitField(ui.leHorizontalSpacing, io, _horizontalSpacingLinear, &one);
  setUnitField(ui.lineEdit_Center_X, io, _centerPoint.x, &_centerPoint.x);
  setUnitField(ui.lineEdit_Center_Y, io, _centerPoint.y, &_centerPoint.y);
  // Set along with the two centre fields, so that the point and the text agree before their
  // textChanged slots are connected.
  m_centerPoint = _centerPoint;
  setCountBox(ui.leNumVertical, io, _verticalNumberLinear);
  ui.leNumVertical->setMinimum(1);
  setUnitField(ui.leVerticalSpacing, io, _verticalSpacingLinear, &one);
  setUnitField(ui.leDistance_Path, io, 1.0, &one);
  setUnitField(ui.lineEdit_Base_X_Path, io, 0.0, &zero);
  setUnitField(ui.lineEdit_Base_Y_Path, io, 0.0, &zero);
  setCountBox(ui.leNumHorizontal_PathRow, io, 1);
  ui.leNumHorizontal_PathRow->setRange(1, 100000);
  setUnitField(ui.lineEdit_Dist_Path, io, 1.0, &one);
}

// Must run once per dialog, since Qt would call a slot twice for a connection made twice, and
// after setUpFields, so that the initial values do not set off the slots.
void CVyDlgArray::makeConnections()
{
  connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgArray::on_buttonBox_accepted);
  connect(ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CVyDlgArray::Help);
  // A click on a tab arrives here after the page has changed; setPage then only has to bring the
  // rest of the dialog into line.
  connect(ui.tabWidget, &QTabWidget::currentChanged, this, &CVyDlgArray::setPage);
  for (QToolButton* b : {ui.selectButton_Circular, ui.selectButton_Linear, ui.selectButton_Path})
    connect(b, &QToolButton::clicked, this, &CVyDlgArray::on_selectButton_clicked);
  connect(ui.selectPath, &QToolButton::clicked, this, &CVyDlgArray::on_selectButton_Path_clicked);
  connect(ui.toolButton_Row, &QToolButton::clicked, this, &CVyDlgArray::on_toolButton_Row_clicked);
  connect(ui.toolButton_Column, &QToolButton::clicked, this, &CVyDlgArray::on_toolButton_Column_clicked);
  connect(ui.toolButton_Angle, &QToolButton::clicked, this, &CVyDlgArray::on_toolButton_Angle_clicked);
  connect(ui.toolButton_CenterPoint, &QToolButton::clicked, this, &CVyDlgArray::on_toolButton_CenterPoint_clicked);
  connect(ui.toolButton_BasePoint, &QToolButton::clicked, this, &CVyDlgArray::on_toolButton_BasePoint_clicked);
  connect(ui.tbLinearLevelSpacing, &QToolButton::clicked, this, &CVyDlgArray::on_tbLinearLevelSpacing_clicked);
  connect(ui.tbLevelSpacing, &QToolButton::clicked, this, &CVyDlgArray::on_tbLevelSpacing_clicked);
  connect(ui.tbRowSpacing, &QToolButton::clicked, this, &CVyDlgArray::on_tbRowSpacing_clicked);
  connect(ui.tbBetweenAngle, &QToolButton::clicked, this, &CVyDlgArray::on_tbBetweenAngle_clicked);
  connect(ui.tbFillAngle, &QToolButton::clicked, this, &CVyDlgArray::on_tbFillAngle_clicked);
  connect(ui.tb_distance_Path, &QToolButton::clicked, this, &CVyDlgArray::on_tb_distance_Path_clicked);
  connect(ui.leHorizontalSpacing, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::onHAxisValueChanged);
  connect(ui.leVerticalSpacing, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::onVAxisValueChanged);
  connect(ui.lineEdit_A, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::angleChanged);
  // The count boxes report twice: the limit is checked on each change of value, while the
  // editingFinished slots wait until the entry is complete.
  connect(ui.leNumVertical, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyDlgArray::isLimitReachedRow);
  connect(ui.leNumHorizontal, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyDlgArray::isLimitReachedColumn);
  connect(ui.leNumVertical, &QAbstractSpinBox::editingFinished, this, &CVyDlgArray::on_leNumVertical_editingFinished);
  connect(ui.leNumHorizontal, &QAbstractSpinBox::editingFinished, this,
          &CVyDlgArray::on_leNumHorizontal_editingFinished);
  connect(ui.lineEdit_Center_X, &QLineEdit::textChanged, this, &CVyDlgArray::on_lineEdit_Center_X_textChanged);
  connect(ui.lineEdit_Center_Y, &QLineEdit::textChanged, this, &CVyDlgArray::on_lineEdit_Center_Y_textChanged);
  connect(ui.lineEdit_Base_X, &QLineEdit::textChanged, this, &CVyDlgArray::on_lineEdit_Base_X_textChanged);
  connect(ui.lineEdit_Base_Y, &QLineEdit::textChanged, this, &CVyDlgArray::on_lineEdit_Base_Y_textChanged);
  connect(ui.leElementAngle, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::on_elementAngleValue_Changed);
  // Despite their names, the two angle slots follow valueChanged. The total waits for
  // editingFinished, so typing 12 does not first recalculate the angles for 1.
  connect(ui.leBetweenAngle, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::on_BetweenAngle_editingFinished);
  connect(ui.leFillAngle, &CVyQtUnitLineEdit::valueChanged, this, &CVyDlgArray::on_FillAngle_editingFinished);
  connect(ui.leTotalNumber, &QLineEdit::editingFinished, this, &CVyDlgArray::on_TotalNumber_editingFinished);
  connect(ui.leTotalNumber_Path, &QSpinBox::editingFinished, this, &CVyDlgArray::on_distance_count_editingFinished);
  connect(ui.leDistance_Path, &QLineEdit::editingFinished, this, &CVyDlgArray::on_distance_count_editingFinished);
  connect(ui.lineEdit_Dist_Path, &QLineEdit::editingFinished, this, &CVyDlgArray::on_row_distance_editingFinished);
  connect(ui.leNumHorizontal_PathRow, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyDlgArray::on_rowValueChanged);
  connect(ui.cbRotate_3, &QCheckBox::stateChanged, this, &CVyDlgArray::on_AlignClicked);
}

// Stores for each listed control whether it is enabled, so that a later bulk disabling can be
// undone without enabling controls that were off before. A control that takes part in such
// switching needs an entry here.
void CVyDlgArray::recordWidgetStates()
{
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui.selectButton_Linear, ui.selectButton_Circular, ui.selectButton_Path, ui.toolButton_Row,
         ui.toolButton_Column, ui.toolButton_Angle, ui.tbBetweenAngle, ui.tbFillAngle, ui.cbRotate, ui.cbPolarMethod,
         ui.cbLastSelEntity_Path, ui.lineEdit_Base_X_Path, ui.lineEdit_Base_Y_Path, ui.pushButton_BasePoint_Path,
         ui.leNumHorizontal_PathRow, ui.lineEdit_Dist_Path, ui.pushButton_Dist_Path, ui.cbRotate_3, ui.cbPathMethod,
         ui.leDistance_Path, ui.tb_distance_Path, ui.leTotalNumber_Path, ui.selectPath, ui.leElementAngle,
         ui.tbTangentDir, ui.pbTangentDir})
    m_widgetStates[w] = w->isEnabled();
  m_bOutWidgetsEnabled = true;
}

int CVyDlgArray::currentPage() const
{
  return ui.tabWidget->currentIndex();
}

void CVyDlgArray::setOkPreview(bool enable)
{
  ui.buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enable);
  ui.buttonBox->button(QDialogButtonBox::Reset)->setEnabled(enable);
}

// In edit mode the pattern supplies its own objects, so OK and Preview stay usable without a
// selection.
void CVyDlgArray::enableCreation(bool enable)
{
  setOkPreview(enable || m_bEditMode);
}

// Asks the check box of the page on show, so the answer can change with the tab even if no box is
// touched. With no page, index -1, it is false.
bool CVyDlgArray::isAssociative() const
{
  switch (currentPage())
  {
  case 0: return ui.cbCircularAssociate->isChecked();
  case 1: return ui.cbLinearAssociate->isChecked();
  case 2: return ui.cbPathAssociate->isChecked();
  default: return false;
  }
}

void CVyDlgArray::replaceTotalValidator(bool associative)
{
  // Deleting a QObject also removes it from its parent, so the dialog will not delete it a second
  // time. An associative pattern may shrink to one item; a plain array needs two to differ from
  // its source.
  delete m_pTotalValidator;
  m_pTotalValidator = new QIntValidator(associative ? 1 : 2, GetMaxArrayCount(), this);
}

void CVyDlgArray::setPage(int index)
{
  // The position is noted before the page changes, for slot_UpdateDialogPosition, which runs
  // later.
  m_dialogPos = pos();
  {
    // Without the blocker, changing the index from code would emit currentChanged and enter
    // setPage again.
    const QSignalBlocker blocker(ui.tabWidget);
    ui.tabWidget->setCurrentIndex(index);
  }
  if (index != 2)
    setOkPreview(!m_idArray.empty() || m_bEditMode);
  else
  {
    // A path array needs a path as well as objects, so selected objects alone do not enable OK on
    // this page, except in edit mode.
    const bool ready = !m_idArray.empty() && m_bPathSet;
    setOkPreview(ready || m_bEditMode);
    if (ready)
      setDefaultArrayPathParams();
    else
    {
      OdGeVector3d diagonal;
      getEntitiesExtentVect(m_idArray, diagonal);
      // Proposes a row distance of one and a half times the objects' diagonal, which keeps
      // neighbouring rows apart: a diagonal of (3, 4, 0) has length 5 and gives 7.5. A zero
      // diagonal leaves the field as it is, since a distance of 0 would stack the rows.
      if (!diagonal.isZeroLength(OdGeContext::gTol))
        ui.lineEdit_Dist_Path->setValue(1.5 * diagonal.length(), true);
    }
  }
  updatePreview();
  // The short delay lets the layout settle on the new page first. The timer is tied to the dialog
  // and does not fire once that is gone.
  if (!m_bInitializing)
    QTimer::singleShot(100, this, &CVyDlgArray::slot_UpdateDialogPosition);
}

// Covers the controls that mean something only with associative patterns, among them base point,
// levels and rows; they disappear together when the module is missing.
void CVyDlgArray::showAssocControls(bool present)
{
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui.cbLinearAssociate, ui.cbCircularAssociate, ui.cbPathAssociate, ui.label_70, ui.line_70,
         ui.cbLastSelEntity_Linear, ui.label_72, ui.label_73, ui.lineEdit_Base_X_Linear, ui.lineEdit_Base_Y_Linear,
         ui.pushButton_BasePoint_Linear, ui.lbLinearLevel, ui.sbLinearLevel, ui.lbLinearLevelSpacing,
         ui.leLinearLevelSpacing, ui.tbLinearLevelSpacing, ui.cbCircularClockwise, ui.lbLevels, ui.sbLevels,
         ui.lbLevelSpacing, ui.leLevelSpacing, ui.tbLevelSpacing, ui.label_row, ui.sbRows, ui.label_rowSpacing,
         ui.leRowSpacing, ui.tbRowSpacing})
    w->setVisible(present);
}

void CVyDlgArray::updateUiForAssocPattern()
{
  // Asks whether the pattern module is loaded. If it is not, association stays off whatever
  // PATTERNASSOC says.
  const bool present = static_cast<bool>(odrxDynamicLinker()->getModule(L"VyAssocPattern"));
  showAssocControls(present);
  const bool associative = setting(L"PATTERNASSOC") != 0 && present;
  ui.cbLinearAssociate->setChecked(associative);
  ui.cbCircularAssociate->setChecked(associative);
  // The path box is switched off and disabled in every case, so isAssociative answers false on the
  // path page.
  ui.cbPathAssociate->setChecked(false);
  ui.cbPathAssociate->setEnabled(false);
  ui.cbPathAssociate->setToolTip(tr("Associative Pattern option for path is not available."));
  // The controls for source, replacement and reset need an existing pattern to act on, so a new
  // array hides them.
  const bool editing = present && !m_assocPatternId.isNull();
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui.label_75, ui.line_75, ui.label78, ui.editSource_Linear, ui.label79, ui.replaceItem_Linear, ui.reset_rect,
         ui.label_76, ui.line_76, ui.label80, ui.editSource_polar, ui.label81, ui.replaceItem_polar, ui.reset_polar,
         ui.label_88, ui.line_88, ui.widgetTangent_1})
    w->setVisible(editing);
  resize(width(), 658);
  // setUpFields chose the angle by PATTERNASSOC alone. With the setting on but the module missing,
  // it has filled in the associative angle, initially 90 degrees; here the field goes back to the
  // non-associative one, initially 0.
  if (!ui.cbLinearAssociate->isChecked() || !ui.cbLinearAssociate->isEnabled())
  {
    ui.lineEdit_A->setValue(m_angleForNonAssoc, true);
    ui.lineEdit_A->setDefaultValue(m_angleForNonAssoc);
  }
  const double zero = 0.0;
  setUnitField(ui.lineEdit_Base_X_Linear, m_pUserIO, 0.0, &zero);
  setUnitField(ui.lineEdit_Base_Y_Linear, m_pUserIO, 0.0, &zero);
  // Since the connection is made here, this method too may run only once per dialog.
  connect(ui.pushButton_BasePoint_Linear, &QPushButton::clicked, this, &CVyDlgArray::onBasePoint_Rect_Clicked);
  // A new array is finished at this point. For an existing pattern setUpEditedPattern comes last,
  // so that the defaults written above cannot overwrite what it fills in.
  if (m_assocPatternId.isNull())
    return;
  setWindowTitle(tr("Edit Pattern"));
  setUpEditedPattern();
}

// Serves all three association boxes, not just the path one, and goes by the page on show rather
// than by the box that sent the signal.
void CVyDlgArray::whenPathAssociateChecked(bool on)
{
  switch (currentPage())
  {
  case 1:
    // The value is the angle remembered for the chosen case, while the default below is fixed: a
    // right angle with association, 0 without.
    ui.lineEdit_A->setValue(on ? _patternAngleLinear : m_angleForNonAssoc, true);
    ui.lineEdit_A->setDefaultValue(on ? kHalfPi : 0.0);
    updatePreview();
    break;
  case 0:
    // The bound is replaced before textChanged runs, so that the check already sees it: a total of
    // 1 is within range with association and below it without.
    replaceTotalValidator(on);
    textChanged(QString());
    break;
  case 2:
  {
    // Associative path patterns are not offered: the method list stays whole and keeps its
    // choice, so that its index goes on naming the method it shows.
    const int method = ui.cbPathMethod->currentIndex();
    // Clearing and refilling moves the index to -1 and then to 0; with signals blocked,
    // on_cbPathMethod_Changed does not run for these passing states.
    const QSignalBlocker blocker(ui.cbPathMethod);
    ui.cbPathMethod->clear();
    ui.cbPathMethod->addItems(m_pathMethodItems);
    // The index was saved before clear() lost it; -1, meaning nothing was chosen, becomes the
    // first method.
    ui.cbPathMethod->setCurrentIndex(method < 0 ? 0 : method);
    break;
  }
  default: break;
  }
}
