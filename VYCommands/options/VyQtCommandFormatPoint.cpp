/*
 * Offers two ways to edit the point format: the Options dialog at start id 349, or
 * CVyDlgPointFormat working on the database of the context's document. Both drop the dialog's
 * result, so cancelling also returns kVyNormal.
 */
#include "VyQtCommandFormatPoint.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "VyDlgPointFormat.h"
#include "VyQtCommandOptions.h"

OdString CVyQtCommandFormatPoint::localName() const
{
  return VyOptionsOpening::LocalName("CVyQtCommandFormatPoint", "POINTFORMAT");
}

int CVyQtCommandFormatPoint::ExecuteOptionsDialog(CVyCommandContext* context)
{
  if (!context)
    return kVyError;
  VyOptionsOpening::Open(context, 349, false, 1971);
  return kVyNormal;
}

int CVyQtCommandFormatPoint::ExecuteOld(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!document)
    return kVyError;
  // The database comes from the document, which is why a missing one is turned away above.
  CVyDlgPointFormat dialog(OdSmartPtr<CVyDatabase>(document->GetDatabase()), context,
                           GetVySystemServices()->GetMainWidget());
  dialog.exec();
  return kVyNormal;
}
