#pragma once
#include "OdDb.h"
#include "OdResult.h"
#include "OdString.h"

class OdDbDxfFiler;

// What attribute definitions and attributes hold beside their text: tag, prompt (definitions
// only), flags, field length and the position lock. Internal to the two classes.
struct OdDbAttributeData
{
  enum Flags
  {
    kInvisible = 1,
    kConstant = 2,
    kVerifiable = 4,
    kPreset = 8
  };
  OdString tag, prompt;
  OdInt16 flags = 0;
  OdUInt16 fieldLength = 0;
  bool lockPosition = false;

  // Raises OdError(eInvalidInput) for a tag that is empty or holds blanks.
  static OdString checkedTag(const OdString& tag);
  void setFlag(Flags f, bool on) { flags = OdInt16(on ? flags | f : flags & ~f); }
  bool flag(Flags f) const { return (flags & f) != 0; }
  // The fields of the subclass marker, with the vertical mode a file keeps there.
  void dxfOut(OdDbDxfFiler* filer, const wchar_t* marker, bool withPrompt, OdInt16 verticalMode) const;
  // eBadDxfFile for a missing tag; verticalMode is set when the file gives one.
  OdResult dxfIn(OdDbDxfFiler* filer, const wchar_t* marker, OdInt16& verticalMode);
};
