#pragma once
#include <QFrame>
#include <QString>

class OdCmColor;

// The colour choice of the module's dialogs; here its display texts and its swatch.
class CVyQtColorPicker
{
public:
  // "ByLayer", "ByBlock", "Foreground", "None", a colour name of the first seven, the index,
  // or "r,g,b" for a true colour.
  static QString returnDisplayString(const OdCmColor& color);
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
