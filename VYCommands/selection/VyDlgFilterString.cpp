/*
 * Shows one text field and, on OK, copies its content to the string the caller passed by pointer;
 * Cancel leaves that string untouched. The string must outlive the dialog. setString can give the
 * field a starting text before the dialog is run.
 */
#include "VyDlgFilterString.h"
#include "CVyQtDialogButtonBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CVyDlgFilterString::CVyDlgFilterString(CVyCommandContext* context, QString* result, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000)), m_result(result), m_context(context)
{
  setObjectName(QStringLiteral("CVyDlgFilterString"));
  resize(212, 70);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  auto* label = new QLabel(tr("Value:"), this);
  label->setObjectName(QStringLiteral("label_3"));
  m_line = new QLineEdit(this);
  m_line->setObjectName(QStringLiteral("lineEdit"));
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_line, 0, 1);
  grid->addWidget(buttons, 1, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Called after accept() but within the same signal, so the text is stored before exec() returns
  // to the caller.
  connect(buttons, &QDialogButtonBox::accepted, this, &CVyDlgFilterString::setValue);
}

void CVyDlgFilterString::setString(const QString& text)
{
  m_line->setText(text);
}

void CVyDlgFilterString::setValue()
{
  *m_result = m_line->text();
}
