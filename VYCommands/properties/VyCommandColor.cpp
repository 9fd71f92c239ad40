/*
 * Asks for a colour, starting from the drawing's current one, and makes the answer the colour for
 * new entities.
 */
#include "VyCommandColor.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyPropertyInput.h"
#include "CVyQtSharedColorComboBox.h"
#include "CVyUserIO.h"
#include "OdCmColor.h"

#include <QCoreApplication>

OdString CVyCommandColor::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandColor", "-LINECOLOR",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandColor::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdSmartPtr<CVyDatabase> db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  // GetColor changes this local copy, so after a cancel or a keyword both CECOLOR and the list of
  // custom colours remain as they were.
  OdCmColor color = db->getCECOLOR();
  const int result =
    GetColor(io, color, true, true, CVyString(QCoreApplication::translate("CVyCommandColor", "Specify color")), true, false);
  if (result == kVyNormal)
  {
    CVyQtSharedColorComboBox::addColorToCustomList(color);
    db->setCECOLOR(color);
  }
  return result;
}
