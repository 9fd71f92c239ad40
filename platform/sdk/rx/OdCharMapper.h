#pragma once
#include "OdResult.h"
#include "OdString.h"

// The code pages of drawing files, numbered as the files store them.
enum OdCodePageId
{
  CP_UNDEFINED = 0,
  CP_ASCII = 1,
  CP_ANSI_1252 = 30,
  CP_ANSI_1258 = 44,
  CP_CNT = 45
};

// Between code-page numbers and their descriptions ("ANSI_1252", "dos437", ...), the texts a
// drawing's DWGCODEPAGE holds.
class OdCharMapper
{
public:
  // eOk with the description of a known number, else eInvalidIndex and an empty text.
  static OdResult codepageIdToDesc(OdCodePageId id, OdString& description);
  // eOk with the number of a known description (case does not matter), else eInvalidInput
  // and CP_UNDEFINED.
  static OdResult codepageDescToId(const OdString& description, OdCodePageId& id);
  // The code page of a text codec by its name ("windows-1251", "Shift_JIS", ...); encodings of
  // all characters (UTF-8) give the Western page, CP_ANSI_1252.
  static OdCodePageId codepageOfCodec(const OdString& codecName);
};
