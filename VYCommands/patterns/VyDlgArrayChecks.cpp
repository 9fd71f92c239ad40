/*
 * Keeps the dialog's numeric fields consistent and decides whether an array may be made from them.
 * Editing a polar field runs validPolarInputs, which switches the widgets, then the handler
 * derives a dependent value from the other two with signals blocked and redraws the preview. The
 * linear page has no derived values: its counts are held under the item limit and its spacings are
 * checked. validateOn_Ok_PreviewBtn tests the current page once more and stops on the first
 * problem. The handlers share _btwAngle and _totalNumber, the last values worked with, and
 * m_messageState, which holds back repeated messages.
 */
#include "VyDlgArray.h"

#include "CVyApplicationServices.h"
#include "CVyMessageBox.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "CVySystemServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
// Absolute tolerance. It is also added to quotients before they are floored, so that a division
// that should give 8 but comes out a hair below it still yields 8 steps.
constexpr double kTol = 1e-10;

bool isZero(double value)
{
  return std::fabs(value) <= kTol;
}

// Works on the magnitude, so a fill of -360° is a full turn as well. The distinction matters for
// counting: on a full turn the last item would land on the first.
bool isFullTurn(double angle)
{
  return std::fabs(std::fabs(angle) - kTwoPi) <= kTol;
}

// A divisor of a count that is zero counts as one.
double divisor(double value)
{
  return isZero(value) ? 1.0 : value;
}

// The text as a decimal integer; ok false when it is none.
int intOf(const QString& text, bool* ok = nullptr)
{
  bool parsed = false;
  const int value = text.trimmed().toInt(&parsed, 10);
  if (ok)
    *ok = parsed;
  // Text that does not parse counts as zero. Callers that pass no ok pointer rely on this: a blank
  // row count makes validPolarInputs refuse the input.
  return parsed ? value : 0;
}

QString productName()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices()->getProductName().toQString() : QString();
}

// validate() takes the text and cursor position by reference and may change them, hence the local
// copies. An Intermediate result, such as a half-typed number, is refused just like an Invalid
// one.
bool acceptable(const QIntValidator* validator, const QString& text)
{
  QString copy = text;
  int position = 0;
  return validator->validate(copy, position) == QValidator::Acceptable;
}
} // namespace

// An empty selection counts as one entity, so that products built on this number still test the
// item counts instead of collapsing to zero.
int CVyDlgArray::sourceCount() const
{
  return m_idArray.empty() ? 1 : int(m_idArray.size());
}

double CVyDlgArray::totalAsReal() const
{
  return ui.leTotalNumber->text().trimmed().toDouble();
}

// Derived fill angles are worked out as magnitudes; this gives back the direction the user chose.
// A zero fill counts as positive.
double CVyDlgArray::fillSign() const
{
  return ui.leFillAngle->getValue() < -kTol ? -1.0 : 1.0;
}

// Disabling stores the current state of the widgets in m_widgetStates and enabling puts it back,
// so a widget that was already off stays off. The early return protects those states: a second
// disable in a row would store false for them all and nothing would come back on.
void CVyDlgArray::enableAllOutWidgets(bool enable)
{
  if (m_bInitializing || m_bOutWidgetsEnabled == enable)
    return;
  for (auto it = m_widgetStates.begin(); it != m_widgetStates.end(); ++it)
  {
    if (enable)
      it.key()->setEnabled(it.value());
    else
    {
      it.value() = it.key()->isEnabled();
      it.key()->setEnabled(false);
    }
  }
  m_bOutWidgetsEnabled = enable;
}

// Locks the value that the method derives: the fill angle for 0, the item count for 1, the angle
// between items for 2. previewPolar reads the enabled flags of the angle fields to tell given
// values from derived ones, so this state has to be right before a preview is drawn.
void CVyDlgArray::on_cbPolarMethod_Changed(int index)
{
  for (QWidget* w : std::initializer_list<QWidget*>{ui.leTotalNumber, ui.leFillAngle, ui.leBetweenAngle,
                                                    ui.tbFillAngle, ui.tbBetweenAngle})
    w->setEnabled(true);
  if (index == 0)
  {
    ui.leFillAngle->setEnabled(false);
    ui.tbFillAngle->setEnabled(false);
  }
  else if (index == 1)
    ui.leTotalNumber->setEnabled(false);
  else if (index == 2)
  {
    ui.leBetweenAngle->setEnabled(false);
    ui.tbBetweenAngle->setEnabled(false);
  }
}

