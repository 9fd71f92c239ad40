#pragma once
#include "OdDbFullSubentPath.h"
#include "VyPowerTrimGeo.h"

class OdDbDatabase;
struct TrimQueue;

// The record of one POWERTRIM run.
struct PowerTrimContext
{
  OdDbDatabase* database = nullptr;
  // Undo records started in this run and not undone.
  int undoCount = 0;
  // The current action has started its undo record.
  bool undoStarted = false;
  TrimQueue* trimQueue = nullptr;
};

// The decisions of power trim: the calculations never change the drawing and give their
// results as entities outside it; SaveTrimResults writes them.
namespace TrimCalculator
{
// The curve picked at the point cut at the boundary (or lengthened up to it).
bool TrimToBoundary(const OdDbObjectId& curve, const OdGePoint3d& pick, const OdDbFullSubentPath& boundary,
                    TrimResults& results);
// The end of the curve nearer the pick moved to the target (on the curve or its continuation).
bool TrimToPoint(const OdDbObjectId& curve, const OdGePoint3d& pick, const OdGePoint3d& target, TrimResults& results);
// Both curves cut or lengthened to their common corner, each keeping the side of its pick.
bool CornerTrim(const OdDbObjectId& first, const OdGePoint3d& firstPick, const OdDbObjectId& second,
                const OdGePoint3d& secondPick, TrimResults& firstResults, TrimResults& secondResults);
bool CornerTrimClosedOpen(const OdDbCurve* first, const OdGePoint3d& firstPick, const OdDbCurve* second,
                          const OdGePoint3d& secondPick, OdDbCurvePtr& firstResult, OdDbCurvePtr& secondResult,
                          const OdGeTol& tol);
// The results take the source's place: the first new one its identity, the others join its
// owner; with none the source is erased. The action's undo record starts with the first
// change. Nothing changes when the source or its owner cannot be opened.
void SaveTrimResults(const OdDbObjectId& source, const TrimResults& results, PowerTrimContext* context);
} // namespace TrimCalculator
