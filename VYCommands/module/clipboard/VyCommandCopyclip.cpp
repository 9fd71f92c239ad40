/*
 * Copies the selection through the shared base and clears such a copy from the clipboard on
 * destruction.
 */
#include "VyCommandCopyclip.h"

#include "VyMimeInner.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

CVyCommandCopyclip::CVyCommandCopyclip()
{
  AddFlags(0x24000002);
}

CVyCommandCopyclip::~CVyCommandCopyclip()
{
  // The command can be destroyed when no GUI application exists, and the clipboard needs one; the
  // cast gives null for a null instance too.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  if (data && data->hasFormat(QLatin1String(CVyMimeInner::kClipRecordFormat)))
    clipboard->clear(QClipboard::Clipboard);
}

OdString CVyCommandCopyclip::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandCopyclip", "CLIPBOARDCOPY",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandCopyclip::Execute(CVyCommandContext* context)
{
  // No base point is given, so the origin is ignored and the selection's lower corner serves.
  return copyIntoClip(context, false, false, OdGePoint3d::kOrigin);
}
