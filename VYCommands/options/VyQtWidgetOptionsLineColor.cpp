#include "VyQtWidgetOptionsLineColor.h"

#include "CVyDatabase.h"
#include "ui_CVyQtWidgetOptionsLineColor.h"

CVyQtWidgetOptionsLineColor::CVyQtWidgetOptionsLineColor(QWidget* parent, CVyDatabase* database,
                                                         CVyCommandContext* context)
  : CVyQtWidgetOptionsBase(parent, database, context), m_ui(new Ui_CVyQtWidgetOptionsLineColorClass)
{
  m_ui->setupUi(this);
  connect(m_ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &CVyQtWidgetOptionsLineColor::onCurrentIndexChanged);
}

CVyQtWidgetOptionsLineColor::~CVyQtWidgetOptionsLineColor() = default;

void CVyQtWidgetOptionsLineColor::onCurrentIndexChanged(int)
{
  // Loading the page is no change of the user's.
  if (!m_loading)
    emit modified();
}

void CVyQtWidgetOptionsLineColor::initControls(CVyDatabase* database)
{
  if (!database)
    return;
  m_loading = true;
  m_ui->comboBox->setColor(database->getCECOLOR(), database->getCLAYER());
  m_loading = false;
}

bool CVyQtWidgetOptionsLineColor::saveControls(CVyDatabase* database)
{
  if (database)
    database->setCECOLOR(m_ui->comboBox->getColor());
  return true;
}

void CVyQtWidgetOptionsLineColor::getKeywordsControlForSearch(std::vector<CVyString>* keys, QList<QObject*>* controls) const
{
  if (keys)
    keys->push_back(CVyString(L"CECOLOR"));
  if (controls)
    controls->append(m_ui->comboBox);
}
