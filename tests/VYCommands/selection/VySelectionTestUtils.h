/*
 * Gives a test one document to draw in, a way to type commands and the current selection to read
 * back. The drawing calls, Run and the selection all go through the one VyTestSession member. The
 * application settings are copied at construction and put back at destruction, so what a command
 * changes there does not leak into the next test.
 */
#pragma once
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "VyTestSession.h"

#include <QVariantMap>
#include <vector>

// A session of the selection command tests: the settings come back as they were afterwards.
namespace VySelectionTest
{
struct Session
{
  Session() : settings(app()->SnapshotSettings()) {}
  ~Session() { app()->RestoreSettings(settings); }

  static CVyApplicationServices* app() { return GetVySystemServices()->GetApplicationServices(); }
  CVyDocument* doc() const { return session.Document(); }
  CVySelectionSet* current() const { return doc()->GetCurrentSelection(); }
  std::vector<OdDbObjectId> selected() const { return current()->Ids(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }

  OdDbObjectId append(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space = doc()->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(doc()->GetDatabase(), true);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return append(l.get());
  }

  // Declared before settings, so the document session exists before the snapshot is taken.
  VyTestSession session;
  QVariantMap settings;
};
} // namespace VySelectionTest
