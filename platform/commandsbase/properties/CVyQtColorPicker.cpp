#include "CVyQtColorPicker.h"

#include "OdCmColor.h"

#include <QCoreApplication>
#include <QPainter>

QString CVyQtColorPicker::returnDisplayString(const OdCmColor& color)
{
  auto tr = [](const char* text) { return QCoreApplication::translate("CVyQtColorPicker", text); };
  switch (color.colorMethod())
  {
  case OdCmEntityColor::kByLayer: return tr("ByLayer");
  case OdCmEntityColor::kByBlock: return tr("ByBlock");
  case OdCmEntityColor::kForeground: return tr("Foreground");
  case OdCmEntityColor::kNone: return tr("None");
  case OdCmEntityColor::kByColor:
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  default: break;
  }
  static const char* const kNames[] = {"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"};
  const OdUInt16 index = color.colorIndex();
  return index >= 1 && index <= 7 ? tr(kNames[index - 1]) : QString::number(index);
}

CVyQtColorPickerColorField::CVyQtColorPickerColorField(QWidget* parent) : QFrame(parent) {}

void CVyQtColorPickerColorField::when_color_changed(const QColor& color)
{
  m_color = color;
  update();
}

void CVyQtColorPickerColorField::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(contentsRect(), m_color);
}
