#pragma once
#include <cstdint>

struct OdDbStub;

// Shared enumerations of the drawing interface.
enum OdGiFillType
{
  kOdGiFillAlways = 1, // closed shapes are filled
  kOdGiFillNever = 2   // closed shapes are drawn as outlines
};

enum OdGiArcType
{
  kOdGiArcSimple = 0, // the arc alone
  kOdGiArcSector = 1, // closed through the centre
  kOdGiArcChord = 2   // closed by its chord
};

enum OdGiRegenType
{
  kOdGiStandardDisplay = 2,
  kOdGiHideOrShadeCommand = 3,
  kOdGiRenderCommand = 4,
  kOdGiForExplode = 5,
  kOdGiForExtents = 6
};

// Identifies the sub-entity that a primitive belongs to (a polyline's segment, a dimension's
// part); -1 when none.
typedef std::int64_t OdGsMarker;
const OdGsMarker kOdGiNullMarker = -1;
