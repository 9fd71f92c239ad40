/*
 * Asks for a relation and a distance for each of the three axes of a point condition. The caller
 * fills in the current state, runs the dialog and, after OK, finds six entries appended to its
 * vector, which must outlive the dialog. A reduced mode offers only = and != and makes Y and Z
 * follow the relation chosen for X.
 */
#include "VyDlgFilterPoint.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyUserIO.h"
#include "VyDlgFilterRelations.h"

#include <QGridLayout>
#include <QLabel>

CVyDlgFilterPoint::CVyDlgFilterPoint(CVyCommandContext* context, std::vector<QVariant>* results, bool allRelations,
                                     QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000)), m_results(results), m_context(context)
{
  setObjectName(QStringLiteral("CVyDlgFilterPoint"));
  resize(237, 122);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  const char* labels[3] = {"X:", "Y:", "Z:"};
  const char* labelNames[3] = {"label", "label_2", "label_3"};
  const char* axes[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i)
  {
    auto* label = new QLabel(tr(labels[i]), this);
    label->setObjectName(QString::fromLatin1(labelNames[i]));
    m_relation[i] = new CVyQtComboBox(this);
    m_relation[i]->setObjectName(QStringLiteral("comboBox_") + axes[i]);
    VyDlgFilterRelations::fill(m_relation[i]);
    m_value[i] = new CVyQtUnitLineEdit(this);
    m_value[i]->setObjectName(QStringLiteral("lineEdit_") + axes[i]);
    grid->addWidget(label, i, 0);
    grid->addWidget(m_relation[i], i, 1);
    grid->addWidget(m_value[i], i, 2);
  }
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(buttons, 3, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (CVyQtUnitLineEdit* value : m_value)
  {
    value->setUnitConversion(GetVyUserIO(context));
    value->setUnitType(CVyQtUnitLineEdit::kDistance);
    value->setValue(0.0, true);
  }
  if (!allRelations)
  {
    for (CVyQtComboBox* box : m_relation)
    {
      // Replaces the full list put in by fill(). All three boxes then stand on "=", the first
      // item.
      box->clear();
      box->addItems({QStringLiteral("="), QStringLiteral("!=")});
    }
    // The point can then only be equal or unequal as a whole. The disabled boxes still supply
    // their text to setValues.
    m_relation[1]->setEnabled(false);
    m_relation[2]->setEnabled(false);
    // Connected after the lists are replaced, so the refill itself does not trigger it. Equal
    // indexes mean equal relations because the three lists are identical.
    connect(m_relation[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
      m_relation[1]->setCurrentIndex(index);
      m_relation[2]->setCurrentIndex(index);
    });
  }
  // The second slot on OK, after accept; the values are in place by the time exec() returns.
  connect(buttons, &QDialogButtonBox::accepted, this, &CVyDlgFilterPoint::setValues);
}

void CVyDlgFilterPoint::setRelations(const QString& x, const QString& y, const QString& z)
{
  // X comes first because in the reduced mode its change also moves Y and Z, which then receive
  // their own relations.
  VyDlgFilterRelations::select(m_relation[0], x);
  VyDlgFilterRelations::select(m_relation[1], y);
  VyDlgFilterRelations::select(m_relation[2], z);
}

void CVyDlgFilterPoint::setPoint(double x, double y, double z)
{
  m_value[0]->setValue(x, true);
  m_value[1]->setValue(y, true);
  m_value[2]->setValue(z, true);
}

void CVyDlgFilterPoint::getPoint(double& x, double& y, double& z) const
{
  x = m_value[0]->getValue();
  y = m_value[1]->getValue();
  z = m_value[2]->getValue();
}

// Appends relation and number axis by axis, so X takes positions 0 and 1, Y 2 and 3, Z 4 and 5.
// After Cancel nothing is added, which the caller can tell from the size.
void CVyDlgFilterPoint::setValues()
{
  for (int i = 0; i < 3; ++i)
  {
    m_results->push_back(m_relation[i]->currentText());
    m_results->push_back(m_value[i]->getValue());
  }
}