bool CVyDlgArray::validPolarInputs()
{
  bool totalValid = acceptable(m_pTotalValidator, ui.leTotalNumber->text());
  // An associative pattern of one item, one row and one level would hold just the source, so this
  // combination is treated as an invalid total.
  if (totalValid && isAssociative())
  {
    bool rowsOk = false, levelsOk = false, totalOk = false;
    const int rows = intOf(ui.sbRows->text(), &rowsOk);
    const int levels = intOf(ui.sbLevels->text(), &levelsOk);
    const int total = intOf(ui.leTotalNumber->text(), &totalOk);
    if (rowsOk && levelsOk && totalOk && rows == 1 && levels == 1 && total == 1)
      totalValid = false;
  }
  bool betweenValid = false, fillValid = false;
  {
    // Forcing the pending edits to finish would otherwise emit signals into the handlers that call
    // this method. The values are checked while still blocked.
    const QSignalBlocker between(ui.leBetweenAngle);
    const QSignalBlocker fill(ui.leFillAngle);
    ui.leBetweenAngle->forceEditingFinish();
    ui.leFillAngle->forceEditingFinish();
    betweenValid = ui.leBetweenAngle->isValidValue();
    fillValid = ui.leFillAngle->isValidValue();
  }
  const int method = ui.cbPolarMethod->currentIndex();
  // Method 1 derives the total, so its present text must not block the angles it will be computed
  // from.
  if (method == 1)
    totalValid = true;
  const bool allValid = betweenValid && fillValid && totalValid && intOf(ui.sbLevels->text()) != 0 &&
                        intOf(ui.sbRows->text()) != 0 && ui.leLevelSpacing->isValidValue() && ui.leRowSpacing->isValidValue();
  enableAllOutWidgets(allValid);
  const bool canCreate = allValid && (m_bEditMode || !m_idArray.empty());
  setOkPreview(canCreate);
  // Runs last because it refines what the lines above set: for method 1 it may disable the widgets
  // again and call setOkPreview with another value.
  enablePolarInputs(method, betweenValid, fillValid, totalValid);
  return canCreate;
}

// With valid input the fields follow the method, the derived one being locked. With invalid input
// just the offending field stays open and gets the focus, tested in the order total, angle
// between, fill, so the user corrects one thing at a time.
void CVyDlgArray::enablePolarInputs(int method, bool betweenValid, bool fillValid, bool totalValid)
{
  auto angles = [this](bool between, bool fill) {
    ui.leBetweenAngle->setEnabled(between);
    ui.tbBetweenAngle->setEnabled(between);
    ui.leFillAngle->setEnabled(fill);
    ui.tbFillAngle->setEnabled(fill);
  };
  if (betweenValid && fillValid && totalValid)
  {
    if (method == 0)
    {
      angles(true, false);
      ui.leTotalNumber->setEnabled(true);
    }
    else if (method == 2)
    {
      angles(false, true);
      ui.leTotalNumber->setEnabled(true);
    }
    else if (method == 1)
    {
      // Zero stands for a full turn in both angles. A step of 90° with a fill of 45° gives b > f,
      // so no second item fits and creation is held back outside edit mode.
      const double b = isZero(ui.leBetweenAngle->getValue()) ? kTwoPi : ui.leBetweenAngle->getValue();
      const double f = isZero(ui.leFillAngle->getValue()) ? kTwoPi : std::fabs(ui.leFillAngle->getValue());
      const QSignalBlocker between(ui.leBetweenAngle);
      const QSignalBlocker fill(ui.leFillAngle);
      if (b > f)
      {
        enableAllOutWidgets(false);
        setOkPreview(m_bEditMode);
        // The message needs m_bValidatingPolar, which the handlers set for their first check
        // alone, so later checks stay silent. State 2 marks it as shown; DoMessage uses state 1,
        // so showing one message lets the other appear again.
        if (m_messageState != 2 && m_bValidatingPolar)
        {
          const QString text = tr("Angle in between(%1) cannot be bigger than Fill angle(%2)")
                                 .arg(ui.leBetweenAngle->text(), ui.leFillAngle->text());
          GetVySystemServices()->MessageBox(CVyString(text), CVyString(productName()), 0);
          m_messageState = 2;
        }
      }
      else
      {
        enableAllOutWidgets(true);
        setOkPreview(!m_idArray.empty() || m_bEditMode);
      }
      angles(true, true);
      ui.leTotalNumber->setEnabled(false);
    }
    ui.leTotalNumber->setPalette(m_normalPalette);
    return;
  }
  if (!totalValid)
  {
    angles(false, false);
    ui.leTotalNumber->setEnabled(true);
    ui.leTotalNumber->setPalette(m_errorPalette);
    ui.leTotalNumber->setFocus(Qt::OtherFocusReason);
  }
  else if (!betweenValid)
  {
    angles(true, false);
    ui.leTotalNumber->setEnabled(false);
    ui.leBetweenAngle->setFocus(Qt::OtherFocusReason);
  }
  else
  {
    angles(false, true);
    ui.leTotalNumber->setEnabled(false);
    ui.leFillAngle->setFocus(Qt::OtherFocusReason);
  }
}

