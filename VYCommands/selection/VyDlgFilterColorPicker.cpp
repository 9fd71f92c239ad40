/*
 * Lets the user choose a relation and a colour index for one filter condition. The constructor
 * builds the widgets and starts from index 0; the caller then puts in the current relation and
 * colour through the setters and runs the dialog. OK copies both widgets into the public members
 * before the dialog closes, so the members hold a choice only after an accepted run.
 */
#include "VyDlgFilterColorPicker.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "OdDbObjectId.h"
#include "VyDlgFilterRelations.h"

#include <QGridLayout>
#include <QLabel>

CVyDlgFilterColorPicker::CVyDlgFilterColorPicker(QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000))
{
  setObjectName(QStringLiteral("CVyDlgFilterColorPicker"));
  setWindowTitle(tr("Select Color"));
  resize(202, 69);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  auto* label = new QLabel(tr("Color:"), this);
  label->setObjectName(QStringLiteral("label_3"));
  label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  m_relation = new CVyQtComboBox(this);
  m_relation->setObjectName(QStringLiteral("comboBox"));
  VyDlgFilterRelations::fill(m_relation);
  m_colors = new CVyQtColorComboBox(nullptr, false, this);
  m_colors->setObjectName(QStringLiteral("colorBox"));
  m_colors->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_relation, 0, 1);
  grid->addWidget(m_colors, 0, 2);
  grid->addWidget(buttons, 1, 0, 1, 3);
  setCurrentIndexColor(0);
  m_colors->setAdditionalTypes(false, false, true, true, false, true);
  // Set again after the extra entry types have changed, so the dialog starts from index 0 whatever
  // that change did to the selection.
  setCurrentIndexColor(0);
  connect(buttons, &QDialogButtonBox::accepted, this, &CVyDlgFilterColorPicker::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CVyDlgFilterColorPicker::reject);
}

void CVyDlgFilterColorPicker::setCurrentIndexColor(int index)
{
  OdCmColor c;
  // The cast keeps the low 16 bits, so an index stored as -1 goes in as 65535.
  c.setColorIndex(OdUInt16(index));
  m_colors->clearCustomColors();
  m_colors->setColor(c, OdDbObjectId());
}

void CVyDlgFilterColorPicker::setRelation(const QString& text)
{
  VyDlgFilterRelations::select(m_relation, text);
}

void CVyDlgFilterColorPicker::accept()
{
  // Cancel goes through reject() instead and leaves both members as they were.
  color = m_colors->getColor();
  relation = m_relation->currentText();
  CVyDialog::accept();
}

void CVyDlgFilterColorPicker::reject()
{
  CVyDialog::reject();
}
