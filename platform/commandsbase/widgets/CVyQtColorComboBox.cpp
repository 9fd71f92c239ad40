/*
 * Fills a combo box with colours and translates between rows and colours. The rows stand in a
 * fixed order: an optional text row at the top, the standard colours, then the custom ones from
 * m_firstCustom on. Each colour row carries the packed colour value as its data, which is how
 * rowOf finds a row and getColor restores the colour. Code that inserts rows has to keep
 * m_firstCustom right, or clearCustomColors removes the wrong ones.
 */
#include "CVyQtColorComboBox.h"
#include "CVyColorNames.h"
#include "OdDbObjectId.h"

#include <QPixmap>

namespace
{
QIcon swatch(const OdCmColor& color)
{
  QPixmap pixmap(12, 12);
  if (color.isByACI() || color.isByColor())
  {
    const OdUInt32 rgb = color.isByColor() ? (OdUInt32(color.red()) << 16 | color.green() << 8 | color.blue())
                                           : OdCmColor::lookUpRGB(color.colorIndex());
    // The value has no alpha byte, which does not matter because fromRgb ignores alpha.
    pixmap.fill(QColor::fromRgb(rgb));
  }
  else
    pixmap.fill(Qt::transparent);
  return QIcon(pixmap);
}

OdCmColor indexColor(int index)
{
  OdCmColor c;
  c.setColorIndex(OdUInt16(index));
  return c;
}
} // namespace

CVyQtColorComboBoxBase::CVyQtColorComboBoxBase(QWidget* parent) : CVyQtComboBox(parent)
{
  // By default the list holds ByLayer, ByBlock and indices 1 to 7, so m_firstCustom is 9.
  setAdditionalTypes(false, false, true, true, false, false);
}

void CVyQtColorComboBoxBase::addColor(const OdCmColor& color, bool custom)
{
  QString text = ConvertColorToName(color);
  if (color.isForeground())
    text = tr("Foreground");
  else if (color.isNone())
    text = tr("None");
  addItem(swatch(color), text, QVariant(uint(color.color())));
  // Moving the border to the end is right only while no custom row exists, so standard colours
  // have to be added first.
  if (!custom)
    m_firstCustom = count();
}

void CVyQtColorComboBoxBase::setAdditionalTypes(bool foreground, bool none, bool byLayer, bool byBlock,
                                                bool trueColors, bool allIndices)
{
  // This removes the custom colours as well; a caller that wants them must add them again.
  clear();
  m_firstCustom = 0;
  if (foreground)
    addColor(OdCmColor(OdCmEntityColor::kForeground), false);
  if (none)
    addColor(OdCmColor(OdCmEntityColor::kNone), false);
  if (byLayer)
    addColor(OdCmColor(OdCmEntityColor::kByLayer), false);
  if (byBlock)
    addColor(OdCmColor(OdCmEntityColor::kByBlock), false);
  for (int i = 1; i <= 7; ++i)
    addColor(indexColor(i), false);
  if (trueColors)
    for (int i = 1; i <= 7; ++i)
    {
      const OdUInt32 rgb = OdCmColor::lookUpRGB(OdUInt16(i));
      OdCmColor c;
      // Each cast keeps the low 8 bits of the shifted value: 0xFF8000 gives 255, 128, 0.
      c.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
      addColor(c, false);
    }
  if (allIndices)
    for (int i = 8; i <= 255; ++i)
      addColor(indexColor(i), false);
  // The text row went with clear and is put back with its last text.
  if (m_hasActiveRow)
  {
    insertItem(0, m_activeText);
    ++m_firstCustom;
  }
}

void CVyQtColorComboBoxBase::setCustomText(const QString& text)
{
  m_activeText = text;
  if (m_hasActiveRow)
  {
    setItemText(0, text);
    return;
  }
  m_hasActiveRow = true;
  insertItem(0, text);
  // The new row pushes the others down by one. With the border left at 9 of 10 rows,
  // clearCustomColors would delete the last standard colour.
  ++m_firstCustom;
}

void CVyQtColorComboBoxBase::setCustomSelected(bool selected)
{
  if (selected && m_hasActiveRow)
    setCurrentIndex(0);
}

void CVyQtColorComboBoxBase::clearCustomColors()
{
  while (count() > m_firstCustom)
    removeItem(count() - 1);
}

int CVyQtColorComboBoxBase::rowOf(const OdCmColor& color)
{
  const int row = findData(QVariant(uint(color.color())));
  if (row >= 0)
    return row;
  // An unknown colour becomes a custom row at the end, so a lookup can lengthen the list and
  // clearCustomColors later removes that row.
  addColor(color, true);
  return count() - 1;
}

CVyQtColorComboBox::CVyQtColorComboBox(OdDbDatabase* database, bool resolveByLayer, QWidget* parent)
  : CVyQtColorComboBoxBase(parent), m_database(database), m_resolveByLayer(resolveByLayer)
{
}

void CVyQtColorComboBox::setColor(const OdCmColor& color, const OdDbObjectId&)
{
  setCurrentIndex(rowOf(color));
}

OdCmColor CVyQtColorComboBox::getColor() const
{
  OdCmColor color;
  // The text row has no data, so choosing it, or having no selection, returns a
  // default-constructed colour.
  if (currentIndex() >= 0 && currentData().isValid())
    color.setColor(currentData().toUInt());
  return color;
}
