/*
 * Offers the papers of the PDF media list and, as the other choice, a width and height typed by
 * the user. Picking a paper fills the size fields and the unit, and these values stay as the
 * starting point when the user changes to a custom size. The unit thus comes from the paper picked
 * last, in custom mode too, and getSheetSize relies on it to convert to millimetres. Callers use
 * isCustomSize to learn which of the two choices holds.
 */
#include "VyDlgSheetSize.h"

#include "CVyPlotMedia.h"
#include "CVyQtDialogButtonBox.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

CVyDlgSheetSize::CVyDlgSheetSize(QWidget* parent)
  : CVyDialog(nullptr, parent != nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("CVyDlgSheetSize"));
  setWindowTitle(tr("Sheet Size"));
  resize(343, 359);
  auto* grid = new QGridLayout(this);
  m_standard = new QRadioButton(tr("Standard sheet size"), this);
  m_standard->setObjectName(QStringLiteral("radioStandard"));
  m_standard->setChecked(true);
  m_papers = new QListWidget(this);
  m_papers->setObjectName(QStringLiteral("listSheetSize"));
  m_custom = new QRadioButton(tr("Custom sheet size"), this);
  m_custom->setObjectName(QStringLiteral("radioCustom"));
  const auto spin = [this](const char* name) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QLatin1String(name));
    // The limits are in the unit of the chosen paper, not in millimetres. A spin box of this type
    // keeps two decimals unless told otherwise, so a paper size is rounded to that when it is set.
    box->setRange(0, 10000.0);
    box->setMaximumWidth(100);
    return box;
  };
  m_width = spin("spinWidth");
  m_height = spin("spinHeight");
  m_units = new QLineEdit(this);
  m_units->setObjectName(QStringLiteral("units"));
  m_units->setMaximumWidth(100);
  m_units->setReadOnly(true);
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(m_standard, 0, 0, 1, 6);
  grid->addWidget(m_papers, 1, 0, 1, 6);
  grid->addWidget(m_custom, 2, 0, 1, 6);
  grid->addWidget(new QLabel(tr("Width:"), this), 3, 1);
  grid->addWidget(m_width, 3, 2);
  grid->addWidget(new QLabel(tr("Height:"), this), 3, 3);
  grid->addWidget(m_height, 3, 4);
  grid->addWidget(new QLabel(tr("Units:"), this), 4, 1);
  grid->addWidget(m_units, 4, 2);
  grid->addWidget(buttons, 5, 0, 1, 6);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(0); });
  // Both radio buttons share this dialog as parent, so Qt keeps them exclusive, and the signal of
  // the standard button alone reports a change in either direction.
  connect(m_standard, &QRadioButton::toggled, this, &CVyDlgSheetSize::changeCustomStandard);
  // Connected before the list is filled, so that setCurrentRow(0) below already runs
  // refreshParameters and the fields show the first paper. With no papers the sizes stay at 0.
  connect(m_papers, &QListWidget::currentItemChanged, this, &CVyDlgSheetSize::refreshParameters);
  for (const CVyPlotMedia::Media& media : CVyPlotMedia::PdfMedia())
    m_papers->addItem(media.canonicalName.toQString());
  m_papers->setCurrentRow(0);
  // The standard button was checked before its signal was connected, so the matching field states
  // are set by hand.
  enableStandard(true);
}

// With no current item, or a name the media list does not know, the fields keep their former
// values.
void CVyDlgSheetSize::refreshParameters(QListWidgetItem* current)
{
  const CVyPlotMedia::Media* media = current ? CVyPlotMedia::Find(CVyString(current->text())) : nullptr;
  if (!media)
    return;
  m_width->setValue(media->width);
  m_height->setValue(media->height);
  m_units->setText(media->units == 0 ? tr("Inches") : tr("Millimeters"));
}

void CVyDlgSheetSize::changeCustomStandard()
{
  enableStandard(m_standard->isChecked());
}

// Disabling the list does not clear its current item, so the paper and its unit remain known while
// a custom size is typed.
void CVyDlgSheetSize::enableStandard(bool standard)
{
  m_papers->setEnabled(standard);
  m_width->setEnabled(!standard);
  m_height->setEnabled(!standard);
  m_units->setEnabled(!standard);
}

bool CVyDlgSheetSize::isCustomSize() const
{
  return m_custom->isChecked();
}

// Empty when no paper is current. In custom mode this still gives the paper picked last, so the
// name alone does not tell that a standard size was chosen.
CVyString CVyDlgSheetSize::getCanonicalMediaName() const
{
  return CVyString(m_papers->currentItem() ? m_papers->currentItem()->text() : QString());
}

void CVyDlgSheetSize::getSheetSize(double& width, double& height) const
{
  const CVyPlotMedia::Media* media = CVyPlotMedia::Find(getCanonicalMediaName());
  // Unit 0 is inches: a width of 8.5 is handed back as 8.5 * 25.4 = 215.9 mm. Other units, and a
  // paper that is not found, leave the numbers as they are.
  const double factor = media && media->units == 0 ? 25.4 : 1.0;
  width = m_width->value() * factor;
  height = m_height->value() * factor;
}
