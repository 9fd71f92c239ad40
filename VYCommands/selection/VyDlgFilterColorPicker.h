#pragma once
#include "CVyDialog.h"
#include "OdCmColor.h"

class CVyQtColorComboBox;
class CVyQtComboBox;

// Asks the relation and colour of a colour condition; OK stores them in `color` and
// `relation`, which the caller reads afterwards.
class CVyDlgFilterColorPicker : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgFilterColorPicker(QWidget* parent = nullptr);
  void setCurrentIndexColor(int index);
  void setRelation(const QString& relation);

  OdCmColor color;
  QString relation;

public slots:
  void accept() override;
  void reject() override;

private:
  CVyQtComboBox* m_relation;
  CVyQtColorComboBox* m_colors;
};
