/*
 * Carries values between the dialog and its command: button handlers close with a request, setters
 * write the answer into the fields, and the getData overloads read the fields out. A setter relies
 * on the m_pickMode left by the handler that closed the dialog and, where pages share a mode, on
 * the current page, so neither may change in between. Angles are in radians. accept() saves the
 * last values and settings once validation passes, while the change slots keep the focus, buttons
 * and preview in step during editing.
 */
#include "VyDlgArray.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "CVySystemServices.h"
#include "OdDbEntity.h"
#include "OdGeTol.h"
#include "OdGeExtents3d.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// Serves for angles and spacings alike: a value no larger than this counts as zero.
constexpr double kTol = 1e-10;

// Text that is not a whole decimal number gives 0: " 12 " yields 12, while an empty text, "3.5" or
// a number too big for int yields 0. Callers must therefore cope with a count of 0.
int intOf(const QString& text)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

// Without system services the setting is silently not written.
void setSetting(const wchar_t* name, int value)
{
  if (CVySystemServices* services = GetVySystemServices())
    services->GetApplicationServices()->SetInt(name, value);
}
} // namespace

// The mode and prompt must be stored before done(), because the command needs them as soon as the
// run ends.
void CVyDlgArray::pick(int mode, const char* prompt, int request)
{
  if (mode >= 0)
    m_pickMode = mode;
  if (prompt)
    m_pickPrompt = tr(prompt);
  done(request);
}

void CVyDlgArray::on_selectButton_clicked()
{
  done(kSelect);
}
void CVyDlgArray::on_selectButton_Path_clicked()
{
  done(kPath);
}
// The Row button asks for the horizontal spacing (mode 2) and the Column button for the vertical
// one (mode 1); setDist relies on that pairing.
void CVyDlgArray::on_toolButton_Row_clicked()
{
  pick(2, "Specify horizontal distance between elements", kDistance);
}
void CVyDlgArray::on_toolButton_Column_clicked()
{
  pick(1, "Specify vertical distance between elements", kDistance);
}
// Shares mode 8 with the polar level button below; setDist tells the two apart by the current
// page.
void CVyDlgArray::on_tbLinearLevelSpacing_clicked()
{
  pick(8, "Specify distance between levels", kDistance);
}
void CVyDlgArray::on_tbLevelSpacing_clicked()
{
  pick(8, "Specify distance between levels", kDistance);
}
void CVyDlgArray::on_tbRowSpacing_clicked()
{
  pick(9, "Specify distance between rows", kDistance);
}
void CVyDlgArray::on_toolButton_Angle_clicked()
{
  pick(3, "Specify pattern angle", kAngle);
}
// The centre is taken from the fields at this moment, so typed coordinates count too. The z of
// m_axisPoint is left alone.
void CVyDlgArray::on_tbFillAngle_clicked()
{
  m_axisPoint.x = ui.lineEdit_Center_X->getValue();
  m_axisPoint.y = ui.lineEdit_Center_Y->getValue();
  pick(4, "Specify angle to fill", kAngle);
}
void CVyDlgArray::on_tbBetweenAngle_clicked()
{
  m_axisPoint.x = ui.lineEdit_Center_X->getValue();
  m_axisPoint.y = ui.lineEdit_Center_Y->getValue();
  pick(5, "Specify angle between items", kAngle);
}
void CVyDlgArray::on_toolButton_CenterPoint_clicked()
{
  pick(6, "Specify pattern center point", kPoint);
}
void CVyDlgArray::on_toolButton_BasePoint_clicked()
{
  pick(7, "Specify pattern base point", kPoint);
}
// The three base point buttons share mode 7, and setPoint chooses the fields by page.
void CVyDlgArray::onBasePoint_Rect_Clicked()
{
  pick(7, "Specify pattern base point", kPoint);
}
void CVyDlgArray::on_BasePoint_Path_clicked()
{
  pick(7, "Specify pattern base point", kPoint);
}
// Passing -1 keeps the earlier pick mode: path spacing and path row spacing are told apart by
// their request codes.
void CVyDlgArray::on_tb_distance_Path_clicked()
{
  pick(-1, "Specify spacing between elements", kPathSpacing);
}
void CVyDlgArray::on_rowDist_Path_clicked()
{
  pick(-1, "Specify spacing between rows", kPathRowSpacing);
}
void CVyDlgArray::on_elementAngleClicked()
{
  done(kTangent);
}

