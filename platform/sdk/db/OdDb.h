#pragma once
#include <cstdint>

typedef std::int8_t OdInt8;
typedef std::int16_t OdInt16;
typedef std::int32_t OdInt32;
typedef std::int64_t OdInt64;
typedef std::uint8_t OdUInt8;
typedef std::uint16_t OdUInt16;
typedef std::uint32_t OdUInt32;
typedef std::uint64_t OdUInt64;

// Enumerations shared by the database classes.
namespace OdDb
{
enum OpenMode
{
  kNotOpen = -1,
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2
};

enum LineWeight
{
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3
};
// The standard lineweight nearest to `value` (files carry others, such as 10).
LineWeight validLineWeight(int value);

enum Visibility
{
  kVisible = 0,
  kInvisible = 1
};

// What getPlane finds: no plane, one plane, or a line (which lies in many).
enum Planarity
{
  kNonPlanar = 0,
  kPlanar = 1,
  kLinear = 2
};

// How intersectWith extends the two curves before intersecting them.
enum Intersect
{
  kOnBothOperands = 0,
  kExtendThis = 1,
  kExtendArg = 2,
  kExtendBoth = 3
};

enum OsnapMode
{
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIntersec = 6,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 11,
  kOsModePar = 12,
  kOsModeStart = 13
};

// What a clone does when a symbol record of the same name exists in the destination.
enum DuplicateRecordCloning
{
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};

enum DeepCloneType
{
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11
};

// kDwg writes the DXF content under a drawing's (.dwg, .dwt) name: DXF is this build's one
// file format.
enum SaveType
{
  kDwg = 0,
  kDxf = 1
};

enum DwgVersion
{
  kDHL_1009 = 16, // R12
  kDHL_1015 = 23, // R2000
  kDHL_1018 = 25, // R2004
  kDHL_1021 = 27, // R2007
  kDHL_1024 = 29, // R2010
  kDHL_1027 = 31, // R2013
  kDHL_1032 = 33, // R2018
  kDHL_CURRENT = kDHL_1032
};

enum PlotStyleNameType
{
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3
};
} // namespace OdDb
