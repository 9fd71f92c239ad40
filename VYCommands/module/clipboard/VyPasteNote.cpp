#include "VyPasteNote.h"

#include "OdDbDatabase.h"
#include "OdDbMText.h"

namespace VyPasteNote
{
bool Available()
{
  return true;
}

OdSmartPtr<OdDbEntity> Make(OdDbDatabase* database, const QString& contents, const OdGePoint3d& location,
                            bool fitWidth)
{
  OdSmartPtr<OdDbMText> note = OdDbMText::createObject();
  // A pasted note takes the defaults with its parts; a note made from HTML without.
  note->setDatabaseDefaults(database, fitWidth);
  note->setContents(OdString(contents));
  if (database->getTEXTSTYLE().isNull())
    database->setTEXTSTYLE(database->getTextStyleStandardId());
  note->setTextStyle(database->getTEXTSTYLE());
  if (database->getTEXTSIZE() > 0.0)
    note->setTextHeight(database->getTEXTSIZE());
  if (fitWidth)
    note->setWidth(note->actualWidth() + 0.25 * note->textHeight());
  note->setLocation(location);
  return OdSmartPtr<OdDbEntity>(note.get());
}
}  // namespace VyPasteNote
