/*
 * Builds a multiline text entity from pasted text. Where the OdDbMText header is absent, the same
 * two functions compile to versions that report no support and return a null pointer, so callers
 * need no conditional code.
 */
#include "VyPasteNote.h"

#include "OdDbDatabase.h"
#include "OdDbEntity.h"

#if __has_include("OdDbMText.h")
#include "OdDbMText.h"
#define VY_HAVE_NOTES 1
#endif

namespace VyPasteNote
{
#ifdef VY_HAVE_NOTES
bool Available()
{
  return true;
}

OdSmartPtr<OdDbEntity> Make(OdDbDatabase* database, const QString& contents, const OdGePoint3d& location,
                            bool fitWidth)
{
  OdSmartPtr<OdDbMText> note = OdDbMText::createObject();
  note->setDatabaseDefaults(database, fitWidth);
  note->setContents(OdString(contents));
  // This sets the drawing's current text style, not just the note's.
  if (database->getTEXTSTYLE().isNull())
    database->setTEXTSTYLE(database->getTextStyleStandardId());
  note->setTextStyle(database->getTEXTSTYLE());
  note->setTextHeight(database->getTEXTSIZE());
  // Measured after contents, style and height, which all affect the width. An actual width of 10
  // at height 2 becomes 10.5.
  if (fitWidth)
    note->setWidth(note->actualWidth() + 0.25 * note->textHeight());
  note->setLocation(location);
  return OdSmartPtr<OdDbEntity>(note.get());
}
#else
bool Available()
{
  return false;
}

OdSmartPtr<OdDbEntity> Make(OdDbDatabase*, const QString&, const OdGePoint3d&, bool)
{
  return OdSmartPtr<OdDbEntity>();
}
#endif
}  // namespace VyPasteNote
