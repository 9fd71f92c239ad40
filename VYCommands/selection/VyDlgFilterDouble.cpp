/*
 * Asks for one relation and one number, entered as an angle or as a distance. The caller sets the
 * starting values, runs the dialog and finds the relation text and the number appended to its own
 * vector after OK. That vector is held by pointer and is not cleared here, so it must outlive the
 * dialog and should arrive empty if positions matter.
 */
#include "VyDlgFilterDouble.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyUserIO.h"
#include "VyDlgFilterRelations.h"

#include <QGridLayout>
#include <QLabel>

CVyDlgFilterDouble::CVyDlgFilterDouble(CVyCommandContext* context, std::vector<QVariant>* results, bool isAngle,
                                       QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000)), m_results(results), m_context(context)
{
  setObjectName(QStringLiteral("CVyDlgFilterDouble"));
  resize(211, 81);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  auto* label = new QLabel(tr("Value:"), this);
  label->setObjectName(QStringLiteral("label_3"));
  m_relation = new CVyQtComboBox(this);
  m_relation->setObjectName(QStringLiteral("comboBox"));
  VyDlgFilterRelations::fill(m_relation);
  m_value = new CVyQtUnitLineEdit(this);
  m_value->setObjectName(QStringLiteral("lineEdit"));
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_relation, 0, 1);
  grid->addWidget(m_value, 0, 2);
  grid->addWidget(buttons, 1, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Conversion and unit type come before the first value, so that the value is shown in the right
  // unit.
  m_value->setUnitConversion(GetVyUserIO(context));
  m_value->setUnitType(isAngle ? CVyQtUnitLineEdit::kAngle : CVyQtUnitLineEdit::kDistance);
  m_value->setValue(0.0, true);
  // Runs after accept because Qt calls slots in the order of connection. exec() returns only once
  // the click has been handled completely, so the caller still finds the values.
  connect(buttons, &QDialogButtonBox::accepted, this, &CVyDlgFilterDouble::setValues);
}

void CVyDlgFilterDouble::setRelation(const QString& relation)
{
  VyDlgFilterRelations::select(m_relation, relation);
}

void CVyDlgFilterDouble::setDouble(double value)
{
  m_value->setValue(value, true);
}

double CVyDlgFilterDouble::getDouble() const
{
  return m_value->getValue();
}

void CVyDlgFilterDouble::setValues()
{
  // The order is fixed: relation first, number second. The caller reads them by position.
  m_results->push_back(m_relation->currentText());
  m_results->push_back(getDouble());
}
