/*
 * Turns property values into the text a person reads, and typed text back into values. The way to
 * text follows the type that the variant holds, while the way back needs the type from the caller,
 * since text alone does not tell it. Numbers and transparencies that cannot be read come back as
 * an empty variant, which callers must check for before applying it. No state is kept between
 * calls.
 */
#include "CVyPropertiesWindow.h"
#include "CVyUtils.h"

#include "OdDbDictionary.h"
#include "OdDbSymbolTable.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyPropertiesWindow", text);
}

QString objectName(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject();
  if (!object)
    return QString();
  // Symbol table records carry their own name; other objects are looked up by id in the dictionary
  // that owns them. Without such an owner the text is empty.
  if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object.get()))
    return CVyUtils::cvtByNameToDisplayName(CVyString(record->getName())).toQString();
  OdDbDictionaryPtr owner = OdDbDictionary::cast(object->ownerId().openObject().get());
  return owner ? owner->nameAt(id).toQString() : QString();
}

QString transparencyText(const OdCmTransparency& transparency)
{
  if (transparency.isByLayer())
    return CVyUtils::cvtByNameToDisplayName(CVyString(L"ByLayer")).toQString();
  if (transparency.isByBlock())
    return CVyUtils::cvtByNameToDisplayName(CVyString(L"ByBlock")).toQString();
  // Alpha 127 is 50.2 per cent and shows as 50. The rounding makes up for the truncation in
  // ConvertTextToTransparency: 50 becomes 127.5, is stored as 127 and reads 50 again.
  return QString::number(int(std::lround(100.0 - transparency.alpha() * 100.0 / 255.0)));
}
} // namespace

QString CVyPropertiesWindow::ConvertVariantToText(const CVyVariant& value, const CVyPropertyDescription* property)
{
  switch (value.type())
  {
  case CVyVariant::kBool: return value.toBool() ? tr("Yes") : tr("No");
  case CVyVariant::kDouble: return QString::number(value.toDouble(), 'g', 6);
  case CVyVariant::kString: return value.toString().toQString();
  case CVyVariant::kInt: return QString::number(value.toInt());
  case CVyVariant::kColor: return value.toColor().colorNameForDisplay().toQString();
  case CVyVariant::kObjectId: return objectName(value.toObjectId());
  case CVyVariant::kTransparency: return transparencyText(value.toTransparency());
  case CVyVariant::kCollection:
  {
    const CVyVariantCollectionElement element = value.collection()->currentElement();
    return element.value ? ConvertVariantToText(*element.value, property) : QString();
  }
  default: return QString();
  }
}

CVyVariant CVyPropertiesWindow::ConvertTextToVariant(const QString& text, int type)
{
  bool ok = false;
  if (type == CVyVariant::kDouble)
  {
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? CVyVariant(value) : CVyVariant();
  }
  if (type == CVyVariant::kInt)
  {
    const int value = text.trimmed().toInt(&ok);
    return ok ? CVyVariant(value) : CVyVariant();
  }
  return CVyVariant(CVyString(text));
}

CVyVariant CVyPropertiesWindow::ConvertTextToTransparency(const QString& text)
{
  const QString name = CVyUtils::cvtByNameFromDisplayName(CVyString(text.trimmed())).toQString();
  OdCmTransparency transparency;
  // A newly made transparency is ByLayer, so it is returned as it stands.
  if (name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
    return CVyVariant(transparency);
  if (name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
  {
    transparency.setMethod(OdCmTransparency::kByBlock);
    return CVyVariant(transparency);
  }
  bool ok = false;
  const int percent = text.trimmed().toInt(&ok);
  if (!ok || percent < 0 || percent > 90)
    return CVyVariant();
  // Whole opacity at 0 per cent; the alpha is truncated, as the layer commands do it.
  transparency.setAlpha(OdUInt8(int((100.0 - percent) / 100.0 * 255.0)));
  return CVyVariant(transparency);
}
