#pragma once
#include "VyQtWidgetOptionsBase.h"

#include <memory>

class QButtonGroup;
class Ui_CVyQtWidgetOptionsLineWeight;

// Page 266: the lineweight of new entities (CELWEIGHT), the display of lineweights
// (LWDISPLAY), the default lineweight, the sample scale and the unit lineweights are shown in.
class CVyQtWidgetOptionsLineWeight : public CVyQtWidgetOptionsBase
{
  Q_OBJECT
public:
  CVyQtWidgetOptionsLineWeight(QWidget* parent, CVyDatabase* database, CVyCommandContext* context);
  ~CVyQtWidgetOptionsLineWeight() override;

  void getKeywordsControlForSearch(std::vector<CVyString>* keys, QList<QObject*>* controls) const override;
  bool saveControls(CVyDatabase* database) override;
  void initControls(CVyDatabase* database) override;
  std::vector<CVyString> getKeywords() const override;

public slots:
  void adjustUnits();
  void updateScale(double scale);

private:
  void connectChanges(bool on);

  std::unique_ptr<Ui_CVyQtWidgetOptionsLineWeight> m_ui;
  QButtonGroup* m_units;
  double m_displayScale = 1.0;
};