// The frame of the three polar handlers: the first check may show the angle message.
namespace
{
// Keeps the signals of three objects blocked for as long as it lives, so that values written by a
// handler do not start the other handlers.
struct PolarFieldsBlocked
{
  PolarFieldsBlocked(QObject* a, QObject* b, QObject* c) : a(a), b(b), c(c) {}
  QSignalBlocker a, b, c;
};
} // namespace

void CVyDlgArray::on_BetweenAngle_editingFinished(double)
{
  m_bValidatingPolar = true;
  const bool valid = validPolarInputs();
  m_bValidatingPolar = false;
  if (!valid)
    return;
  // The comparison is exact on purpose of skipping work: leaving the field without a change must
  // not recompute the other values.
  double a = ui.leBetweenAngle->getValue();
  if (a == _btwAngle)
    return;
  {
    PolarFieldsBlocked blocked(ui.leBetweenAngle, ui.leFillAngle, ui.leTotalNumber);
    if (isZero(a))
      a = kTwoPi;
    ui.leBetweenAngle->setValue(a, true);
    const int method = ui.cbPolarMethod->currentIndex();
    if (method == 1 || method == 2)
    {
      const double fill = ui.leFillAngle->getValue();
      const double f = isZero(fill) ? kTwoPi : std::fabs(fill);
      // Whole steps of the magnitude, for either sign of the fill: no item beyond the fill.
      qint64 k = qint64(std::floor(f / std::fabs(a) + kTol));
      // On an open arc both ends carry an item, so there is one more item than steps: 180° at 45°
      // gives 4 steps and 5 items. On a full turn 360° at 45° gives 8 items.
      if (!isFullTurn(f))
        ++k;
      ui.leTotalNumber->setText(QString::number(k));
    }
    else if (method == 0)
    {
      // Steps times angle gives the fill: 6 items at 60° span 300°. With 9 items the result is
      // 480°, so the total drops to 6 and the fill stops at 360°. A total of one is treated as one
      // step.
      double f = divisor(totalAsReal() - 1.0) * a;
      if (f >= kTwoPi)
      {
        ui.leTotalNumber->setText(QString::number(qint64(std::floor(kTwoPi / a + kTol))));
        f = kTwoPi;
      }
      ui.leFillAngle->setValue(f * fillSign(), true);
    }
    _btwAngle = ui.leBetweenAngle->getValue();
    // Brings the widget states in line with the new values while signals are still blocked and the
    // message flag is off.
    validPolarInputs();
  }
  updatePreview();
}

void CVyDlgArray::on_FillAngle_editingFinished(double)
{
  m_bValidatingPolar = true;
  const bool valid = validPolarInputs();
  m_bValidatingPolar = false;
  if (!valid)
    return;
  {
    PolarFieldsBlocked blocked(ui.leBetweenAngle, ui.leFillAngle, ui.leTotalNumber);
    double f = ui.leFillAngle->getValue();
    if (isZero(f))
      f = kTwoPi;
    ui.leFillAngle->setValue(f, true);
    const double A = std::fabs(f);
    const int method = ui.cbPolarMethod->currentIndex();
    // The step is derived from the total: 180° with 5 items gives 45° over 4 gaps, while 360° with
    // 8 items gives 45° over 8 gaps.
    if (method == 2)
    {
      const double total = totalAsReal();
      const double between = isFullTurn(A) ? A / divisor(total) : A / divisor(total - 1.0);
      _btwAngle = between;
      ui.leBetweenAngle->setValue(between, true);
    }
    else
    {
      const double value = std::fabs(ui.leBetweenAngle->getValue());
      // A zero step cannot divide the fill, so the last stored step is used in its place.
      const double b = isZero(value) ? _btwAngle : value;
      qint64 k = qint64(std::floor(A / b + kTol));
      if (!isFullTurn(A))
        ++k;
      ui.leTotalNumber->setText(QString::number(k));
    }
  }
  updatePreview();
}

