/*
 * Loads an existing associative pattern into the dialog and builds the associative form of the
 * linear preview. setUpEditedPattern finds the kind of pattern, locks the tabs and selection
 * widgets that do not apply, and has the matching update method copy the stored parameters into
 * the fields. Those methods use the pattern service without testing it, so they depend on the
 * check made there first. The path loader also calls the path page's own handler, which recomputes
 * fields and makes the order of its steps important.
 */
#include "VyDlgArray.h"

#include "CVyAssocPatternUtils.h"
#include "CVyQtComboBox.h"
#include "CVyQtTitleLabel.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdDbEntity.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

// The associative parts of the dialog: the pattern being edited and the service's preview.
// Angles go to the service turning counter-clockwise; the fields show them in the drawing's
// sense, so that they are converted alike both ways.

void CVyDlgArray::setUpEditedPattern()
{
  // An object that is not an associative pattern, or an absent service, leaves the dialog in its
  // creating mode.
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  OdDbEntityPtr pattern = OdDbEntity::cast(m_assocPatternId.openObject().get());
  if (!service || !pattern || !service->IsAssocPattern(pattern.get()))
    return;
  // Set before the parameters are loaded, because the path handler treats the path as known in
  // edit mode even with no source entities selected.
  m_bEditMode = true;
  int page = -1;
  std::vector<QWidget*> selection;
  QCheckBox* useLast = nullptr;
  std::vector<QAbstractButton*> options;
  if (service->IsPolarPattern(pattern.get()))
  {
    page = 0;
    selection = {ui.label_65, ui.label_X_6, ui.selectLabel_Circular, ui.selectButton_Circular, ui.cbCircularAssociate};
    useLast = ui.cbLastSelEntity;
    options = {ui.reset_polar, ui.editSource_polar, ui.replaceItem_polar};
  }
  else if (service->IsRectangularPattern(pattern.get()))
  {
    page = 1;
    selection = {ui.label_66, ui.label_X_8, ui.selectLabel_Linear, ui.selectButton_Linear, ui.cbLinearAssociate};
    useLast = ui.cbLastSelEntity_Linear;
    options = {ui.reset_rect, ui.editSource_Linear, ui.replaceItem_Linear};
  }
  else if (service->IsPathPattern(pattern.get()))
  {
    page = 2;
    selection = {ui.label_61,   ui.label_X_4, ui.selectButton_Path,   ui.selectLabel_Path,
                 ui.label_X_2, ui.selectPath, ui.selectPathLabel,     ui.cbPathAssociate};
    useLast = ui.cbLastSelEntity_Path;
    options = {ui.reset_path};
  }
  // Lets go of the opened pattern before the service is asked to work on the same object through
  // its id.
  pattern.release();
  if (page < 0)
    return;
  setPage(page);
  for (int tab = 0; tab < 3; ++tab)
    ui.tabWidget->setTabEnabled(tab, tab == page);
  for (QWidget* w : selection)
    w->setEnabled(false);
  useLast->setChecked(false);
  useLast->setEnabled(false);
  if (page == 0)
    updatePolarParamsValues();
  else if (page == 1)
    updateRectParamsValues();
  else
    updatePathParamsValues();
  int levels = 1, rows = 1;
  double levelSpacing = 1.0, rowSpacing = 1.0, fifth = 0.0;
  // The path page gets its rows from updatePathParamsValues. The rectangular page takes just the
  // levels from here, as its rows are a main parameter already filled in by
  // updateRectParamsValues.
  if (page != 2 && service->GetLevelsAndRows(m_assocPatternId, levels, levelSpacing, rows, rowSpacing, fifth))
  {
    (page == 0 ? ui.sbLevels : ui.sbLinearLevel)->setValue(levels);
    (page == 0 ? ui.leLevelSpacing : ui.leLinearLevelSpacing)->setValue(levelSpacing, true);
    if (page == 0)
    {
      ui.sbRows->setValue(rows);
      ui.leRowSpacing->setValue(rowSpacing, true);
    }
  }
  // Reset comes first in the list for the three kinds, while the path page offers nothing else,
  // hence the size test below. Running this method twice on one dialog would connect the buttons
  // twice and run their slots twice per click.
  connect(options[0], &QAbstractButton::clicked, this, &CVyDlgArray::onReset);
  if (options.size() == 3)
  {
    connect(options[1], &QAbstractButton::clicked, this, &CVyDlgArray::onEditSource);
    connect(options[2], &QAbstractButton::clicked, this, &CVyDlgArray::onReplaceElement);
  }
  setOkPreview(true);
}