// Brings the dialog to the same state as setTangentDir with a zero vector, since a default
// OdGeVector3d has zero length.
void CVyDlgArray::on_removeTangentDir()
{
  m_tangentDir = OdGeVector3d();
  ui.pbTangentDir->setEnabled(false);
  ui.laTangentAngle->setText(tr("Ang&le:"));
}

void CVyDlgArray::setPoint(OdGePoint3d p)
{
  // The fields show x and y, while the member keeps the whole point for the polar getData.
  if (m_pickMode == 7)
  {
    const int page = currentPage();
    CVyQtUnitLineEdit* x = page == 2 ? ui.lineEdit_Base_X_Path : page == 1 ? ui.lineEdit_Base_X_Linear : ui.lineEdit_Base_X;
    CVyQtUnitLineEdit* y = page == 2 ? ui.lineEdit_Base_Y_Path : page == 1 ? ui.lineEdit_Base_Y_Linear : ui.lineEdit_Base_Y;
    x->setValue(p.x, true);
    y->setValue(p.y, true);
    m_basePoint = p;
  }
  else if (m_pickMode == 6)
  {
    ui.lineEdit_Center_X->setValue(p.x, true);
    ui.lineEdit_Center_Y->setValue(p.y, true);
    m_centerPoint = p;
  }
  updatePreview();
}

void CVyDlgArray::setDist(double d1, double d2)
{
  CVyQtUnitLineEdit* field = nullptr;
  switch (m_pickMode)
  {
  // Mode 0 fills both spacings and returns without moving the focus.
  case 0:
    ui.leHorizontalSpacing->setValue(d1, true);
    ui.leVerticalSpacing->setValue(d2, true);
    return;
  case 1: field = ui.leVerticalSpacing; break;
  case 2: field = ui.leHorizontalSpacing; break;
  case 8:
    // The path page has no level field here, so the null pointer makes the answer be dropped
    // below.
    field = currentPage() == 0 ? ui.leLevelSpacing : currentPage() == 1 ? ui.leLinearLevelSpacing : nullptr;
    break;
  case 9: field = ui.leRowSpacing; break;
  default: break;
  }
  if (!field)
    return;
  field->setValue(d1, true);
  field->setFocus(Qt::OtherFocusReason);
}

void CVyDlgArray::setCells(double width, double height)
{
  // Leaves mode 0 behind, so a following setDist would also fill both spacings.
  m_pickMode = 0;
  ui.leHorizontalSpacing->setValue(width, true);
  ui.leVerticalSpacing->setValue(height, true);
}

void CVyDlgArray::setAngle(double a)
{
  if (m_pickMode == 3)
  {
    ui.lineEdit_A->setValue(a, true);
    ui.lineEdit_A->setFocus(Qt::OtherFocusReason);
  }
  else if (m_pickMode == 4)
  {
    // A fill of zero would put the items on top of one another, so 0 becomes 2 pi. A negative fill
    // keeps its sign.
    if (std::fabs(a) <= kTol)
      a = kTwoPi;
    {
      // Signals are blocked while the field is set, so that the handler called explicitly below is
      // not also started by the field's own signal.
      const QSignalBlocker blocker(ui.leFillAngle);
      ui.leFillAngle->setValue(a, true);
    }
    on_FillAngle_editingFinished(a);
  }
  else if (m_pickMode == 5 && currentPage() == 2)
  {
    // This branch must stand before the general mode 5 test. The element angle is stored as given,
    // without the full-turn correction, as 0 is a valid rotation here.
    const QSignalBlocker blocker(ui.leElementAngle);
    ui.leElementAngle->setValue(a, true);
  }
  else if (m_pickMode == 5)
  {
    // Brings a negative angle into the positive turn first, then treats zero as a full turn: -pi/2
    // becomes 3 pi/2, and -2 pi becomes 0 and then 2 pi. The other order would leave that last
    // case at 0.
    if (a < -kTol)
      a += kTwoPi;
    if (std::fabs(a) <= kTol)
      a = kTwoPi;
    {
      const QSignalBlocker blocker(ui.leBetweenAngle);
      ui.leBetweenAngle->setValue(a, true);
    }
    on_BetweenAngle_editingFinished(a);
  }
  updatePreview();
}

