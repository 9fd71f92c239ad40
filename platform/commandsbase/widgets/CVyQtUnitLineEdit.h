#pragma once
#include <QLineEdit>

class CVyUserIO;

// A field that holds one number: a distance in the drawing's units (unit type 0) read and
// shown through the user-input service's formatter when it has one, else a plain number.
class CVyQtUnitLineEdit : public QLineEdit
{
public:
  explicit CVyQtUnitLineEdit(QWidget* parent = nullptr, int unitType = 0);

  void setUserIO(CVyUserIO* io) { m_io = io; }
  // Shows the value; `formatted` shows it in the drawing's units, else as a plain number.
  void setValue(double value, bool formatted);
  // The value of the text; 0, and `ok` false, when the text is no number.
  double getValue(bool* ok = nullptr) const;

private:
  CVyUserIO* m_io = nullptr;
  int m_unitType;
};
