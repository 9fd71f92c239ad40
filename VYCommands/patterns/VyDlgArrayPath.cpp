/*
 * Handles the path page, where item count and spacing depend on each other through the path
 * length. A change of method or of either field ends in on_distance_count_editingFinished, which
 * derives the dependent value and redraws the preview. m_pathItemCount and m_pathItemSpacing
 * remember the last usable pair, from which bad entries are restored. Picking a path enters
 * through setTotalPathParams, which stores the length and proposes defaults from the size of the
 * selection before the same calculation runs.
 */
#include "VyDlgArray.h"

#include "CVyQtComboBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdGeTol.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

namespace
{
// The length the page works with while no path is known.
constexpr double kNoPathLength = 16.500966096787533;
} // namespace

// Method 1 derives the distance and method 2 the count, so that field is locked; otherwise both
// stay open.
void CVyDlgArray::on_cbPathMethod_Changed(int index)
{
  const bool distance = index != 1;
  const bool count = index != 2;
  ui.leDistance_Path->setEnabled(distance);
  ui.tb_distance_Path->setEnabled(distance);
  ui.leTotalNumber_Path->setEnabled(count);
  on_distance_count_editingFinished();
  updatePreview();
}

// The distance must be above zero, while the row distance may be negative but not zero. The count
// is not judged here and is passed on as valid. Palettes return to normal before
// enablePathControls marks a field that is still wrong.
bool CVyDlgArray::validPathInputs()
{
  const QSignalBlocker distanceBlock(ui.leDistance_Path);
  const QSignalBlocker countBlock(ui.leTotalNumber_Path);
  const QSignalBlocker rowsBlock(ui.leNumHorizontal_PathRow);
  const QSignalBlocker rowDistanceBlock(ui.lineEdit_Dist_Path);
  const double distance = ui.leDistance_Path->getValue();
  const bool distanceValid = distance > 0 && ui.leDistance_Path->isValidValue();
  if (distance > 0)
    ui.leDistance_Path->setPalette(m_normalPalette);
  ui.leTotalNumber_Path->setPalette(m_normalPalette);
  const bool rowsValid = ui.leNumHorizontal_PathRow->isValidValue();
  if (rowsValid)
    ui.leNumHorizontal_PathRow->setPalette(m_normalPalette);
  const double rowDistance = ui.lineEdit_Dist_Path->getValue();
  const bool rowDistanceValid = rowDistance != 0 && ui.lineEdit_Dist_Path->isValidValue();
  if (rowDistance != 0)
    ui.lineEdit_Dist_Path->setPalette(m_normalPalette);
  bool valid[3] = {};
  CVyQtUnitLineEdit* fields[3] = {ui.lineEdit_Base_X_Path, ui.lineEdit_Base_Y_Path, ui.leElementAngle};
  for (int i = 0; i < 3; ++i)
  {
    valid[i] = fields[i]->isValidValue();
    if (valid[i])
      fields[i]->setPalette(m_normalPalette);
  }
  const bool allValid = distanceValid && rowsValid && rowDistanceValid && valid[0] && valid[1] && valid[2];
  enableAllOutWidgets(allValid);
  setOkPreview(m_bEditMode || (!m_idArray.empty() && m_bPathSet && allValid));
  if (!allValid)
    enablePathControls(distanceValid, true, rowsValid, rowDistanceValid, valid[0], valid[1], valid[2]);
  return allValid;
}

// Valid fields are locked and invalid ones left open, but just the first invalid one gets the
// error colour and the focus. The two arrays are matched by index, so a new field needs an entry
// at the same place in both and a larger loop bound.
void CVyDlgArray::enablePathControls(bool distanceValid, bool countValid, bool rowsValid, bool rowDistanceValid,
                                     bool baseXValid, bool baseYValid, bool elementAngleValid)
{
  QWidget* fields[] = {ui.leDistance_Path,     ui.leTotalNumber_Path,   ui.leNumHorizontal_PathRow,
                       ui.lineEdit_Dist_Path,  ui.lineEdit_Base_X_Path, ui.lineEdit_Base_Y_Path,
                       ui.leElementAngle};
  const bool flags[] = {distanceValid, countValid, rowsValid, rowDistanceValid, baseXValid, baseYValid,
                        elementAngleValid};
  QWidget* first = nullptr;
  for (int i = 0; i < 7; ++i)
  {
    fields[i]->setEnabled(!flags[i]);
    if (!flags[i] && !first)
      first = fields[i];
  }
  if (!first)
    return;
  first->setPalette(m_errorPalette);
  first->setFocus(Qt::OtherFocusReason);
}

