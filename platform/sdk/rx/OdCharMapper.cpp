/*
 * Translates between code-page numbers, description texts and codec names. One table serves both
 * directions: the place of a text in it gives the number. codepageOfCodec first turns a codec name
 * into a description and then has codepageDescToId find the number.
 */
#include "OdCharMapper.h"

#include <QRegularExpression>

namespace
{
// By number, from 1: the descriptions drawing files use.
const char* const kDescriptions[] = {
  "ascii",     "iso8859-1", "iso8859-2", "iso8859-3", "iso8859-4", "iso8859-5", "iso8859-6", "iso8859-7",
  "iso8859-8", "iso8859-9", "dos437",    "dos850",    "dos852",    "dos855",    "dos857",    "dos860",
  "dos861",    "dos863",    "dos864",    "dos865",    "dos869",    "dos932",    "mac-roman", "big5",
  "ksc5601",   "johab",     "dos866",    "ANSI_1250", "ANSI_1251", "ANSI_1252", "gb2312",    "ANSI_1253",
  "ANSI_1254", "ANSI_1255", "ANSI_1256", "ANSI_1257", "ANSI_874",  "ANSI_932",  "ANSI_936",  "ANSI_949",
  "ANSI_950",  "ANSI_1361", "ANSI_1200", "ANSI_1258"};
// Entry i belongs to number i + 1, so 44 texts go with a CP_CNT of 45. The check covers the count
// only; the order has to be kept by hand.
static_assert(sizeof(kDescriptions) / sizeof(kDescriptions[0]) == CP_CNT - 1, "one description per code page");
} // namespace

OdResult OdCharMapper::codepageIdToDesc(OdCodePageId id, OdString& description)
{
  if (id <= CP_UNDEFINED || id >= CP_CNT)
  {
    description = OdString();
    return eInvalidIndex;
  }
  description = OdString(QString::fromLatin1(kDescriptions[id - 1]));
  return eOk;
}

OdResult OdCharMapper::codepageDescToId(const OdString& description, OdCodePageId& id)
{
  const QString text = description.toQString().trimmed();
  for (int i = 1; i < CP_CNT; ++i)
    if (text.compare(QLatin1String(kDescriptions[i - 1]), Qt::CaseInsensitive) == 0)
    {
      id = OdCodePageId(i);
      return eOk;
    }
  id = CP_UNDEFINED;
  return eInvalidInput;
}

OdCodePageId OdCharMapper::codepageOfCodec(const OdString& codecName)
{
  const QString name = codecName.toQString().toLower();
  static const struct
  {
    const char* codec;
    const char* description;
  } kCodecs[] = {{"shift_jis", "ANSI_932"}, {"gbk", "ANSI_936"},    {"gb2312", "ANSI_936"},  {"gb18030", "ANSI_936"},
                 {"euc-kr", "ANSI_949"},    {"big5", "ANSI_950"},   {"tis-620", "ANSI_874"},
                 {"ibm866", "dos866"},      {"macintosh", "mac-roman"}, {"us-ascii", "ascii"}};
  // Stays undefined until one of the three steps below finds a page; a failed lookup also sets it
  // back to CP_UNDEFINED.
  OdCodePageId id = CP_UNDEFINED;
  for (const auto& c : kCodecs)
    if (name == QLatin1String(c.codec))
      codepageDescToId(OdString(QString::fromLatin1(c.description)), id);
  // "windows-1251" and "cp1251" both become "ANSI_1251", the 29th text, and so give 29.
  const QRegularExpressionMatch windows = QRegularExpression(QStringLiteral("^(windows|cp)-?(\\d+)$")).match(name);
  if (windows.hasMatch())
    codepageDescToId(OdString(QStringLiteral("ANSI_") + windows.captured(2)), id);
  const QRegularExpressionMatch iso = QRegularExpression(QStringLiteral("^iso-?8859-(\\d+)$")).match(name);
  if (iso.hasMatch())
    codepageDescToId(OdString(QStringLiteral("iso8859-") + iso.captured(1)), id);
  // "iso-8859-15" passes the pattern, but "iso8859-15" is not in the table, so it ends here as
  // CP_ANSI_1252, just like a name that fits no rule.
  return id == CP_UNDEFINED ? CP_ANSI_1252 : id;
}
