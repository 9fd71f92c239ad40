/*
 * Hands over to the mirror command's shared routine with its second argument true and returns that
 * routine's result unchanged.
 */
#include "VyCommandFlip.h"

#include "VyCommandMirror.h"

#include <QCoreApplication>

OdString CVyCommandFlip::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandFlip", "FLIP", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandFlip::Execute(CVyCommandContext* context)
{
  return CVyCommandMirror::MirrorFlip(context, true);
}
