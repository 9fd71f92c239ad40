#pragma once
#include "OdDbCurve.h"
#include "OdDbDatabase.h"

#include <map>
#include <string>

// Shared checks of the entity tests.
namespace EntityTest
{
// The entity written as a file writes it (names for layers, no undo-only fields) and read
// back into a new object of its class.
OdDbEntityPtr fileRoundTrip(const OdDbEntity* entity, OdDbDatabase* db, OdResult* readResult = nullptr);

// Sum of the lengths of curves (they must all be curves).
double totalLength(const OdRxObjectPtrArray& curves);
double curveLength(const OdDbCurve* curve);

// Model-space entity counts by file name (LINE, LWPOLYLINE...) of a drawing.
std::map<std::string, int> modelCounts(OdDbDatabase* db);
// The counts `check-dxf --summary` reports for model space of a file; empty when the tool
// cannot run, a "(not read)" entry when the tool finds fault with the file.
std::map<std::string, int> referenceCounts(const std::string& path);
std::string testDataPath(const char* file);
} // namespace EntityTest
