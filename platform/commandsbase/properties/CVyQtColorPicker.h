#pragma once
#include "CVyDialog.h"

#include <QColor>
#include <QFrame>
#include <QString>

class OdCmColor;
class QLineEdit;

// The modal colour picker: the 255 index colours, ByLayer and ByBlock, and a field in which
// the choice is shown and may be typed ("ByLayer", "ByBlock", an index or "r,g,b").
class CVyQtColorPicker : public CVyDialog
{
  Q_OBJECT
public:
  CVyQtColorPicker(QWidget* parent, const QColor& initial, bool hideByLayerByBlock = false, bool modeless = false);

  // Whether "Foreground" may be the answer; the picker offers no swatch for it otherwise.
  void setWriteForeground(bool write) { m_writeForeground = write; }
  void setColor(const OdCmColor& color);
  // The choice as text: "ByLayer", "ByBlock", an index or "r,g,b".
  QString getActualColor() const;
  QLineEdit* colorField() const { return m_field; }

  // "ByLayer", "ByBlock", "Foreground", "None", a colour name of the first seven, the index,
  // or "r,g,b" for a true colour.
  static QString returnDisplayString(const OdCmColor& color);
  // The text getActualColor gives for a colour.
  static QString actualText(const OdCmColor& color);

private:
  void choose(const QString& text);

  QLineEdit* m_field;
  bool m_writeForeground = false;
};

// A swatch that shows one colour.
class CVyQtColorPickerColorField : public QFrame
{
public:
  explicit CVyQtColorPickerColorField(QWidget* parent = nullptr);
  void when_color_changed(const QColor& color);
  QColor color() const { return m_color; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_color;
};
