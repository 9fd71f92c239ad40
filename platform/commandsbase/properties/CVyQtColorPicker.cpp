/*
 * Builds a colour dialog whose choice lives only in the text of m_field. The swatches, the two
 * name buttons, setColor and typing all write that field, and getActualColor reads it back; OK and
 * Cancel merely end the dialog. The text is not checked here, so a caller must be ready for
 * whatever was typed. Two conversions turn a colour into text: actualText gives the fixed form
 * used in the field, returnDisplayString a translated one for showing.
 */
#include "CVyQtColorPicker.h"

#include "OdCmColor.h"

#include "CVyQtDialogButtonBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CVyQtColorPicker::CVyQtColorPicker(QWidget* parent, const QColor&, bool hideByLayerByBlock, bool)
  : CVyDialog(parent, true)
{
  setWindowTitle(tr("Select Color"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int index = 1; index <= 255; ++index)
  {
    auto* swatch = new QToolButton(this);
    swatch->setObjectName(QStringLiteral("swatch%1").arg(index));
    swatch->setFixedSize(14, 14);
    swatch->setToolTip(QString::number(index));
    const QColor rgb = QColor::fromRgb(OdCmColor::lookUpRGB(static_cast<OdUInt16>(index)));
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(rgb.name()));
    // The index is captured by value, because the click comes long after the loop has ended.
    connect(swatch, &QToolButton::clicked, this, [this, index] { choose(QString::number(index)); });
    // Rows of 24, counted from 0 while the indexes start at 1: index 24 ends row 0, 25 starts row
    // 1, and 255 lands in row 10, column 14.
    grid->addWidget(swatch, (index - 1) / 24, (index - 1) % 24);
  }
  layout->addLayout(grid);
  auto* named = new QHBoxLayout;
  for (const char* name : {"ByLayer", "ByBlock"})
  {
    auto* button = new QPushButton(tr(name), this);
    button->setObjectName(name);
    button->setVisible(!hideByLayerByBlock);
    // The label is translated but the field gets the plain name, so getActualColor gives "ByLayer"
    // in every language.
    connect(button, &QPushButton::clicked, this, [this, name] { choose(QString::fromLatin1(name)); });
    named->addWidget(button);
  }
  named->addStretch();
  layout->addLayout(named);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(tr("&Color:"), this);
  // The field stays empty until setColor, a click or typing fills it.
  m_field = new QLineEdit(this);
  m_field->setObjectName("colorField");
  label->setBuddy(m_field);
  row->addWidget(label);
  row->addWidget(m_field);
  layout->addLayout(row);
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CVyQtColorPicker::choose(const QString& text)
{
  // Only fills the field; the dialog stays open until OK or Cancel.
  m_field->setText(text);
}

void CVyQtColorPicker::setColor(const OdCmColor& color)
{
  // Unless the foreground may be the answer, it is entered as index 7. The test is made now, so
  // setWriteForeground has to be called before setColor.
  if (color.colorMethod() == OdCmEntityColor::kForeground && !m_writeForeground)
  {
    m_field->setText(QStringLiteral("7"));
    return;
  }
  m_field->setText(actualText(color));
}

QString CVyQtColorPicker::getActualColor() const
{
  return m_field->text().trimmed();
}

QString CVyQtColorPicker::actualText(const OdCmColor& color)
{
  switch (color.colorMethod())
  {
  case OdCmEntityColor::kByLayer: return QStringLiteral("ByLayer");
  case OdCmEntityColor::kByBlock: return QStringLiteral("ByBlock");
  case OdCmEntityColor::kByColor:
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  case OdCmEntityColor::kForeground: return QStringLiteral("Foreground");
  // Index colours stay numbers here: index 1 gives "1", where returnDisplayString gives "Red".
  default: return QString::number(color.colorIndex());
  }
}

QString CVyQtColorPicker::returnDisplayString(const OdCmColor& color)
{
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
  // Indexes 1 to 7 map to kNames[0] to kNames[6] and are translated; 8 and above are shown as
  // numbers.
  return index >= 1 && index <= 7 ? tr(kNames[index - 1]) : QString::number(index);
}

CVyQtColorPickerColorField::CVyQtColorPickerColorField(QWidget* parent) : QFrame(parent) {}

void CVyQtColorPickerColorField::when_color_changed(const QColor& color)
{
  m_color = color;
  // Schedules a repaint, in which paintEvent uses the colour just stored.
  update();
}

void CVyQtColorPickerColorField::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  // contentsRect leaves out the frame drawn before, so the fill does not cover the border.
  painter.fillRect(contentsRect(), m_color);
}
