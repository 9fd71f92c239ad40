#pragma once
#include "CVyQtLineTypeComboBox.h"

#include <QLabel>

class CVyUserIO;
class OdDbObjectId;

// A label that shows a number in the drawing's units (unit type 0: a distance).
class CVyQtUnitLabel : public QLabel
{
public:
  explicit CVyQtUnitLabel(QWidget* parent = nullptr);
  void setUnitType(int type) { m_type = type; }
  int unitType() const { return m_type; }
  // The user input whose units format the number.
  void setUserIO(CVyUserIO* io) { m_io = io; }
  void setValue(double value);
  double value() const { return m_value; }

private:
  int m_type = 0;
  CVyUserIO* m_io = nullptr;
  double m_value = 0.0;
};
