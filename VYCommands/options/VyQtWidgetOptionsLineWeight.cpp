#include "VyQtWidgetOptionsLineWeight.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "ui_CVyQtWidgetOptionsLineWeight.h"

#include <QButtonGroup>

CVyQtWidgetOptionsLineWeight::CVyQtWidgetOptionsLineWeight(QWidget* parent, CVyDatabase* database,
                                                           CVyCommandContext* context)
  : CVyQtWidgetOptionsBase(parent, database, context), m_ui(new Ui_CVyQtWidgetOptionsLineWeight),
    m_units(new QButtonGroup(this))
{
  m_ui->setupUi(this);
  m_ui->cbDefaultLW->setDefaultLineweightMode(true);
  connect(m_ui->rbMillimeters, &QRadioButton::toggled, this, &CVyQtWidgetOptionsLineWeight::adjustUnits);
  connect(m_ui->rbInches, &QRadioButton::toggled, this, &CVyQtWidgetOptionsLineWeight::adjustUnits);
  connect(m_ui->sbScale, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyQtWidgetOptionsLineWeight::updateScale);
  m_units->setExclusive(true);
  m_units->addButton(m_ui->rbMillimeters);
  m_units->addButton(m_ui->rbInches);
  {
    const QSignalBlocker blocker(m_ui->sbScale);
    m_ui->sbScale->setOptionFlag(true);
    m_ui->sbScale->setSingleStep(1);
    m_ui->sbScale->setRange(10, 100);
    m_ui->sbScale->setUnitType(2);
    CVyDocument* document = context ? context->getDocument() : nullptr;
    m_ui->sbScale->setUserIO(document ? document->getUserIO() : nullptr);
  }
  m_ui->cbLW->adjustSize();
  m_ui->cbDefaultLW->adjustSize();
}

CVyQtWidgetOptionsLineWeight::~CVyQtWidgetOptionsLineWeight() = default;

std::vector<CVyString> CVyQtWidgetOptionsLineWeight::getKeywords() const
{
  return {CVyString(L"LWDEFAULT"), CVyString(L"LWDISPLAY"), CVyString(L"LWDISPSCALE"), CVyString(L"CELWEIGHT"),
          CVyString(L"LWUNITS")};
}

void CVyQtWidgetOptionsLineWeight::getKeywordsControlForSearch(std::vector<CVyString>* keys,
                                                               QList<QObject*>* controls) const
{
  if (keys)
    for (const CVyString& key : getKeywords())
      keys->push_back(key);
  if (controls)
    *controls << m_ui->label << m_ui->cBoxDisplayLW << m_ui->label_5 << m_ui->label_2 << m_ui->rbMillimeters;
}

// A change of the user's marks the page; the signals are off while it loads.
void CVyQtWidgetOptionsLineWeight::connectChanges(bool on)
{
  if (!on)
  {
    disconnect(m_ui->sbScale, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyQtWidgetOptionsBase::modified);
    disconnect(m_ui->cBoxDisplayLW, &QCheckBox::toggled, this, &CVyQtWidgetOptionsBase::modified);
    disconnect(m_ui->cbDefaultLW, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CVyQtWidgetOptionsBase::modified);
    disconnect(m_units, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CVyQtWidgetOptionsBase::modified);
    disconnect(m_ui->cbLW, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CVyQtWidgetOptionsBase::modified);
    return;
  }
  connect(m_ui->sbScale, &CVyQtUnitSpinBox::vyValueChanged, this, &CVyQtWidgetOptionsBase::modified);
  connect(m_ui->cBoxDisplayLW, &QCheckBox::toggled, this, &CVyQtWidgetOptionsBase::modified);
  connect(m_ui->cbDefaultLW, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CVyQtWidgetOptionsBase::modified);
  connect(m_units, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CVyQtWidgetOptionsBase::modified);
  connect(m_ui->cbLW, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CVyQtWidgetOptionsBase::modified);
}

void CVyQtWidgetOptionsLineWeight::initControls(CVyDatabase* database)
{
  connectChanges(false);
  m_ui->cbDefaultLW->setDefaultLineweightMode(true);
  m_ui->cbDefaultLW->setCurrentValue(OdDb::LineWeight(AppServices()->GetInt(L"LWDEFAULT")));
  m_ui->cBoxDisplayLW->setChecked(database && database->getLWDISPLAY());
  m_displayScale = AppServices()->GetReal(L"LWDISPSCALE");
  m_ui->sbScale->setValue(m_displayScale * 100.0);
  m_ui->sbScale->setDefaultValue(m_displayScale * 100.0);
  m_ui->cbDefaultLW->updateScale(m_displayScale);
  if (database)
    m_ui->cbLW->setCurrentValue(database->getCELWEIGHT());
  m_ui->rbInches->setChecked(AppServices()->GetInt(L"LWUNITS") == 0);
  m_ui->rbMillimeters->setChecked(!m_ui->rbInches->isChecked());
  connectChanges(true);
}

bool CVyQtWidgetOptionsLineWeight::saveControls(CVyDatabase* database)
{
  if (database && m_ui->cbLW->currentIndex() >= 0)
    database->setCELWEIGHT(m_ui->cbLW->getCurrentValue());
  AppServices()->SetInt(L"LWUNITS", m_ui->rbInches->isChecked() ? 0 : 1);
  AppServices()->SetInt(L"LWDEFAULT", int(m_ui->cbDefaultLW->getCurrentValue()));
  if (database)
    database->setLWDISPLAY(m_ui->cBoxDisplayLW->isChecked());
  AppServices()->SetReal(L"LWDISPSCALE", m_displayScale);
  return true;
}

void CVyQtWidgetOptionsLineWeight::adjustUnits()
{
  AppServices()->SetInt(L"LWUNITS", m_ui->rbInches->isChecked() ? 0 : 1);
}

void CVyQtWidgetOptionsLineWeight::updateScale(double value)
{
  const double scale = value / 100.0;
  const bool changed = scale != m_displayScale;
  m_displayScale = scale;
  if (changed)
    m_ui->cbDefaultLW->updateScale(m_displayScale);
}
