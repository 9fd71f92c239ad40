/*
 * Writes and reads the clip record that names a drawing copy's temporary file, and picks the
 * clipboard format that holds the copy. The constructor fills the record's fixed layout;
 * ReadClipRecord takes the names and base point back out by the same offsets, and the two record
 * queries build on it. Reading goes by exact size and bounded fields, since the bytes may come
 * from another program.
 */
#include "VyMimeInner.h"

#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace CVyMimeInner
{
const char* const kDrawingFileFormat = "AutoCAD.r14";
const char* const kClipRecordFormat = "AutoCad.r18";

namespace
{
const char* const kPlainPrefix = "AutoCAD.r";
const char* const kWrappedPrefix = "application/x-qt-windows-mime;value=\"AutoCAD.r";

template <class CharT>
void storeName(CharT (&field)[kNameUnits], const CVyString& name)
{
  // Four bytes per unit plus the ending zero: 10 characters take 44 bytes. A name of 300 is cut to
  // 1024 bytes, 256 units, without its zero; the field's last four units, zeroed by the
  // constructor, then end it.
  const std::size_t bytes = std::min<std::size_t>(4u * static_cast<std::size_t>(name.getLength()) + 4u,
                                                  static_cast<std::size_t>(kStoredNameBytes));
  std::memcpy(field, name.c_str(), bytes);
}

// Reads a name of at most kNameUnits code units starting at `offset`, up to its first zero.
CVyString readName(const QByteArray& data, int offset)
{
  std::wstring name;
  for (int unit = 0; unit < kNameUnits; ++unit)
  {
    std::uint32_t code = 0;
    // Copied out because the byte array need not be aligned for a 32-bit read.
    std::memcpy(&code, data.constData() + offset + 4 * unit, 4);
    if (code == 0)
      break;
    // A code unit that is no character ends the name as well.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      break;
    name += static_cast<wchar_t>(code);
  }
  return CVyString(name);
}

// The number after the prefix; a rest that is not a decimal integer counts as 0.
int formatNumber(const QString& rest)
{
  bool ok = false;
  const int n = rest.toInt(&ok, 10);
  return ok ? n : 0;
}

QString chooseWithPrefix(const QStringList& formats, const QString& prefix, bool wrapped)
{
  QString chosen;
  int best = 0;
  for (const QString& format : formats)
  {
    if (!format.startsWith(prefix, Qt::CaseInsensitive))
      continue;
    QString rest = format.mid(prefix.size());
    if (wrapped)
    {
      const int quote = rest.indexOf(QLatin1Char('"'));
      // Without the cut, the rest 18" would not parse and would count as 0.
      if (quote >= 0)
        rest.truncate(quote);
    }
    const int n = formatNumber(rest);
    // The first match is taken even with number 0; later ones must be higher, so equal numbers
    // keep the earlier format.
    if (chosen.isEmpty() || n > best)
    {
      chosen = format;
      best = n;
    }
  }
  return chosen;
}
}  // namespace

template <class CharT>
CVyClipDataConstr<CharT>::CVyClipDataConstr(const CVyString& tempFile, const CVyString& sourceFile,
                                             const OdGePoint3d& point)
{
  // Must come before the fields are set. It also clears padding and name tails, which toByteArray
  // copies out with the rest.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  signature[0] = 'R';
  signature[1] = '1';
  signature[2] = '5';
  flags = 1;
  basePoint[0] = point.x;
  basePoint[1] = point.y;
  basePoint[2] = point.z;
  reserved2 = 1;
  storeName(tempFileName, tempFile);
  storeName(sourceFileName, sourceFile);
}

// The constructor's body is visible only here, so each character type in use needs its own
// instantiation.
template struct CVyClipDataConstr<wchar_t>;

bool ReadClipRecord(const QByteArray& data, ClipRecordFields& fields)
{
  if (data.size() != kClipRecordSize)
    return false;
  fields.tempFileName = readName(data, static_cast<int>(offsetof(ClipRecord, tempFileName)));
  fields.sourceFileName = readName(data, static_cast<int>(offsetof(ClipRecord, sourceFileName)));
  double xyz[3];
  std::memcpy(xyz, data.constData() + offsetof(ClipRecord, basePoint), sizeof(xyz));
  fields.basePoint = OdGePoint3d(xyz[0], xyz[1], xyz[2]);
  return true;
}

CVyString RecordFileName(const QMimeData* data)
{
  if (!data || !data->hasFormat(QLatin1String(kClipRecordFormat)))
    return CVyString();
  ClipRecordFields fields;
  if (!ReadClipRecord(data->data(QLatin1String(kClipRecordFormat)), fields))
    return CVyString();
  return fields.tempFileName;
}

bool RecordNamesFile(const QMimeData* data, const CVyString& fileName)
{
  const CVyString named = RecordFileName(data);
  // The empty test keeps data without a record from matching an empty `fileName`.
  return !named.isEmpty() && named == fileName;
}

QString ChooseDrawingFormat(const QStringList& formats)
{
  // A plain name wins over a wrapped one even when the wrapped number is higher.
  const QString plain = chooseWithPrefix(formats, QLatin1String(kPlainPrefix), false);
  if (!plain.isEmpty())
    return plain;
  return chooseWithPrefix(formats, QLatin1String(kWrappedPrefix), true);
}
}  // namespace CVyMimeInner
