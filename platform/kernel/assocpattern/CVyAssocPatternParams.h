#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <utility>
#include <vector>

class OdDbObject;

// What an associative pattern keeps of itself, in an xrecord of its block reference's
// extension dictionary. Points of a polar pattern are in the pattern block's coordinates;
// a path pattern's base point is the world point that chose the end the items start from.
struct CVyAssocPatternParams
{
  enum Kind
  {
    kPolar = 0,
    kRectangular = 1,
    kPath = 2
  };

  int kind = kRectangular;
  int rows = 1;
  int columns = 1;
  int levels = 1;
  int count = 1;
  int method = 0;
  double rowSpacing = 0.0;
  double columnSpacing = 0.0;
  double levelSpacing = 0.0;
  double angle = 0.0;
  double angleBetween = 0.0;
  double fillAngle = 0.0;
  double itemDistance = 0.0;
  // Handed back to the callers as they gave it; it changes no item.
  double fifth = 0.0;
  OdGePoint3d basePoint;
  OdGePoint3d centre;
  bool rotateItems = true;
  bool clockwise = false;
  bool align = true;
  OdDbObjectId path;        // soft: the pattern does not own its path
  OdDbObjectId sourceBlock; // the item block of the sources
  // Replaced items: the item's index and the block that it shows instead.
  std::vector<std::pair<int, OdDbObjectId>> overrides;

  // The block an item shows.
  OdDbObjectId BlockOfItem(int index) const;
  // The items the parameters make.
  long long ItemCount() const;

  // Read from the object's extension dictionary; false when it keeps no pattern there.
  bool Read(const OdDbObject* object);
  // Written into the object (open for write), making the dictionary and xrecord if needed.
  void Write(OdDbObject* object) const;
  // Whether the object keeps a pattern (without reading all of it).
  static bool IsKeptBy(const OdDbObject* object);
};
