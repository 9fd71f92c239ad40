/*
 * Builds the drawing style of a text from its own width factor and angle, and adds the font files
 * of its style record unless the id is null, the record is a shape file or opening raises an
 * OdError.
 */
#include "OdDbGiTextStyle.h"
#include "OdDbTextStyleTable.h"
#include "OdError.h"

OdGiTextStyle odDbGiTextStyle(const OdDbObjectId& styleId, double widthFactor, double obliquingAngle)
{
  OdGiTextStyle style;
  style.setWidthFactor(widthFactor);
  style.setObliquingAngle(obliquingAngle);
  if (styleId.isNull())
    return style;
  try
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead));
    // A shape file holds symbols, not characters.
    if (record && !record->isShapeFile())
    {
      style.setFileName(record->fileName());
      style.setBigFontFileName(record->bigFontFileName());
    }
  }
  catch (const OdError&)
  {
  }
  return style;
}
