/*
 * Runs command lines against a document and reads back what they left in its drawing. A test
 * builds a Session, adds entities through it, passes the answers to Run and reopens the ids to
 * check the result. The line, circle and text helpers append through one routine, so they reach
 * model space with the database's defaults. Undo is checked by comparing two texts of the drawing,
 * one taken before the command and one after.
 */
#pragma once
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbText.h"
#include "VyTestSession.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Fixtures of the property command tests: a session and entities added to model space.
namespace VyPropertiesTest
{
struct Session
{
  VyTestSession session;
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  QStringList Messages() { return session.CommandLine().Messages(); }

  OdDbObjectId add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(db(), true);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(const OdGePoint3d& start, const OdGePoint3d& end)
  {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return add(line.get());
  }
  OdDbObjectId circle(const OdGePoint3d& center, double radius, double thickness = 0.0)
  {
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setThickness(thickness);
    return add(circle.get());
  }
  OdDbObjectId text(const OdGePoint3d& position, const wchar_t* value)
  {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(position);
    text->setTextString(value);
    text->setTextStyle(db()->getTextStyleStandardId());
    return add(text.get());
  }
  // The drawing as a file would hold it, to tell that undo gave it back.
  std::string drawing()
  {
    // The session's address in the name keeps two live sessions of one process apart.
    const QString path = QDir::temp().filePath(QStringLiteral("vy_properties_%1.dxf").arg(qintptr(this)));
    db()->writeFile(OdString(path));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // If nothing could be read, the search below finds no ENTITIES and substr throws, so two
    // failed writes never compare equal.
    std::string text = file.readAll().toStdString();
    file.remove();
    // The header's save time and handle seed differ between writes.
    return text.substr(text.find("ENTITIES"));
  }
};

// Opens for read; the result is null when the id holds another class than T.
template <class T>
OdSmartPtr<T> open(OdDbObjectId id)
{
  return OdSmartPtr<T>(T::cast(id.openObject().get()));
}

inline OdDbEntityPtr entity(OdDbObjectId id)
{
  return open<OdDbEntity>(id);
}
} // namespace VyPropertiesTest