void CVyDlgArray::on_TotalNumber_editingFinished()
{
  m_bValidatingPolar = true;
  const bool valid = validPolarInputs();
  m_bValidatingPolar = false;
  // An unchanged total ends here, so rounding in the angles does not build up when the field is
  // merely left.
  if (!valid || intOf(ui.leTotalNumber->text()) == _totalNumber)
    return;
  {
    PolarFieldsBlocked blocked(ui.leBetweenAngle, ui.leFillAngle, ui.leTotalNumber);
    const double total = totalAsReal();
    const double T = isZero(total) ? 1.0 : total;
    const int method = ui.cbPolarMethod->currentIndex();
    if (method == 2)
    {
      double f = ui.leFillAngle->getValue();
      if (isZero(f))
      {
        f = kTwoPi;
        ui.leFillAngle->setValue(f, true);
      }
      const double A = std::fabs(f);
      const double between = isFullTurn(A) ? A / divisor(total) : A / divisor(total - 1.0);
      ui.leBetweenAngle->setValue(between, true);
      _btwAngle = between;
    }
    else if (method == 1)
    {
      double b = std::fabs(ui.leBetweenAngle->getValue());
      if (isZero(b))
      {
        b = kTwoPi;
        ui.leBetweenAngle->setValue(b, true);
      }
      // The fill grows with the total and is capped at a full turn. Ten items at 60° would need
      // 540°, so the fill becomes 360° and the step 36°.
      double f = (T - 1.0) * b;
      if (f > kTwoPi)
      {
        f = kTwoPi;
        ui.leBetweenAngle->setValue(kTwoPi / T, true);
      }
      ui.leFillAngle->setValue(f * fillSign(), true);
    }
    else if (method == 0)
    {
      const double fill = ui.leFillAngle->getValue();
      double between = std::fabs(fill - kTwoPi) <= kTol ? fill / T : fill / divisor(T - 1.0);
      if (isZero(between))
        between = kTwoPi;
      ui.leBetweenAngle->setValue(between, true);
      _btwAngle = between;
    }
    _totalNumber = intOf(ui.leTotalNumber->text());
  }
  updatePreview();
}

void CVyDlgArray::on_lineEdit_Center_X_textChanged(const QString&)
{
  m_centerPoint.x = ui.lineEdit_Center_X->getValue();
}

void CVyDlgArray::on_lineEdit_Center_Y_textChanged(const QString&)
{
  m_centerPoint.y = ui.lineEdit_Center_Y->getValue();
}

void CVyDlgArray::on_lineEdit_Base_X_textChanged(const QString&)
{
  m_basePoint.x = ui.lineEdit_Base_X->getValue();
}

void CVyDlgArray::on_lineEdit_Base_Y_textChanged(const QString&)
{
  m_basePoint.y = ui.lineEdit_Base_Y->getValue();
}

// The spacing and angle fields are tested for associative arrays; otherwise the result is true. In
// edit mode setOkPreview gets true whatever the fields hold.
bool CVyDlgArray::validLinearInputs()
{
  bool valid = true;
  if (isAssociative())
    valid = ui.leVerticalSpacing->isValidValue() && ui.leHorizontalSpacing->isValidValue() &&
            ui.leLinearLevelSpacing->isValidValue() && ui.lineEdit_A->isValidValue();
  setOkPreview(m_bEditMode || (valid && !m_idArray.empty()));
  return valid;
}

// Lowers the row count when sources × columns × rows is refused. With a limit of 1000, 3 sources
// and 7 columns, k is 21 and the rows become 47, since 21 × 47 = 987. The test k > 0 guards the
// division when the column text is blank or zero. The products are 64-bit, so large counts do not
// overflow before the check.
void CVyDlgArray::isLimitReachedRow(double)
{
  const int rows = intOf(ui.leNumVertical->text());
  const qint64 k = qint64(sourceCount()) * intOf(ui.leNumHorizontal->text());
  if (k > 0 && !isInputValid(k * rows, nullptr) && ui.leNumVertical->maximum() > rows)
  {
    ui.leNumVertical->setValue(double(GetMaxArrayCount() / k));
    return;
  }
  if (m_bEditMode)
    setOkPreview(true);
  updatePreview();
}

