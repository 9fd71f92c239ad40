/*
 * Moves a bit mask between the application services and a set of check boxes. One table pairs each
 * box with its bit and both directions loop over it, so reading and writing use the same pairing.
 * The stored mask is written only in accept; rejecting the dialog leaves it as it was.
 */
#include "VyDlgSelectMatching.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"

#include "ui_CVyDlgSelectMatching.h"

#include <QPushButton>

namespace
{
struct Box
{
  QCheckBox* Ui_CVyDlgSelectMatching::*box;
  int bit;
};
const Box kBoxes[] = {{&Ui_CVyDlgSelectMatching::cbLineColor, CVyDlgSelectMatching::kLineColor},
                      {&Ui_CVyDlgSelectMatching::cbLayer, CVyDlgSelectMatching::kLayer},
                      {&Ui_CVyDlgSelectMatching::cbLineStyle, CVyDlgSelectMatching::kLineStyle},
                      {&Ui_CVyDlgSelectMatching::cbLineScale, CVyDlgSelectMatching::kLineScale},
                      {&Ui_CVyDlgSelectMatching::cbLineWeight, CVyDlgSelectMatching::kLineWeight},
                      {&Ui_CVyDlgSelectMatching::cbPrintStyle, CVyDlgSelectMatching::kPrintStyle},
                      {&Ui_CVyDlgSelectMatching::cbEntityStyle, CVyDlgSelectMatching::kEntityStyle},
                      {&Ui_CVyDlgSelectMatching::cbName, CVyDlgSelectMatching::kName}};
} // namespace

CVyDlgSelectMatching::CVyDlgSelectMatching(QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000)), m_ui(new Ui_CVyDlgSelectMatching)
{
  m_ui->setupUi(this);
  SetHelpId(1612);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgSelectMatching::accept);
}

// Defined here, where the ui class is complete, because unique_ptr needs the full type to delete
// it.
CVyDlgSelectMatching::~CVyDlgSelectMatching() = default;

void CVyDlgSelectMatching::setPropertyMaskForUI()
{
  const int mask = GetVySystemServices()->GetApplicationServices()->GetSelectMatchingMask();
  for (const Box& b : kBoxes)
    (m_ui.get()->*b.box)->setChecked((mask & b.bit) != 0);
}

short CVyDlgSelectMatching::getPropertyMaskFromUI() const
{
  // Each bit occurs once in the table, so adding equals or-ing: line color and layer give 1 + 2 =
  // 3, and all eight boxes give 255, which fits a short.
  int mask = 0;
  for (const Box& b : kBoxes)
    if ((m_ui.get()->*b.box)->isChecked())
      mask += b.bit;
  return static_cast<short>(mask);
}

void CVyDlgSelectMatching::accept()
{
  GetVySystemServices()->GetApplicationServices()->SetSelectMatchingMask(getPropertyMaskFromUI());
  CVyDialog::accept();
}