void CVyDlgArray::setTangentDir(OdGeVector3d v)
{
  m_tangentDir = v;
  const bool none = v.isZeroLength(OdGeContext::gTol);
  ui.pbTangentDir->setEnabled(!none);
  ui.laTangentAngle->setText(none ? tr("Ang&le:") : tr("Ang&le from tangent:"));
}

void CVyDlgArray::setIdArray(const std::vector<OdDbObjectId>& ids)
{
  m_idArray = ids;
  const QString text = ids.empty()     ? tr("No entities specified.")
                       : ids.size() == 1 ? tr("1 entity specified.")
                                         : tr("%1 entities specified.").arg(ids.size());
  for (QLabel* label : {ui.selectLabel_Linear, ui.selectLabel_Circular, ui.selectLabel_Path})
    label->setText(text);
  if (currentPage() == 2)
  {
    const bool ready = !ids.empty() && m_bPathSet;
    // When editing an existing pattern, OK stays available without a new selection or path.
    setOkPreview(ready || m_bEditMode);
    if (ready)
    {
      setDefaultArrayPathParams();
      updatePreview();
    }
    else
    {
      OdGeVector3d diagonal;
      // Until both path and entities are there, only the row distance gets a default: 1.5 times
      // the diagonal of the selection, skipped when that has no length.
      getEntitiesExtentVect(m_idArray, diagonal);
      if (!diagonal.isZeroLength(OdGeContext::gTol))
        ui.lineEdit_Dist_Path->setValue(1.5 * diagonal.length(), true);
    }
  }
  else
    setOkPreview(!ids.empty() || m_bEditMode);
  // An empty selection has updated the labels and buttons by now; the spacing fields keep their
  // values.
  if (ids.empty())
    return;
  OdGeExtents3d extents;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d one;
    // Objects that are not entities or have no valid extents are left out, so one of them does not
    // spoil the common box.
    if (entity && entity->getGeomExtents(one) == eOk && one.isValidExtents())
      extents.addExt(one);
  }
  if (!extents.isValidExtents())
    return;
  // The world axes stand in when there is no context or active database.
  OdGeVector3d xAxis = OdGeVector3d::kXAxis, yAxis = OdGeVector3d::kYAxis;
  if (CVyDatabase* database = m_pContext ? GetActiveVyDatabase(m_pContext) : nullptr)
  {
    OdGePoint3d origin;
    database->GetUcs(origin, xAxis, yAxis);
  }
  const OdGeVector3d d = extents.maxPoint() - extents.minPoint();
  // Projects the diagonal of the common box on each axis and leaves half a size as a gap. A box 10
  // wide and 4 high gives 15 and 6 with world axes. The absolute value is needed because a turned
  // axis can make the product negative.
  ui.leHorizontalSpacing->setValue(std::fabs(1.5 * xAxis.dotProduct(d)), true);
  ui.leVerticalSpacing->setValue(std::fabs(1.5 * yAxis.dotProduct(d)), true);
  ui.leRowSpacing->setValue(ui.leVerticalSpacing->getValue(), true);
}

void CVyDlgArray::getEntityIdArray(std::vector<OdDbObjectId>& ids, bool& baseGiven) const
{
  ids = m_idArray;
  baseGiven = !ui.cbLastSelEntity_Path->isChecked();
}

