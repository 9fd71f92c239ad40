/*
 * Builds entities for a test, reads them back and compares them with expected geometry. New
 * entities go into the model space of the document's database, and the later checks work from the
 * returned object id or from a fresh listing of that space. The checks return gtest assertion
 * results rather than bool, so a failure carries the coordinates or the class name concerned.
 * Previews are compared through recorded primitives, and command results are read from the global
 * command registry.
 */
#pragma once
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <vector>

// Fixtures and checks of the modify command tests.
namespace VyModifyTest
{
inline OdDbObjectId addEntity(CVyDocument* document, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  entity->setDatabaseDefaults(document->GetDatabase(), true);
  return space->appendOdDbEntity(entity);
}

inline OdDbObjectId addLine(CVyDocument* document, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return addEntity(document, line.get());
}

inline OdSmartPtr<OdDbLine> lineOf(OdDbObjectId id)
{
  return OdDbLine::cast(id.openObject().get());
}

// The entities of model space in drawing order, erased ones left out.
inline std::vector<OdDbEntityPtr> entitiesIn(CVyDocument* document)
{
  std::vector<OdDbEntityPtr> found;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    found.push_back(it->entity());
  return found;
}

inline ::testing::AssertionResult samePoint(const OdGePoint3d& expected, const OdGePoint3d& actual, double tol = 1e-9)
{
  if (expected.distanceTo(actual) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

inline ::testing::AssertionResult lineIs(OdDbObjectId id, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = lineOf(id);
  // The cast in lineOf gives null for an object of another class, so a wrong entity type fails
  // here with a message instead of being dereferenced.
  if (!line)
    return ::testing::AssertionFailure() << "no line";
  ::testing::AssertionResult s = samePoint(start, line->startPoint(), 1e-9);
  if (!s)
    return s << " (start)";
  ::testing::AssertionResult e = samePoint(end, line->endPoint(), 1e-9);
  if (!e)
    return e << " (end)";
  return ::testing::AssertionSuccess();
}

inline bool samePrimitive(const OdGiRecordedPrimitive& a, const OdGiRecordedPrimitive& b, double tol)
{
  // Equal point counts are settled first because the loop indexes b.points with the range of
  // a.points.
  if (a.kind != b.kind || a.points.size() != b.points.size())
    return false;
  // Points are compared by position, so the same shape recorded in the reverse direction does not
  // match.
  for (size_t i = 0; i < a.points.size(); ++i)
    if (a.points[i].distanceTo(b.points[i]) > tol)
      return false;
  return a.center.distanceTo(b.center) <= tol && std::abs(a.radius - b.radius) <= tol;
}

// Whether the preview shows every primitive that the entities draw.
inline ::testing::AssertionResult previewShows(const OdGiRecordingDraw& preview,
                                               const std::vector<OdDbEntityPtr>& entities, double tol = 1e-9)
{
  for (const OdDbEntityPtr& entity : entities)
  {
    OdGiRecordingDraw drawn;
    drawn.drawDrawable(entity.get());
    for (const OdGiRecordedPrimitive& p : drawn.primitives())
    {
      bool found = false;
      // The match runs one way: extra primitives in the preview do not fail, two equal primitives
      // may match the same recorded one, and an entity that draws nothing passes.
      for (const OdGiRecordedPrimitive& q : preview.primitives())
        found = found || samePrimitive(p, q, tol);
      if (!found)
        return ::testing::AssertionFailure() << "a primitive of " << entity->isA()->name().toUtf8()
                                             << " is not in the preview";
    }
  }
  return ::testing::AssertionSuccess();
}
} // namespace VyModifyTest

#include "CVyCommand.h"
#include "OdEdCommandStack.h"

namespace VyModifyTest
{
// The result code of the last run of the command.
inline int lastResult(const wchar_t* globalName)
{
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(OdString(globalName));
  const CVyCommand* vy = dynamic_cast<const CVyCommand*>(command.get());
  // 0 is also the answer when the name is not registered or the command is not a CVyCommand,
  // because the cast then gives null.
  return vy ? vy->LastResult() : 0;
}
} // namespace VyModifyTest
