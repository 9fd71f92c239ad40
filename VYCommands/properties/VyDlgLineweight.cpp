/*
 * Lets the user edit the active lineweight and the lineweight settings, and writes them back on
 * OK. The constructor connects the signals, loads the settings and then fills the list. Each list
 * item carries its lineweight as an integer under Qt::UserRole, and later steps work from that
 * number, not from the text. A unit change rewrites only the item texts, while a new sample scale
 * rebuilds the list because the icons are drawn with it. m_inchesShown records which unit the
 * texts are in at the moment.
 */
#include "VyDlgLineweight.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDbDatabase.h"
#include "ui_CVyDlgLineweight.h"

#include <QCoreApplication>

namespace
{

CVyApplicationServices* settings()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Weights are hundredths of a millimetre, so kLnWt025 is 25; ByLayer, ByBlock and Default are
// negative. Only the entries flagged as translated go through tr().
const struct
{
  const char* text;
  bool translated;
  OdDb::LineWeight weight;
} kEntries[] = {
  {"ByLayer", false, OdDb::kLnWtByLayer}, {"ByBlock", false, OdDb::kLnWtByBlock},
  {"Default", true, OdDb::kLnWtByLwDefault}, {"0.00 mm", true, OdDb::kLnWt000}, {"0.05 mm", true, OdDb::kLnWt005},
  {"0.09 mm", true, OdDb::kLnWt009}, {"0.13 mm", true, OdDb::kLnWt013}, {"0.15 mm", true, OdDb::kLnWt015},
  {"0.18 mm", true, OdDb::kLnWt018}, {"0.20 mm", true, OdDb::kLnWt020}, {"0.25 mm", true, OdDb::kLnWt025},
  {"0.30 mm", true, OdDb::kLnWt030}, {"0.35 mm", true, OdDb::kLnWt035}, {"0.40 mm", true, OdDb::kLnWt040},
  {"0.50 mm", true, OdDb::kLnWt050}, {"0.53 mm", true, OdDb::kLnWt053}, {"0.60 mm", true, OdDb::kLnWt060},
  {"0.70 mm", true, OdDb::kLnWt070}, {"0.80 mm", true, OdDb::kLnWt080}, {"0.90 mm", true, OdDb::kLnWt090},
  {"1.00 mm", true, OdDb::kLnWt100}, {"1.06 mm", true, OdDb::kLnWt106}, {"1.20 mm", true, OdDb::kLnWt120},
  {"1.40 mm", true, OdDb::kLnWt140}, {"1.58 mm", true, OdDb::kLnWt158}, {"2.00 mm", true, OdDb::kLnWt200},
  {"2.11 mm", true, OdDb::kLnWt211}};
} // namespace

CVyDlgLineweight::CVyDlgLineweight(OdDbDatabase* database, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgLineweight), m_database(database)
{
  m_ui->setupUi(this);
  m_inchesShown = false;
  m_ui->cbDefaultLW->setDefaultLineweightMode(true);
  // The button box's Help shows this dialog's topic.
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgLineweight::applyAndExit);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_ui->rbInches, &QRadioButton::toggled, this, &CVyDlgLineweight::adjustUnits);
  connect(m_ui->rbMillimeters, &QRadioButton::toggled, this, &CVyDlgLineweight::adjustUnits);
  connect(m_ui->listLW, &QListWidget::currentItemChanged, this, &CVyDlgLineweight::adjustCurrentLineweight);
  connect(m_ui->sbScale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CVyDlgLineweight::updateScale);

  m_ui->cbDefaultLW->setCurrentValue(OdDb::LineWeight(settings()->GetInt(L"LWDEFAULT")));
  // The signals are already connected, so this can call adjustUnits() while the list is still
  // empty; setupLineweightList() resets the unit flag afterwards.
  m_ui->rbInches->setChecked(settings()->GetInt(L"LWUNITS") == 0);
  m_ui->rbMillimeters->setChecked(!m_ui->rbInches->isChecked());
  m_ui->cBoxDisplayLW->setChecked(m_database && m_database->getLWDISPLAY());
  m_displayScale = settings()->GetReal(L"LWDISPSCALE");
  m_ui->cbDefaultLW->updateScale(m_displayScale);
  {
    // The scale read is the dialog's already; the spin box only shows it.
    const QSignalBlocker blocker(m_ui->sbScale);
    // The setting is a factor and the spin box shows a percentage: 0.55 appears as 55.
    m_ui->sbScale->setValue(m_displayScale * 100.0);
  }
  setupLineweightList();
}