void CVyDlgArray::getData(std::vector<OdDbObjectId>& ids, OdGePoint3d& centre, OdGePoint3d& basePoint, int& total,
                          double& between, bool& rotate, bool& baseGiven, bool& clockwise, double& fill, int& levels,
                          double& levelSpacing, int& rows, double& rowSpacing) const
{
  ids = m_idArray;
  // The points are kept in the working plane, and the inverse matrix takes them to the world.
  const OdGeMatrix3d toWorld = m_ucs.inverse();
  centre = toWorld * m_centerPoint;
  basePoint = toWorld * m_basePoint;
  total = intOf(ui.leTotalNumber->text());
  fill = ui.leFillAngle->getValue();
  // An enabled field is the user's own value and only takes its sign from the fill: 0.5 with a
  // fill of -pi gives -0.5. Otherwise the angle is worked out from fill and total.
  if (ui.leBetweenAngle->isEnabled())
    between = ui.leBetweenAngle->getValue() * (fill < 0.0 ? -1.0 : 1.0);
  else
  {
    // Reduces a fill above one turn: 3 pi becomes pi, while exactly 2 pi stays because the test is
    // strict.
    while (fill > kTwoPi)
      fill -= kTwoPi;
    if (std::fabs(fill) <= kTol)
      fill = kTwoPi;
    // One item has no angle between; the fill stands for it rather than a division by zero.
    const int steps = std::fabs(fill) == kTwoPi ? total : total - 1;
    // On a full turn the last item must not land on the first, so 4 items give 2 pi / 4 = pi/2. On
    // an open arc both ends are occupied, so 4 items over pi give pi/3.
    between = fill / (steps > 0 ? steps : 1);
  }
  rotate = ui.cbRotate->isChecked();
  // A ticked box means that no base point was given, hence the negation; the other overloads do
  // the same.
  baseGiven = !ui.cbLastSelEntity->isChecked();
  clockwise = ui.cbCircularClockwise->isChecked();
  levels = intOf(ui.sbLevels->text());
  levelSpacing = ui.leLevelSpacing->getValue();
  rows = intOf(ui.sbRows->text());
  rowSpacing = ui.leRowSpacing->getValue();
}

void CVyDlgArray::getData(std::vector<OdDbObjectId>& ids, int& rows, int& columns, double& rowSpacing,
                          double& columnSpacing, double& angle, OdGePoint3d& basePoint, bool& baseGiven, int& levels,
                          double& levelSpacing) const
{
  ids = m_idArray;
  // Rows are counted along the vertical and columns along the horizontal, and the spacings below
  // follow the same pairing.
  rows = intOf(ui.leNumVertical->text());
  columns = intOf(ui.leNumHorizontal->text());
  rowSpacing = ui.leVerticalSpacing->getValue();
  columnSpacing = ui.leHorizontalSpacing->getValue();
  angle = ui.lineEdit_A->getValue();
  basePoint = m_ucs.inverse() *
              OdGePoint3d(ui.lineEdit_Base_X_Linear->getValue(), ui.lineEdit_Base_Y_Linear->getValue(), 0.0);
  baseGiven = !ui.cbLastSelEntity_Linear->isChecked();
  levels = intOf(ui.sbLinearLevel->text());
  levelSpacing = ui.leLinearLevelSpacing->getValue();
}

void CVyDlgArray::getData(std::vector<OdDbObjectId>& ids, OdGePoint3d& basePoint, int& method, int& count,
                          double& spacing, int& rows, double& rowSpacing, int&, double&, bool& align, bool& baseGiven,
                          double& angle, OdGeVector3d& tangent) const
{
  ids = m_idArray;
  basePoint = OdGePoint3d(ui.lineEdit_Base_X_Path->getValue(), ui.lineEdit_Base_Y_Path->getValue(), 0.0);
  method = ui.cbPathMethod->currentIndex();
  count = ui.leTotalNumber_Path->value();
  spacing = ui.leDistance_Path->getValue();
  rows = int(ui.leNumHorizontal_PathRow->value());
  rowSpacing = ui.lineEdit_Dist_Path->getValue();
  align = ui.cbRotate_3->isChecked();
  baseGiven = !ui.cbLastSelEntity_Path->isChecked();
  angle = ui.leElementAngle->getValue();
  // Turns the size of the angle into the matching counter-clockwise one: pi/2 becomes 3 pi/2.
  if (m_bAngDirClockwise)
    angle = kTwoPi - std::fabs(angle);
  tangent = m_tangentDir;
}

