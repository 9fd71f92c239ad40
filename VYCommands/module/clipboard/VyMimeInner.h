#pragma once
#include "CVyString.h"
#include "OdGePoint3d.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class QMimeData;
class QStringList;

// The clipboard formats of a drawing copy and the clip record that names its temporary
// drawing file.
namespace CVyMimeInner
{
// The whole temporary drawing file.
extern const char* const kDrawingFileFormat;  // "AutoCAD.r14"
// The clip record.
extern const char* const kClipRecordFormat;   // "AutoCad.r18"

const int kNameUnits = 260;
const int kStoredNameBytes = 1024;  // at most 256 code units of a name are stored

// The clip record, byte for byte: 2168 bytes, little-endian, names as UTF-32 code units.
template <class CharT>
struct CVyClipDataConstr
{
  CVyClipDataConstr(const CVyString& tempFileName, const CVyString& sourceFileName, const OdGePoint3d& basePoint);

  CharT tempFileName[kNameUnits];
  CharT sourceFileName[kNameUnits];
  CharT signature[4];
  std::int32_t flags;
  std::int32_t padding;
  double basePoint[3];
  std::int32_t reserved1;
  std::int32_t reserved2;
  char reserved3[32];

  QByteArray toByteArray() const { return QByteArray(reinterpret_cast<const char*>(this), sizeof(*this)); }
};

using ClipRecord = CVyClipDataConstr<wchar_t>;
const int kClipRecordSize = 2168;
static_assert(sizeof(wchar_t) == 4, "the clip record holds UTF-32 code units");
static_assert(sizeof(ClipRecord) == kClipRecordSize, "the clip record is 2168 bytes");
static_assert(offsetof(ClipRecord, sourceFileName) == 1040, "layout");
static_assert(offsetof(ClipRecord, signature) == 2080, "layout");
static_assert(offsetof(ClipRecord, flags) == 2096, "layout");
static_assert(offsetof(ClipRecord, basePoint) == 2104, "layout");
static_assert(offsetof(ClipRecord, reserved1) == 2128, "layout");
static_assert(offsetof(ClipRecord, reserved3) == 2136, "layout");

// What a reader takes from a record. Every name is read inside its own field only.
struct ClipRecordFields
{
  CVyString tempFileName;
  CVyString sourceFileName;
  OdGePoint3d basePoint;
};

// False unless `data` is exactly one record.
bool ReadClipRecord(const QByteArray& data, ClipRecordFields& fields);
// True when the MIME data holds a record (exact format name) whose temporary file name is
// exactly `fileName`.
bool RecordNamesFile(const QMimeData* data, const CVyString& fileName);
// The temporary file named by the MIME data's record, or empty when it holds none.
CVyString RecordFileName(const QMimeData* data);

// The format among `formats` that holds the drawing copy: the highest-numbered
// "AutoCAD.r<n>" (any case), else the highest-numbered native wrapped form; empty if none.
QString ChooseDrawingFormat(const QStringList& formats);
}  // namespace CVyMimeInner