// Defined here because unique_ptr needs the complete Ui_CVyDlgLineweight to delete it, and the
// header only declares that class.
CVyDlgLineweight::~CVyDlgLineweight() = default;

void CVyDlgLineweight::setupLineweightList()
{
  m_lineweights.clear();
  for (const auto& entry : kEntries)
  {
    const QString text = entry.translated ? tr(entry.text) : QString::fromLatin1(entry.text);
    // If two translated texts are the same, the earlier table entry wins.
    if (!m_lineweights.contains(text))
      m_lineweights.insert(text, entry.weight);
  }
  // The new items start with millimetre texts, so the flag must say so before adjustUnits()
  // compares it with the radio button.
  m_inchesShown = false;
  {
    // Clearing could otherwise signal a null current item and empty the label of the active
    // lineweight.
    const QSignalBlocker blocker(m_ui->listLW);
    m_ui->listLW->clear();
  }
  // QMap iterates in key order, so the rows are sorted by text and not by their place in the
  // table.
  for (auto it = m_lineweights.constBegin(); it != m_lineweights.constEnd(); ++it)
  {
    auto* item = new QListWidgetItem(
      QIcon(CVyQtLineWeightComboboxBase::createLineWeightPixmap(it.value(), m_displayScale, true)), it.key());
    item->setData(Qt::UserRole, int(it.value()));
    m_ui->listLW->addItem(item);
  }
  // Without a database the ByLayer row is selected.
  const int active = m_database ? int(m_database->getCELWEIGHT()) : int(OdDb::kLnWtByLayer);
  for (int i = 0; i < m_ui->listLW->count(); ++i)
    if (m_ui->listLW->item(i)->data(Qt::UserRole).toInt() == active)
    {
      m_ui->listLW->setCurrentRow(i);
      break;
    }
  adjustUnits();
}

void CVyDlgLineweight::adjustUnits()
{
  const bool inches = m_ui->rbInches->isChecked();
  // When both radio buttons signal the same switch, the second call ends here.
  if (m_inchesShown == inches)
    return;
  for (int i = 0; i < m_ui->listLW->count(); ++i)
  {
    QListWidgetItem* item = m_ui->listLW->item(i);
    const int weight = item->data(Qt::UserRole).toInt();
    // ByLayer, ByBlock and Default have no width to convert and keep their texts.
    if (weight < 0)
      continue;
    // A weight of 25 reads 0.010" (25 / 2540) or 0.25 mm (25 / 100).
    item->setText(inches ? QStringLiteral("%1\"").arg(weight / 2540.0, 0, 'f', 3)
                         : QStringLiteral("%1 mm").arg(weight / 100.0, 0, 'f', 2));
  }
  m_inchesShown = inches;
}

void CVyDlgLineweight::adjustCurrentLineweight(QListWidgetItem* current, QListWidgetItem*)
{
  m_ui->lblCurrentLW->setText(
    QStringLiteral("%1: %2").arg(tr("Active LineWeight"), current ? current->text() : QString()));
}

void CVyDlgLineweight::updateScale(double value)
{
  const double scale = value / 100.0;
  if (scale == m_displayScale)
    return;
  m_displayScale = scale;
  m_ui->cbDefaultLW->updateScale(m_displayScale);
  setupLineweightList();
}

void CVyDlgLineweight::applyAndExit()
{
  CVyApplicationServices* app = settings();
  app->SetInt(L"LWDEFAULT", int(m_ui->cbDefaultLW->getCurrentValue()));
  app->SetInt(L"LWUNITS", m_ui->rbInches->isChecked() ? 0 : 1);
  app->SetReal(L"LWDISPSCALE", m_displayScale);
  if (m_database)
  {
    m_database->setLWDISPLAY(m_ui->cBoxDisplayLW->isChecked());
    // With no current row, CELWEIGHT stays as it is.
    if (QListWidgetItem* item = m_ui->listLW->currentItem())
    {
      const QVariant stored = item->data(Qt::UserRole);
      if (stored.isValid())
        m_database->setCELWEIGHT(OdDb::LineWeight(stored.toInt()));
    }
  }
  CVyDialog::accept();
}