// The three values agree with one another: 4 items at pi/2 fill 2 pi. Change them together.
void CVyDlgArray::resetPolarLastValues()
{
  _fillAngle = kTwoPi;
  _totalNumber = 4;
  _btwAngle = kHalfPi;
}

void CVyDlgArray::on_buttonBox_accepted()
{
  accept();
}

// The last values are kept only once the checks pass, so that values refused now do not
// seed the next dialog.
void CVyDlgArray::accept()
{
  if (!validateOn_Ok_PreviewBtn())
    return;
  const int page = currentPage();
  // The setting numbers the kinds differently from the pages: polar page 0 is stored as 2,
  // rectangular page 1 as 0 and path page 2 as 1.
  setSetting(L"PATTERNTYPE", page == 0 ? 2 : page == 2 ? 1 : 0);
  setSetting(L"PATTERNASSOC", isAssociative() ? 1 : 0);
  _indexBasePattern = ui.cbPolarMethod->currentIndex();
  _fillAngle = ui.leFillAngle->getValue();
  if (std::fabs(_fillAngle) <= kTol)
    _fillAngle = kTwoPi;
  _totalNumber = intOf(ui.leTotalNumber->text());
  _btwAngle = ui.leBetweenAngle->getValue();
  _horizontalNumberLinear = intOf(ui.leNumHorizontal->text());
  _verticalNumberLinear = intOf(ui.leNumVertical->text());
  _horizontalSpacingLinear = ui.leHorizontalSpacing->getValue();
  _verticalSpacingLinear = ui.leVerticalSpacing->getValue();
  (ui.cbLinearAssociate->isChecked() ? _patternAngleLinear : m_angleForNonAssoc) = ui.lineEdit_A->getValue();
  _centerPoint.x = ui.lineEdit_Center_X->getValue();
  _centerPoint.y = ui.lineEdit_Center_Y->getValue();
  // Has to follow the assignments above, which would otherwise overwrite the reset values.
  if (isAssociative())
    resetPolarLastValues();
  CVyDialog::accept();
}

void CVyDlgArray::reject()
{
  // Cancelling resets the shared polar values too, though nothing else from the fields is saved.
  if (isAssociative())
    resetPolarLastValues();
  done(kCancel);
}

void CVyDlgArray::on_pbPreview_clicked()
{
  // Runs the same checks as OK but saves no last values, as the pattern is not yet accepted.
  if (validateOn_Ok_PreviewBtn())
    done(kPreview);
}

void CVyDlgArray::textChanged(const QString&)
{
  bool valid = false;
  switch (currentPage())
  {
  case 0: valid = validPolarInputs(); break;
  case 1: valid = validLinearInputs(); break;
  case 2: valid = validPathInputs(); break;
  default: break;
  }
  // sender() is null when the slot is called directly rather than by a signal; the focus then
  // stays where it is.
  if (!valid)
    if (QWidget* field = qobject_cast<QWidget*>(sender()))
      field->setFocus(Qt::OtherFocusReason);
}

void CVyDlgArray::angleChanged(double)
{
  if (m_bEditMode)
    setOkPreview(true);
  updatePreview();
}

void CVyDlgArray::onHAxisValueChanged(double value)
{
  // Reacts only when the spacing crosses the tolerance: going from 0 to 5 refreshes the preview,
  // going from 5 to 7 returns early.
  const bool set = value > kTol;
  if (set == m_bHorizontalSpacingSet)
    return;
  m_bHorizontalSpacingSet = set;
  if (m_bEditMode)
    setOkPreview(true);
  updatePreview();
}

void CVyDlgArray::onVAxisValueChanged(double value)
{
  // Keeps its own flag, so the vertical spacing crossing the tolerance is noticed independently of
  // the horizontal one.
  const bool set = value > kTol;
  if (set == m_bVerticalSpacingSet)
    return;
  m_bVerticalSpacingSet = set;
  if (m_bEditMode)
    setOkPreview(true);
  updatePreview();
}