void CVyDlgArray::on_distance_count_editingFinished()
{
  // When editing, the pattern supplies its own sources, so an empty selection does not make the
  // path unknown.
  const bool known = m_bPathSet && (m_bEditMode || !m_idArray.empty());
  const double L = known ? m_pathLength : kNoPathLength;
  QObject* from = sender();
  {
    const QSignalBlocker distanceBlock(ui.leDistance_Path);
    const QSignalBlocker countBlock(ui.leTotalNumber_Path);
    const double d = ui.leDistance_Path->getValue();
    const int c = ui.leTotalNumber_Path->value();
    const int closed = m_bPathClosed ? 1 : 0;
    auto divide = [&] {
      if (c <= 0)
      {
        ui.leTotalNumber_Path->setValue(m_pathItemCount);
        return;
      }
      // An open path has an item at both ends: length 100 with 5 items gives 25. A closed one
      // gives 20, because its end is its start. A single item takes the whole length.
      const double spacing = (!m_bPathClosed && c != 1) ? L / (c - 1) : L / c;
      ui.leDistance_Path->setValue(spacing, true);
      m_pathItemSpacing = spacing;
      m_pathItemCount = c;
    };
    auto measure = [&] {
      if (d <= 0)
      {
        ui.leDistance_Path->setValue(m_pathItemSpacing, true);
        return;
      }
      // Counts whole steps and adds the item at the start: length 100 at 30 gives 3 steps and 4
      // items. On a closed path with two or more steps that extra item is left out, so the same
      // numbers give 3.
      int k = int(L / d + 1e-10);
      if (!(k >= 2 && m_bPathClosed))
        ++k;
      ui.leTotalNumber_Path->setValue(k);
      m_pathItemCount = k;
      m_pathItemSpacing = d;
    };
    const int method = ui.cbPathMethod->currentIndex();
    if (method == 1)
      divide();
    else if (method == 2)
      measure();
    else
    {
      // With both values free, the edited one is kept if the row of items fits the path. For
      // length 100, open, distance 30 and a typed count of 5, the span is 120, so the spacing
      // shrinks to 25. Had the distance been typed instead, the count would drop to 4. A call from
      // any other sender goes to measure().
      const double span = (c - 1 + closed) * d;
      const bool fits = span <= L + 1e-10;
      if (from == ui.leDistance_Path && fits)
      {
        if (d > 0)
          m_pathItemSpacing = d;
        else
          ui.leDistance_Path->setValue(m_pathItemSpacing, true);
      }
      else if (from == ui.leTotalNumber_Path && fits)
      {
        if (c > 0)
          m_pathItemCount = c;
        else
          ui.leTotalNumber_Path->setValue(m_pathItemCount);
      }
      else if (from == ui.leTotalNumber_Path)
        divide();
      else
        measure();
    }
  }
  updatePreview();
}

// Takes the size from the diagonal of the selection, or a tenth of the path when that has no
// length. A diagonal of 10 on a path of 100 gives spacing 11 and row spacing 15, with 10 items on
// an open path and 9 on a closed one. A path no longer than the spacing gets one item.
void CVyDlgArray::setDefaultArrayPathParams()
{
  OdGeVector3d diagonal;
  getEntitiesExtentVect(m_idArray, diagonal);
  const double size = diagonal.isZeroLength(OdGeContext::gTol) ? 0.1 * m_pathLength : diagonal.length();
  const double spacing = 1.1 * size;
  const double rowSpacing = 1.5 * size;
  if (m_pathLength > spacing)
  {
    m_pathItemSpacing = spacing;
    m_pathItemCount = int(m_pathLength / spacing);
    if (m_pathItemCount <= 0 || !m_bPathClosed)
      ++m_pathItemCount;
  }
  else
  {
    m_pathItemSpacing = m_pathLength;
    m_pathItemCount = 1;
  }
  const QSignalBlocker distanceBlock(ui.leDistance_Path);
  const QSignalBlocker countBlock(ui.leTotalNumber_Path);
  ui.leDistance_Path->setValue(m_pathItemSpacing, true);
  ui.leDistance_Path->setDefaultValue(m_pathItemSpacing);
  ui.leTotalNumber_Path->setValue(m_pathItemCount);
  ui.lineEdit_Dist_Path->setValue(rowSpacing, true);
  ui.lineEdit_Dist_Path->setDefaultValue(rowSpacing);
}

// The three members are stored before anything else because the defaults and the final calculation
// read them. Without a selection or a path it stops after the label and button state, leaving the
// fields as they were.
void CVyDlgArray::setTotalPathParams(double length, bool pathSet, bool closed)
{
  m_pathLength = length;
  m_bPathClosed = closed;
  m_bPathSet = pathSet;
  ui.selectPathLabel->setText(pathSet ? tr("Path specified.") : tr("No path specified."));
  const bool ready = m_bEditMode || (!m_idArray.empty() && pathSet);
  setOkPreview(ready);
  if (!ready)
    return;
  setDefaultArrayPathParams();
  updatePreview();
  on_distance_count_editingFinished();
}

void CVyDlgArray::setDist_Path(double distance)
{
  if (distance <= 0)
    return;
  ui.leDistance_Path->setValue(distance, true);
  ui.leDistance_Path->setFocus(Qt::OtherFocusReason);
}

// Unlike setDist_Path this accepts negative values, which place the rows on the other side of the
// path.
void CVyDlgArray::seRowtDist_Path(double distance)
{
  ui.lineEdit_Dist_Path->setValue(distance, true);
  ui.lineEdit_Dist_Path->setFocus(Qt::OtherFocusReason);
}

// The rows count with the number of source entities: a pattern of n entities in r rows of c
// items holds n × c × r of them.
void CVyDlgArray::on_rowValueChanged(double value)
{
  const int rows = int(value);
  const qint64 count = qint64(sourceCount()) * ui.leTotalNumber_Path->value() * rows;
  bool spacing = rows > 1;
  // A refused product falls back to a single row, and with one row the distance between rows has
  // no meaning, so its controls are locked.
  if (!isInputValid(count, nullptr) && ui.leNumHorizontal_PathRow->maximum() > rows)
  {
    ui.leNumHorizontal_PathRow->setValue(1);
    spacing = false;
  }
  ui.lineEdit_Dist_Path->setEnabled(spacing);
  ui.pushButton_Dist_Path->setEnabled(spacing);
  updatePreview();
}

void CVyDlgArray::on_elementAngleValue_Changed(double value)
{
  {
    // Writes the value back into the field that reported it; unblocked, this could report the
    // change again and re-enter the slot.
    const QSignalBlocker blocker(ui.leElementAngle);
    ui.leElementAngle->setValue(value, true);
  }
  updatePreview();
}