// Mirrors isLimitReachedRow with the two counts exchanged: here the rows stay and the columns give
// way.
void CVyDlgArray::isLimitReachedColumn(double)
{
  const int columns = intOf(ui.leNumHorizontal->text());
  const qint64 k = qint64(sourceCount()) * intOf(ui.leNumVertical->text());
  if (k > 0 && !isInputValid(k * columns, nullptr) && ui.leNumHorizontal->maximum() > columns)
  {
    ui.leNumHorizontal->setValue(double(GetMaxArrayCount() / k));
    return;
  }
  if (m_bEditMode)
    setOkPreview(true);
  updatePreview();
}

void CVyDlgArray::on_leNumVertical_editingFinished()
{
  if (acceptable(m_pCountValidator, ui.leNumVertical->text()) &&
      acceptable(m_pCountValidator, ui.leNumHorizontal->text()))
    updatePreview();
  enableAllOutWidgets(true);
}

void CVyDlgArray::on_leNumHorizontal_editingFinished()
{
  on_leNumVertical_editingFinished();
}

void CVyDlgArray::isValueChanged(double)
{
  if (currentPage() == 0)
    textChanged(QString());
}

// The field being typed in passes as it stands, so that an unfinished number is not refused in the
// middle of editing.
bool CVyDlgArray::IsValidInput(QLineEdit* edit) const
{
  if (edit == focusWidget())
    return true;
  return acceptable(currentPage() == 1 ? m_pCountValidator : m_pTotalValidator, edit->text());
}

// The limits in the text come from the same validator that IsValidInput picks for the page. Once
// shown, the message stays away until m_messageState changes.
void CVyDlgArray::DoMessage()
{
  if (m_bInitializing || m_messageState == 1)
    return;
  const QIntValidator* validator = currentPage() == 1 ? m_pCountValidator : m_pTotalValidator;
  const QString text = tr("Required integer value from %1 to %2.<br>Please correct your input and try again.")
                         .arg(validator->bottom())
                         .arg(validator->top());
  GetVySystemServices()->MessageBox(CVyString(text), CVyString(productName()), 0);
  m_messageState = 1;
}

// Returns false after telling the user what to correct, or when isInputValid refuses the item
// count. The polar total is not checked for method 1, where it is derived.
bool CVyDlgArray::validateOn_Ok_PreviewBtn()
{
  const qint64 n = sourceCount();
  const int page = currentPage();
  const bool associative = isAssociative();
  if (page == 0)
  {
    if (!acceptable(m_pTotalValidator, ui.leTotalNumber->text()) && ui.cbPolarMethod->currentIndex() != 1)
    {
      ui.leTotalNumber->setFocus(Qt::OtherFocusReason);
      DoMessage();
      return false;
    }
    qint64 count = n * intOf(ui.leTotalNumber->text());
    if (associative)
      count *= qint64(intOf(ui.sbLevels->text())) * intOf(ui.sbRows->text());
    if (!isInputValid(count, nullptr))
      return false;
  }
  else if (page == 1)
  {
    bool columnsOk = false, rowsOk = false, levelsOk = false;
    const int columns = intOf(ui.leNumHorizontal->text(), &columnsOk);
    const int rows = intOf(ui.leNumVertical->text(), &rowsOk);
    const int levels = intOf(ui.sbLinearLevel->text(), &levelsOk);
    // Levels multiply the count for associative arrays alone, and a blank or zero level field
    // counts as one: 2 sources in 3 rows, 4 columns and 5 levels make 120 items.
    const qint64 count = n * rows * columns * (associative && levels > 0 ? levels : 1);
    if (!isInputValid(count, nullptr))
      return false;
    const struct
    {
      CVyQtUnitLineEdit* field;
      const char* text;
    } fields[] = {{ui.leVerticalSpacing, "Invalid vertical axis value!"},
                  {ui.leHorizontalSpacing, "Invalid horizontal axis value!"},
                  {ui.lineEdit_A, "Invalid pattern angle value!"}};
    for (const auto& f : fields)
      if (!f.field->isValidValue())
      {
        CVyMessageBox::warning(this, productName(), tr(f.text));
        return false;
      }
    // One row and one column make no array unless an associative pattern has several levels: 1 × 1
    // with 3 levels passes.
    if (columnsOk && rowsOk && levelsOk && columns == 1 && rows == 1 && !(associative && levels != 1))
    {
      write1ElementMsg(nullptr);
      return false;
    }
  }
  else if (page == 2 && ui.leTotalNumber_Path->value() <= 1)
  {
    write1ElementMsg(nullptr);
    return false;
  }
  return true;
}
