#pragma once
#include "CVyDialog.h"
#include "OdDb.h"

#include <QMap>
#include <QString>
#include <memory>

class OdDbDatabase;
class QListWidgetItem;
class Ui_CVyDlgLineweight;

// "Line Weight": the active lineweight (CELWEIGHT) picked from the standard lineweights, with
// the default lineweight, the display switch, the sample scale and the unit lineweights are
// shown in. Nothing is written before OK.
class CVyDlgLineweight : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgLineweight(OdDbDatabase* database, QWidget* parent);
  ~CVyDlgLineweight() override;
  int GetHelpId() const override { return 1931; }

public slots:
  void applyAndExit();
  void adjustUnits();
  void adjustCurrentLineweight(QListWidgetItem* current, QListWidgetItem* previous);
  void updateScale(double scale);

private:
  void setupLineweightList();

  std::unique_ptr<Ui_CVyDlgLineweight> m_ui;
  QMap<QString, OdDb::LineWeight> m_lineweights;
  OdDbDatabase* m_database;
  bool m_inchesShown = false;
  double m_displayScale = 1.0;
};
