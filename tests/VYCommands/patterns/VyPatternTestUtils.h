#pragma once
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "VyDlgArray.h"
#include "VyTestSession.h"

#include <QVariantMap>
#include <cmath>
#include <memory>

namespace VyPatternTest
{
constexpr double kPi = 3.14159265358979323846;

inline double degrees(double radians)
{
  return radians * 180.0 / kPi;
}

inline CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// A session whose settings, message boxes and the dialog's last values are put back after
// each test.
struct PatternFixture
{
  VyTestSession session;
  // Taken while the members are initialised, before the constructor body changes PATTERNASSOC, so
  // the snapshot holds the value to go back to.
  QVariantMap settings = app()->SnapshotSettings();
  QStringList boxes; // texts of the message boxes the system services showed

  PatternFixture()
  {
    // These fields are static and outlive each dialog, so values from one test would turn up as
    // defaults in the next.
    CVyDlgArray::_fillAngle = 2 * kPi;
    CVyDlgArray::_totalNumber = 4;
    CVyDlgArray::_btwAngle = kPi / 2;
    CVyDlgArray::_horizontalNumberLinear = 4;
    CVyDlgArray::_verticalNumberLinear = 4;
    CVyDlgArray::_horizontalSpacingLinear = 1.0;
    CVyDlgArray::_verticalSpacingLinear = 1.0;
    CVyDlgArray::_patternAngleLinear = kPi / 2;
    CVyDlgArray::m_angleForNonAssoc = 0.0;
    CVyDlgArray::_indexBasePattern = 0;
    CVyDlgArray::_centerPoint = OdGePoint3d();
    app()->SetInt(L"PATTERNASSOC", 0);
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      boxes << text;
      return int(CVyMessageBox::kAnswerOk);
    });
  }
  ~PatternFixture()
  {
    CVyMessageBox::SetStandIn(nullptr);
    app()->RestoreSettings(settings);
  }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  OdDbObjectId append(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(db(), true);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return append(l.get());
  }
  OdDbObjectId circle(const OdGePoint3d& c, double r)
  {
    OdDbCirclePtr e = OdDbCircle::createObject();
    e->setCenter(c);
    e->setRadius(r);
    return append(e.get());
  }
  // Entities of model space, the hidden ones too.
  std::vector<OdDbEntityPtr> entities() const
  {
    // Opens each entity through the iterator and keeps it open as long as the caller holds the
    // vector.
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
};
} // namespace VyPatternTest
