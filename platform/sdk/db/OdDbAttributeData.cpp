/*
 * Reads and writes the fields that attributes and their definitions share, and checks tags set by
 * callers. Writing to a file leaves out default values, and reading resets the fields first, so
 * what was left out comes back as its default. Other filers get the field length and lock every
 * time.
 */
#include "OdDbAttributeData.h"
#include "OdDbFiler.h"
#include "OdError.h"

OdString OdDbAttributeData::checkedTag(const OdString& tag)
{
  if (tag.isEmpty() || tag.find(L' ') >= 0 || tag.find(L'\t') >= 0)
    throw OdError(eInvalidInput);
  return tag;
}

void OdDbAttributeData::dxfOut(OdDbDxfFiler* f, const wchar_t* marker, bool withPrompt, OdInt16 vert) const
{
  f->wrSubclassMarker(marker);
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  // Written every time, since the reader takes the first 280 as the version; without it a
  // following lock would be skipped as one.
  f->wrInt16(280, 0);
  if (withPrompt)
    f->wrString(3, prompt);
  f->wrString(2, tag);
  f->wrInt16(70, flags);
  if (!file || fieldLength != 0)
    f->wrInt16(73, OdInt16(fieldLength));
  // Other filers do not get the mode here, and the reader then leaves the caller's value alone.
  if (file && vert != 0)
    f->wrInt16(74, vert);
  if (!file || lockPosition)
    f->wrBool(280, lockPosition);
}

OdResult OdDbAttributeData::dxfIn(OdDbDxfFiler* f, const wchar_t* marker, OdInt16& vert)
{
  // A file whose object lacks this marker gives none of its fields, which are needed.
  if (!f->atSubclassData(marker))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  bool versionRead = false;
  // Clears old values so that groups missing from the input do not keep them.
  tag = prompt = OdString();
  flags = 0;
  fieldLength = 0;
  lockPosition = false;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 2: tag = f->rdString(); break;
    case 3: prompt = f->rdString(); break;
    case 70: flags = f->rdInt16(); break;
    case 73: fieldLength = OdUInt16(f->rdInt16()); break;
    case 74: vert = f->rdInt16(); break;
    case 280:
      // The first 280 is the version of the fields, the second the position lock.
      if (versionRead)
        lockPosition = f->rdBool();
      else
        f->rdInt();
      versionRead = true;
      break;
    default: break;
    }
  }
  tag.trimLeft();
  tag.trimRight();
  // An empty tag is refused from any filer, though by now the other fields have been replaced.
  return tag.isEmpty() ? eBadDxfFile : eOk;
}
