/*
 * Sets the drawing's current colour from the colour picker, or passes the work to the command line
 * twin when no dialog should appear. The picker starts with the current colour, and its answer
 * comes back as text that ApplyPickerText() turns into a colour again. The result goes to the
 * custom colour list and to CECOLOR.
 */
#include "VyQtCommandColor.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyMainWindow.h"
#include "CVyQtColorPicker.h"
#include "CVyQtSharedColorComboBox.h"
#include "CVySystemServices.h"
#include "OdCmColor.h"
#include "VyCommandColor.h"

#include <QCoreApplication>
#include <QStringList>

OdString CVyQtCommandColor::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandColor", "LINECOLOR",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// The form of the text decides: a ByLayer or ByBlock name, three parts such as 12,34,56, or an
// index of at most three characters.
void CVyQtCommandColor::ApplyPickerText(const QString& text, OdCmColor& color)
{
  if (text.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
    color.setColorMethod(OdCmEntityColor::kByLayer);
  else if (text.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
    color.setColorMethod(OdCmEntityColor::kByBlock);
  else if (text.size() > 3 && text.count(QLatin1Char(',')) == 2)
  {
    const QStringList parts = text.split(QLatin1Char(','));
    // A part that is no number reads as 0; each part gives its low eight bits.
    color.setRGB(OdUInt8(parts[0].toInt() & 0xff), OdUInt8(parts[1].toInt() & 0xff), OdUInt8(parts[2].toInt() & 0xff));
  }
  else if (text.size() <= 3)
  {
    // Only an index colour of 1 to 255 is taken; other short texts keep the colour.
    bool ok = false;
    const int index = text.toInt(&ok);
    // So 0, 256 and a word like red all leave the colour unchanged.
    if (ok && index >= 1 && index <= 255)
      color.setColorIndex(OdUInt16(index));
  }
}

int CVyQtCommandColor::Execute(CVyCommandContext* context)
{
  OdSmartPtr<CVyDatabase> db = GetActiveVyDatabase(context);
  const int state = db ? db->getCMDACTIVE() : 0;
  // Bit 4 always leads to the twin, bit 32 only when a context asks for no dialogs.
  if ((state & 4) || ((state & 32) && context && !context->DialogsWanted()))
  {
    CVyCommandColor twin;
    return twin.Execute(context);
  }
  if (!db)
    return kVyError;
  CVyQtColorPicker picker(GetVySystemServices()->GetMainWindow(), Qt::black, false, false);
  OdCmColor color = db->getCECOLOR();
  picker.setWriteForeground(false);
  picker.setColor(color);
  const int answer = picker.exec();
  if (answer == 0)
    return kVyCancel;
  if (answer != 1)
    return kVyError;
  // The colour still holds CECOLOR here, so a text that cannot be read writes the old value back.
  ApplyPickerText(picker.getActualColor(), color);
  CVyQtSharedColorComboBox::addColorToCustomList(color);
  db->setCECOLOR(color);
  return kVyNormal;
}
