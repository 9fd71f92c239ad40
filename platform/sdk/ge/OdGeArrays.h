/*
 * Names standard vectors of numbers, points and vectors; as plain typedefs they are the same types
 * as the vectors themselves.
 */
#pragma once
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

#include <vector>

typedef std::vector<double> OdGeDoubleArray;
typedef std::vector<int> OdGeIntArray;
typedef std::vector<OdGePoint2d> OdGePoint2dArray;
typedef std::vector<OdGePoint3d> OdGePoint3dArray;
typedef std::vector<OdGeVector2d> OdGeVector2dArray;
typedef std::vector<OdGeVector3d> OdGeVector3dArray;
