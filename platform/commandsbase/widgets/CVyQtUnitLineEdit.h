#pragma once
#include <QLineEdit>

class CVyUnitsFormatter;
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
  // The value an empty text stands for, and the value the field goes back to.
  void setDefaultValue(double value)
  {
    m_default = value;
    m_hasDefault = true;
  }
  double defaultValue() const { return m_default; }
  // Whether the text reads as a value (an empty text gives the default value, when set).
  bool isValidValue() const;
  // Shows the stored value in its formatted form again.
  void revalidate() { setText(format(m_value)); }
  // Takes the typed text as the value now, as leaving the edit would.
  void forceEditingFinish();

signals:
  // The value changed by setValue, or editing finished with a text that reads.
  void valueChanged(double value);

private:
  bool takeText();
  bool parse(const QString& text, double& value) const;
  QString format(double value) const;
  static QString formatAngle(const CVyUnitsFormatter& units, double value);

  CVyUserIO* m_io = nullptr;
  int m_type = kDistance;
  double m_value = 0.0;
  double m_default = 0.0;
  bool m_hasDefault = false;
};