void CVyDlgArray::updatePolarParamsValues()
{
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  bool clockwise = false, rotate = false;
  double between = 0.0, fill = 0.0;
  int count = 1;
  OdGePoint3d basePoint, centre;
  service->GetPolarParams(m_assocPatternId, clockwise, between, fill, count, basePoint, centre);
  {
    // Blocked so that writing one value does not make its handler derive the others anew and
    // replace what the pattern stores.
    const QSignalBlocker a(ui.leBetweenAngle), b(ui.leFillAngle), c(ui.leTotalNumber);
    ui.cbCircularClockwise->setChecked(clockwise);
    // The sign turns when the drawing measures angles clockwise: a stored 45° is shown as -45°.
    ui.leBetweenAngle->setValue(m_bAngDirClockwise ? -between : between, true);
    ui.leFillAngle->setValue(fill, true);
    ui.leTotalNumber->setText(QString::number(count));
  }
  // Replaces both points filled by GetPolarParams, and takes them in the opposite order, centre
  // first.
  service->GetPolarAxisPoints(m_assocPatternId, centre, basePoint);
  ui.lineEdit_Center_X->setValue(centre.x, true);
  ui.lineEdit_Center_Y->setValue(centre.y, true);
  ui.lineEdit_Base_X->setValue(basePoint.x, true);
  ui.lineEdit_Base_Y->setValue(basePoint.y, true);
  // The text slots of these fields copy x and y alone; assigning the whole points brings in z as
  // well.
  m_centerPoint = centre;
  m_basePoint = basePoint;
  service->GetRotateItems(m_assocPatternId, rotate);
  ui.cbRotate->setChecked(rotate);
}

// The starting values are what the fields show if the service leaves an output unset. The angle is
// turned like the polar step, so 30° appears as -30° in a clockwise drawing.
void CVyDlgArray::updateRectParamsValues()
{
  int rows = 1, columns = 1;
  double rowSpacing = 1.0, columnSpacing = 0.0, angle = 0.0;
  OdGePoint3d basePoint;
  CVyAssocPatternUtils::Get()->GetRectangularParams(m_assocPatternId, rows, rowSpacing, columns, columnSpacing, angle,
                                                    basePoint);
  ui.leNumVertical->setValue(rows);
  ui.leVerticalSpacing->setValue(rowSpacing, true);
  ui.leNumHorizontal->setValue(columns);
  ui.leHorizontalSpacing->setValue(columnSpacing, true);
  ui.lineEdit_A->setValue(m_bAngDirClockwise ? -angle : angle, true);
  ui.lineEdit_Base_X_Linear->setValue(basePoint.x, true);
  ui.lineEdit_Base_Y_Linear->setValue(basePoint.y, true);
}

void CVyDlgArray::updatePathParamsValues()
{
  int method = -1, count = -1, rows = -1;
  double distance = 0.0, rowSpacing = 0.0, length = 0.0;
  OdGePoint3d basePoint;
  bool align = false;
  CVyAssocPatternUtils::Get()->GetPathParams(m_assocPatternId, method, count, distance, basePoint, rows, rowSpacing,
                                             align, length);
  m_pathLength = length;
  m_bPathSet = true;
  const QSignalBlocker a(ui.leDistance_Path), b(ui.leTotalNumber_Path), c(ui.cbPathMethod);
  ui.cbPathMethod->setCurrentIndex(method);
  // Called directly since the combo box is blocked. It sets which fields are open, but also
  // derives distance or count from the old contents, so the pattern's own values must be written
  // after it.
  on_cbPathMethod_Changed(method);
  ui.leDistance_Path->setValue(distance, true);
  ui.leTotalNumber_Path->setValue(count);
  ui.lineEdit_Base_X_Path->setValue(basePoint.x, true);
  ui.lineEdit_Base_Y_Path->setValue(basePoint.y, true);
  ui.leNumHorizontal_PathRow->setValue(rows);
  ui.lineEdit_Dist_Path->setValue(rowSpacing, true);
  ui.cbRotate_3->setChecked(align);
}

// Makes a pattern from the source marker and explodes it, so that plain entities remain for
// drawing. Mind the order: this method takes columns and dx first, the service takes rows and dy
// first. If no pattern is made, it returns with the source marker alone in the drawing.
void CVyDlgArray::previewAssocRectangular(CVyAssocPatternUtils* patterns, OdDbDatabase*, const OdDbObjectId& source,
                                          int columns, int rows, double dx, double dy, double angle)
{
  OdDbObjectId made;
  patterns->CreateRectangularPattern({source}, rows, 1, columns, &made, dy, 0.0, 1.0, dx, angle, OdGePoint3d(),
                                     OdGeVector3d::kZAxis);
  if (made.isNull())
    return;
  patterns->SetRectangularParams(made, rows, columns, dy, dx, angle, OdGePoint3d());
  std::vector<OdDbObjectId> items;
  if (OdDbEntityPtr pattern = OdDbEntity::cast(made.openObject(OdDb::kForWrite).get()))
    patterns->ExplodePattern(pattern.get(), items);
}
