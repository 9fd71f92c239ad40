/*
 * Sets up the check box form and, at each showing, ticks the boxes from the bits that
 * CVyCommandSetByLayer::Settings() returns, so ticks left from an earlier run do not carry over.
 * OK and Cancel only end the dialog.
 */
#include "VyDlgSetByLayer.h"
#include "VyCommandSetByLayer.h"

#include "ui_CVyDlgSetByLayer.h"

CVyDlgSetByLayer::CVyDlgSetByLayer(CVyCommandSetByLayer*, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgSetByLayer)
{
  m_ui->setupUi(this);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here, where Ui_CVyDlgSetByLayer is a complete type, as the unique_ptr needs that to
// delete the form.
CVyDlgSetByLayer::~CVyDlgSetByLayer() = default;

void CVyDlgSetByLayer::showEvent(QShowEvent* event)
{
  CVyDialog::showEvent(event);
  const int settings = CVyCommandSetByLayer::Settings();
  m_ui->lineColorBox->setChecked(settings & CVyCommandSetByLayer::kColor);
  m_ui->lineStyleBox->setChecked(settings & CVyCommandSetByLayer::kLinetype);
  m_ui->lineWeightBox->setChecked(settings & CVyCommandSetByLayer::kLineweight);
  m_ui->plotStyleBox->setChecked(settings & CVyCommandSetByLayer::kPrintStyle);
  m_ui->transparencyBox->setChecked(settings & CVyCommandSetByLayer::kTransparency);
}
