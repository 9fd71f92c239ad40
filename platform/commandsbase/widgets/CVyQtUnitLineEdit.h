#pragma once
#include <QLineEdit>

class CVyUserIO;

// A line edit for one number in the drawing's units: unit type 0 a distance, 1 an angle
// (radians in the user's sense, shown in the angular units), 2 a plain number (a scale, a
// count). The user input it is handed formats and parses; without one the number is shown
// and read plainly.
class CVyQtUnitLineEdit : public QLineEdit
{
  Q_OBJECT
public:
  enum UnitType
  {
    kDistance = 0,
    kAngle = 1,
    kNumber = 2
  };
  explicit CVyQtUnitLineEdit(QWidget* parent = nullptr);

  void setUnitConversion(CVyUserIO* io) { m_io = io; }
  void setUnitType(int type) { m_type = type; }
  int unitType() const { return m_type; }
  // Stores the value; with `show` the text becomes its formatted form.
  void setValue(double value, bool show);
  // The value of the text as typed; the last good value while the text does not read.
  double getValue() const;

private:
  bool parse(const QString& text, double& value) const;
  QString format(double value) const;

  CVyUserIO* m_io = nullptr;
  int m_type = kDistance;
  double m_value = 0.0;
};
