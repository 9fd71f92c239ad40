/*
 * Loads PDMODE and PDSIZE from the database into the widgets, and writes them back only when OK is
 * pressed with a size that is not negative. The constructor fills the controls, Accept checks and
 * stores, and Reject closes without touching the drawing. PDSIZE holds two choices in one number:
 * a positive value is an absolute size, anything else a relative one. The ids in the button group
 * are the PDMODE values themselves, so reading and writing the figure need no translation.
 */
#include "VyDlgPointFormat.h"
#include "ui_CVyDlgPointFormat.h"

#include "CVyMessageBox.h"
#include "CVyUserIO.h"
#include "VyPointStylePicture.h"

#include <QButtonGroup>
#include <QPushButton>

CVyDlgPointFormat::CVyDlgPointFormat(OdSmartPtr<CVyDatabase> database, CVyCommandContext* context, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgPointFormat), m_database(database), m_context(context), m_types(new QButtonGroup)
{
  m_ui->setupUi(this);
  if (CVyUserIO* io = GetVyUserIO(context))
    m_ui->lineEdit_ps->setUnitConversion(io);
  QDialogButtonBox* box = m_ui->buttonBox;
  connect(box->button(QDialogButtonBox::Ok), &QAbstractButton::clicked, this, &CVyDlgPointFormat::Accept);
  connect(box->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this, &CVyDlgPointFormat::Reject);
  connect(box->button(QDialogButtonBox::Help), &QAbstractButton::clicked, this, &CVyDialog::Help);

  // Each id is a base figure from 0 to 4, plus 32 for the circle and 64 for the square: 98 is 64 +
  // 32 + 2, a plus inside both.
  const std::pair<QRadioButton*, int> types[] = {
    {m_ui->radioButton_2, 1},   {m_ui->radioButton, 0},     {m_ui->radioButton_3, 2},   {m_ui->radioButton_4, 3},
    {m_ui->radioButton_5, 4},   {m_ui->radioButton_6, 33},  {m_ui->radioButton_7, 32},  {m_ui->radioButton_8, 34},
    {m_ui->radioButton_9, 35},  {m_ui->radioButton_10, 36}, {m_ui->radioButton_11, 65}, {m_ui->radioButton_12, 64},
    {m_ui->radioButton_13, 66}, {m_ui->radioButton_14, 67}, {m_ui->radioButton_15, 68}, {m_ui->radioButton_16, 97},
    {m_ui->radioButton_17, 96}, {m_ui->radioButton_18, 98}, {m_ui->radioButton_19, 99}, {m_ui->radioButton_20, 100},
  };
  for (const auto& type : types)
  {
    m_types->addButton(type.first, type.second);
    // Mode 1 draws nothing, so its picture would be blank.
    if (type.second != 1)
      type.first->setIcon(QIcon(VyPointStylePicture(type.second)));
  }

  // The edit field shows the size without its sign: a PDSIZE of -8 selects the relative button and
  // shows 8, and 0 selects it and shows 5.
  const double size = m_database->getPDSIZE();
  if (size > 0)
  {
    m_ui->radioButton_ps_2->setChecked(true);
    m_ui->lineEdit_ps->setValue(size, true);
  }
  else
  {
    m_ui->radioButton_ps_1->setChecked(true);
    m_ui->lineEdit_ps->setValue(size < 0 ? -size : 5.0, true);
  }
  // A PDMODE without a button, such as 5, gives null here and falls back to the dot, so a figure
  // is checked from the start.
  QAbstractButton* mode = m_types->button(m_database->getPDMODE());
  (mode ? mode : m_types->button(0))->setChecked(true);
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those.
CVyDlgPointFormat::~CVyDlgPointFormat() = default;

void CVyDlgPointFormat::Accept()
{
  const bool relative = m_ui->radioButton_ps_1->isChecked();
  double size = m_ui->lineEdit_ps->getValue();
  // A negative size would silently turn an absolute size into a relative one.
  if (size < 0)
  {
    CVyMessageBox::warning(this, windowTitle(),
                           QCoreApplication::translate("CVyDlgPointFormat", "The size must not be negative."));
    m_ui->lineEdit_ps->setFocus();
    return;
  }
  // The sign stores the choice of button: 5 with the relative button checked is written as -5.
  if (relative)
    size = -size;
  m_database->setPDSIZE(size);
  m_database->setPDMODE(OdInt16(m_types->checkedId()));
  CVyDialog::accept();
}

void CVyDlgPointFormat::Reject()
{
  CVyDialog::reject();
}
