#pragma once
#include "VyQtWidgetOptionsBase.h"

#include <memory>

class Ui_CVyQtWidgetOptionsLineColorClass;

// Page 265 "Line Color": the colour of new entities (CECOLOR).
class CVyQtWidgetOptionsLineColor : public CVyQtWidgetOptionsBase
{
  Q_OBJECT
public:
  CVyQtWidgetOptionsLineColor(QWidget* parent, CVyDatabase* database, CVyCommandContext* context);
  ~CVyQtWidgetOptionsLineColor() override;

  void getKeywordsControlForSearch(std::vector<CVyString>* keys, QList<QObject*>* controls) const override;
  bool saveControls(CVyDatabase* database) override;
  void initControls(CVyDatabase* database) override;
  std::vector<CVyString> getKeywords() const override { return {CVyString(L"CECOLOR")}; }

public slots:
  void onCurrentIndexChanged(int index);

private:
  std::unique_ptr<Ui_CVyQtWidgetOptionsLineColorClass> m_ui;
  bool m_loading = false;
};
