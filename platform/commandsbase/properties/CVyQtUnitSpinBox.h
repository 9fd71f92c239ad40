#pragma once
#include <QDoubleSpinBox>
#include <QLineEdit>

class CVyUserIO;

// A spin box of a value in a unit of the drawing (unit type 2: a plain number; 1: an angle,
// held in radians and shown and typed in degrees), with a default value; vyValueChanged
// reports every value the user sets.
class CVyQtUnitSpinBox : public QDoubleSpinBox
{
  Q_OBJECT
public:
  explicit CVyQtUnitSpinBox(QWidget* parent = nullptr);

  void setUnitType(int type) { m_unitType = type; }
  int unitType() const { return m_unitType; }
  void setDefaultValue(double value) { m_default = value; }
  double defaultValue() const { return m_default; }
  // The user-input service whose units the box shows; may be null.
  void setUserIO(CVyUserIO* io) { m_io = io; }
  // Whether an empty text gives back the default value.
  void setOptionFlag(bool on) { m_emptyIsDefault = on; }
  // Whether the text reads as a value inside the range.
  bool isValidValue() const;
  // The line edit inside the box.
  QLineEdit* editor() const { return lineEdit(); }

signals:
  void vyValueChanged(double value);

protected:
  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;

private:
  int m_unitType = 2;
  double m_default = 0.0;
  CVyUserIO* m_io = nullptr;
  bool m_emptyIsDefault = false;
};
