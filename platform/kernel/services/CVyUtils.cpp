/*
 * Shared helpers without state of their own: they translate between stored values and the texts
 * people see or type, check names, and work out view and ortho geometry. Names and lineweights go
 * both ways, so the two directions must accept each other's results. Failure is reported by false
 * or an empty string, and several functions accept a null view or database.
 */
#include "CVyUtils.h"
#include "OdDbDatabase.h"
#include "OdDbSymbolTable.h"
#include "OdDbBlockTable.h"

#include "CVyView.h"
#include "OdGeExtents2d.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

#include <QCoreApplication>

#include <cmath>

CVyString CVyUtils::getDWGVersion(OdDb::DwgVersion version, bool shortName)
{
  struct Name
  {
    OdDb::DwgVersion version;
    const wchar_t* year;
    const wchar_t* file;
  };
  static const Name kNames[] = {
    {OdDb::kDHL_1009, L"R12", L"AC1009"}, {OdDb::kDHL_1015, L"2000", L"AC1015"},
    {OdDb::kDHL_1018, L"2004", L"AC1018"}, {OdDb::kDHL_1021, L"2007", L"AC1021"},
    {OdDb::kDHL_1024, L"2010", L"AC1024"}, {OdDb::kDHL_1027, L"2013", L"AC1027"},
    {OdDb::kDHL_1032, L"2018", L"AC1032"},
  };
  for (const Name& n : kNames)
    if (n.version == version)
      return CVyString(shortName ? n.year : n.file);
  // A version missing from the table gives an empty string, so a new one needs a row above.
  return CVyString();
}

