/*
 * Wraps a test session with shortcuts that the layer tests share: running scripted lines, reading
 * the transcript, and adding or opening layers and lines directly in the current drawing. The
 * direct calls run no command, so tests use them to prepare a drawing and to check it afterwards.
 */
#pragma once
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "VyCommandLayer.h"
#include "VyCommandsModule.h"
#include "VyTestSession.h"

#include <QStringList>

// A session with a few layers, for the layer command tests.
struct VyLayerTestSession
{
  VyTestSession session;

  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  // The result of -LAYER alone; tests of other commands read theirs from the commands module.
  int LastResult() const { return VyCommandsModule()->m_cmdLayer.LastResult(); }
  QStringList Messages() { return session.CommandLine().Messages(); }
  QStringList Prompts() { return session.CommandLine().Prompts(); }

  OdDbObjectId add(const wchar_t* name)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    return table->add(layer);
  }
  // The layer of that name open for write, or null.
  OdDbLayerTableRecordPtr layer(const wchar_t* name)
  {
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject();
    return OdDbLayerTableRecordPtr(table->getAt(name, OdDb::kForWrite));
  }
  bool has(const wchar_t* name)
  {
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject();
    return table->has(name);
  }
  QString active() const { return OdDbSymbolTableRecord::nameOf(db()->getCLAYER()).toQString(); }

  // A line from (0,y) to (10,y) on the layer.
  OdDbObjectId line(double y, const wchar_t* layerName)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    // The line is in no drawing until it is appended, so the drawing is passed here, before the
    // layer is set by its name.
    line->setDatabaseDefaults(db(), true);
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(10, y, 0));
    line->setLayer(layerName);
    return space->appendOdDbEntity(line);
  }
};
