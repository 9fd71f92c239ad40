#include "CVyQtColorComboBox.h"

#include "CVyColorNames.h"
#include "OdDbLayerTable.h"

#include <QPixmap>

namespace
{
QIcon swatch(const OdCmColor& shown)
{
  QPixmap pixmap(12, 12);
  OdUInt32 rgb = 0xFFFFFF;
  if (shown.isByColor())
    rgb = shown.color() & 0xFFFFFF;
  else if (shown.isByACI())
    rgb = OdCmColor::lookUpRGB(shown.colorIndex());
  pixmap.fill(QColor(QRgb(rgb)));
  return QIcon(pixmap);
}

OdCmColor layerColor(const OdDbObjectId& layerId)
{
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(layerId.openObject().get());
  return layer ? layer->color() : OdCmColor(OdCmEntityColor::kByACI);
}
} // namespace

CVyQtColorComboBox::CVyQtColorComboBox(QWidget* parent, OdDbDatabase* database)
  : QComboBox(parent), m_database(database)
{
  addItem(QString());
  addColor(OdCmColor(OdCmEntityColor::kByBlock));
  addColor(OdCmColor(OdCmEntityColor::kByLayer));
  for (OdUInt16 index = 1; index <= 7; ++index)
  {
    OdCmColor color;
    color.setColorIndex(index);
    addColor(color);
  }
}

void CVyQtColorComboBox::addColor(const OdCmColor& color)
{
  addItem(swatch(color), ConvertColorToName(color).toQString(), QVariant(quint32(color.color())));
}

void CVyQtColorComboBox::setCustomText(const QString& text)
{
  setItemText(0, text);
}

void CVyQtColorComboBox::setCustomSelected(bool selected)
{
  if (selected)
    setCurrentIndex(0);
}

OdCmColor CVyQtColorComboBox::colorAt(const QComboBox* list, int index)
{
  OdCmColor color;
  const QVariant data = list->itemData(index);
  if (data.isValid())
    color.setColor(data.toUInt());
  return color;
}

OdCmColor CVyQtColorComboBox::getColor() const
{
  return colorAt(this, currentIndex());
}

void CVyQtColorComboBox::setColor(const OdCmColor& color, const OdDbObjectId& layerId)
{
  setItemIcon(2, swatch(layerColor(layerId)));
  int found = findData(QVariant(quint32(color.color())));
  if (found < 1)
  {
    addColor(color);
    found = count() - 1;
  }
  setCurrentIndex(found);
}