CVyString CVyUtils::quoteString(const CVyString& text, bool forMessage)
{
  QString s = text.toQString();
  // The inner quotes are doubled before the outer ones are added: a "b" becomes "a ""b""".
  if (!forMessage)
    return CVyString(QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
  while (s.endsWith(QLatin1Char('\n')))
    s.chop(1);
  return CVyString(s);
}

double CVyUtils::getAngleOf(double angle, const OdDbDatabase* database)
{
  // A nonzero ANGDIR means the user measures clockwise, so the sign is turned. Without a database
  // the angle is taken as counter-clockwise already.
  return database && database->getANGDIR() ? -angle : angle;
}

CVyString CVyUtils::getBaseString(int type)
{
  switch (type)
  {
  case 0:
    return CVyString(QCoreApplication::translate("CVyUtils", "Impossible in this situation."));
  default:
    return CVyString();
  }
}

bool CVyUtils::GetViewCoords(const CVyView* view, OdGeVector3d& direction, OdGePoint3d& origin, OdGeVector3d& xAxis,
                             OdGeVector3d& yAxis)
{
  if (!view)
    return false;
  OdGeVector3d z;
  // The eye's z axis is read only because the call returns all three; the direction comes from the
  // view itself.
  view->GetEyeToWorld().getCoordSystem(origin, xAxis, yAxis, z);
  direction = view->GetViewDirection();
  return true;
}

bool CVyUtils::GetViewportExtents(const CVyView* view, OdGeExtents2d* extents2d, OdGeExtents3d& extents)
{
  // The pixel height is a divisor below, so a view that has no height yet is refused.
  if (!view || view->GetPixelHeight() <= 0)
    return false;
  const double halfHeight = view->GetHeight() / 2;
  // The width follows from the window's proportions: a view height of 10 in 800 by 400 pixels
  // gives half sizes of 10 and 5.
  const double halfWidth = halfHeight * view->GetPixelWidth() / view->GetPixelHeight();
  const OdGeMatrix3d toWorld = view->GetEyeToWorld();
  extents = OdGeExtents3d();
  // Bit 0 of i picks the left or right side and bit 1 the bottom or top, which gives the four
  // corners. Each is moved to world space before it is added, so for a turned view the box is
  // larger than the visible rectangle.
  for (int i = 0; i < 4; ++i)
    extents.addPoint(OdGePoint3d(i & 1 ? halfWidth : -halfWidth, i & 2 ? halfHeight : -halfHeight, 0).transformBy(toWorld));
  if (extents2d)
  {
    *extents2d = OdGeExtents2d();
    // The 2D form is the world box's x and y, not screen coordinates.
    extents2d->addPoint(OdGePoint2d(extents.minPoint().x, extents.minPoint().y));
    extents2d->addPoint(OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  }
  return true;
}

bool CVyUtils::IsModelModeActive(const OdDbDatabase* database)
{
  return !database || database->getTILEMODE();
}

OdDbObjectId CVyUtils::GetDynBlockId(const OdDbObjectId&)
{
  return OdDbObjectId();
}

CVyString CVyUtils::GetDynBlockName(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  return block ? CVyString(block->getName()) : CVyString();
}

CVyString CVyUtils::cvtByNameToDisplayName(const CVyString& name)
{
  if (name.equalNoCase(CVyString(L"ByLayer")))
    return CVyString(QCoreApplication::translate("CVyUtils", "ByLayer"));
  if (name.equalNoCase(CVyString(L"ByBlock")))
    return CVyString(QCoreApplication::translate("CVyUtils", "ByBlock"));
  return name;
}

CVyString CVyUtils::cvtByNameFromDisplayName(const CVyString& text)
{
  const QString shown = text.toQString();
  // Both the translated text and the internal spelling are accepted, so a typed "bylayer" works in
  // any interface language. Any other text falls through unchanged.
  if (shown.compare(QCoreApplication::translate("CVyUtils", "ByLayer"), Qt::CaseInsensitive) == 0 ||
      shown.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
    return CVyString(L"ByLayer");
  if (shown.compare(QCoreApplication::translate("CVyUtils", "ByBlock"), Qt::CaseInsensitive) == 0 ||
      shown.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
    return CVyString(L"ByBlock");
  return text;
}

bool CVyUtils::IsValidLayerName(const CVyString& name)
{
  return OdDbSymbolTableRecord::isValidName(name) && name.find(L'|') < 0;
}

bool CVyUtils::IsValidMLStyleName(const CVyString& name)
{
  return OdDbSymbolTableRecord::isValidName(name);
}

bool CVyUtils::OrthoProject(const OdGePlane& plane, const OdGeVector3d& direction, const OdGePoint3d& point,
                            const OdGePoint3d& base, OdGePoint3d& result)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  plane.getCoordSystem(origin, xAxis, yAxis);
  const OdGeVector3d normal = plane.normal();
  // The direction is brought to unit length so that the limit depends on the angle alone, not on
  // how long the vector is. The zero test comes first because a zero vector has no direction to
  // normalize.
  if (direction.isZeroLength() || std::abs(direction.normal().dotProduct(normal)) < 1e-10)
    return false;
  const OdGePlane through(base, normal);
  // The working plane is moved to pass through the base, so the offset below lies in it and its
  // two axis components describe it fully.
  const OdGePoint3d seen = point.project(through, direction);
  const OdGeVector3d offset = seen - base;
  const double alongX = offset.dotProduct(xAxis.normal());
  const double alongY = offset.dotProduct(yAxis.normal());
  // The larger component wins and keeps its sign; a tie goes to the x axis. An offset of 3 along x
  // and -2 along y gives the point 3 along x from the base.
  result = std::abs(alongX) >= std::abs(alongY) ? base + xAxis.normal() * alongX : base + yAxis.normal() * alongY;
  return true;
}

bool CVyUtils::GetLineWeightForString(const CVyString& text, OdDb::LineWeight& weight, CVyUserIO*)
{
  QString typed = text.toQString().trimmed();
  const struct
  {
    const char* name;
    OdDb::LineWeight weight;
  } named[] = {{"ByLayer", OdDb::kLnWtByLayer}, {"ByBlock", OdDb::kLnWtByBlock}, {"Default", OdDb::kLnWtByLwDefault}};
  for (const auto& n : named)
    if (typed.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
    {
      weight = n.weight;
      return true;
    }
  // The unit is optional, and spaces before it are dropped too, so "0.25mm" and "0.25 mm" read
  // alike.
  if (typed.endsWith(QLatin1String("mm"), Qt::CaseInsensitive))
    typed = typed.left(typed.size() - 2).trimmed();
  bool ok = false;
  const double millimetres = typed.toDouble(&ok);
  // The negated comparison also refuses NaN, which a plain "less than zero" test would let
  // through. The upper limit keeps huge values and infinity away from the rounding below.
  if (!ok || !(millimetres >= 0.0) || millimetres > 2.11 + 1e-9)
    return false;
  const int hundredths = int(std::lround(millimetres * 100.0));
  // Lineweights are whole hundredths of a millimetre. "0.25" gives 25 and passes; "0.255" is half
  // a hundredth off and fails. A whole number passes only if validLineWeight hands it back
  // unchanged. The weight is written only after these checks.
  if (std::fabs(millimetres * 100.0 - hundredths) > 1e-6 || OdDb::validLineWeight(hundredths) != hundredths)
    return false;
  weight = OdDb::LineWeight(hundredths);
  return true;
}

CVyString CVyUtils::LineWeightToDisplayString(OdDb::LineWeight weight)
{
  switch (weight)
  {
  case OdDb::kLnWtByLayer:
    return CVyString(L"ByLayer");
  case OdDb::kLnWtByBlock:
    return CVyString(L"ByBlock");
  case OdDb::kLnWtByLwDefault:
    return CVyString(L"Default");
  default:
    // Two decimals show every hundredth: 25 becomes "0.25 mm", a form GetLineWeightForString can
    // read back.
    return CVyString(QString::number(int(weight) / 100.0, 'f', 2) + QStringLiteral(" mm"));
  }
}
