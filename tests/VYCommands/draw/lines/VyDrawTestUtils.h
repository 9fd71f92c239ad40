/*
 * Shared helpers for the drawing tests: they add entities to a document's model space, read them
 * back by class and compare points with a tolerance. Tests can index the collected entities
 * directly because the order of drawing is kept.
 */
#pragma once
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdGePoint3d.h"

#include <gtest/gtest.h>

#include <vector>

// The entities of one class in the model space of the document, in drawing order (erased
// ones left out).
template <class T>
std::vector<OdSmartPtr<T>> entitiesIn(CVyDocument* document)
{
  std::vector<OdSmartPtr<T>> found;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    // The cast gives null for entities of other classes, which are skipped; asking for OdDbEntity
    // collects them all.
    OdSmartPtr<T> entity = T::cast(it->entity());
    if (entity)
      found.push_back(entity);
  }
  return found;
}

// Appends an entity to model space.
template <class T>
void addEntity(CVyDocument* document, const OdSmartPtr<T>& entity)
{
  // Appending changes the block record, so it must be opened for writing.
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  entity->setDatabaseDefaults(document->GetDatabase(), true);
  space->appendOdDbEntity(entity.get());
}

inline ::testing::AssertionResult samePoint(const OdGePoint3d& expected, const OdGePoint3d& actual,
                                            double tol = 1e-9)
{
  // The tolerance is a distance in space and includes its limit.
  if (expected.distanceTo(actual) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}
