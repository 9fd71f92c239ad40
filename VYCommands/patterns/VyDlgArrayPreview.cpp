/*
 * Draws the small sample picture of the current page. updatePreview builds a fresh drawing
 * database on each call, reads and limits the counts, and passes the open model space to the
 * drawing method of the page, which adds its entities and hands the database to its widget. The
 * pictures are schematic: they show directions, angles and the place of the source, with fixed
 * radii and mostly fixed spacings. Polar drawing relies on the enabled state of the angle fields
 * to know which value is derived, so the validation has to come first.
 */
#include "VyDlgArray.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyDatabase.h"
#include "CVyPreviewWidget.h"
#include "CVyQtComboBox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbSpline.h"
#include "OdGeBoundBlock3d.h"
#include "OdGeTol.h"
#include "VyCommandUtils.h"
#include "OdGeExtents3d.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kTol = 1e-10;
// Centre of the linear and polar pictures; the linear loop and its zoom window repeat these
// coordinates as plain numbers, so they have to change together.
const OdGePoint3d kOrigin(10.0, 5.0, 0.0);

bool readInt(const QString& text, int& value)
{
  bool ok = false;
  value = text.trimmed().toInt(&ok, 10);
  return ok;
}

OdDbObjectId append(OdDbDatabase* database, OdDbBlockTableRecord* space, OdDbEntity* entity, const OdCmColor& color)
{
  // The defaults come first because they set the colour too and would overwrite the one given
  // here.
  entity->setDatabaseDefaults(database);
  entity->setColor(color);
  return space->appendOdDbEntity(entity);
}

OdDbObjectId marker(OdDbDatabase* database, OdDbBlockTableRecord* space, const OdGePoint3d& centre, double radius,
                    const OdCmColor& color)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  return append(database, space, circle.get(), color);
}
} // namespace

void CVyDlgArray::createPreviewAxis(OdDbDatabase* database, OdDbBlockTableRecord* space, const OdGePoint3d& centre)
{
  // On the linear page the arms of 10 run past the edges of the window, which reaches 5 units from
  // the centre. On the polar page they form a small cross inside the ring.
  const double arm = currentPage() == 1 ? 10.0 : 2.0;
  const OdGeVector3d directions[] = {OdGeVector3d::kYAxis, -OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
                                     OdGeVector3d::kXAxis};
  for (const OdGeVector3d& direction : directions)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(centre);
    line->setEndPoint(centre + direction * arm);
    append(database, space, line.get(), m_previewColor1);
  }
}

// Adds to the extents it is given and skips entities that cannot be opened or have no extents.
// With an empty selection nothing is added, so the caller has to test the result for validity.
void CVyDlgArray::getSelBounds(OdGeExtents3d& extents) const
{
  for (const OdDbObjectId& id : m_idArray)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d one;
    if (entity && entity->getGeomExtents(one) == eOk && one.isValidExtents())
      extents.addExt(one);
  }
}

void CVyDlgArray::emptyPreviews(OdDbDatabase* database)
{
  for (CVyPreviewWidget* widget : {ui.widget_Circular, ui.widget_Linear, ui.widget_Path})
    widget->CreatePreview(database, true, true, true);
}

void CVyDlgArray::updatePreview()
{
  OdSmartPtr<CVyDatabase> database = CVyApplicationServices::CreatePreviewDatabase();
  const int page = currentPage();
  int count = 0, columns = 0, rows = 0;
  if (page == 1)
  {
    // Text that is not a number leaves the previous picture standing, whereas a count beyond the
    // limits clears it. The product is taken in 64 bits so that it cannot wrap past the test.
    if (!readInt(ui.leNumHorizontal->text(), columns) || !readInt(ui.leNumVertical->text(), rows))
      return;
    if (qint64(columns) * rows > GetMaxArrayCount())
      return emptyPreviews(database.get());
  }
  else if (page == 0)
  {
    if (!readInt(ui.leTotalNumber->text(), count))
      return;
    if (count < 2 || count > 32767)
      return emptyPreviews(database.get());
    // Limits the drawing work alone; previewPolar still reads the real total from the field when
    // it derives the fill.
    count = std::min(count, 360);
  }
  else if (page == 2)
  {
    count = ui.leTotalNumber_Path->value();
    // The path picture has room for six items, so a larger or non-positive count is drawn as six.
    if (count < 1 || count > 6)
      count = 6;
  }
  else
    return;
  database->disableUndoRecording(true);
  // Stays open for writing until this method returns, as the drawing methods append through the
  // plain pointer taken from it.
  OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  if (page != 2)
    createPreviewAxis(database.get(), space.get(), kOrigin);
  if (page == 1)
    previewRectangular(database.get(), space.get(), std::min(columns, 20), std::min(rows, 20));
  else if (page == 0)
    previewPolar(database.get(), space.get(), count);
  else
    previewPath(database.get(), space.get(), count);
}

void CVyDlgArray::previewRectangular(OdDbDatabase* database, OdDbBlockTableRecord* space, int columns, int rows)
{
  // Just the sign of the spacing is shown, so a spacing of -200 and one of -2 look alike: the grid
  // grows to the left in steps of 1.5.
  const double dx = ui.leHorizontalSpacing->getValue() < -kTol ? -1.5 : 1.5;
  const double dy = ui.leVerticalSpacing->getValue() < -kTol ? -1.5 : 1.5;
  double angle = ui.lineEdit_A->getValue();
  if (m_bAngDirClockwise)
    angle = -angle;
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis, kOrigin);
  CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get();
  // Without the service, or with a count below one, an associative preview shows the axes alone.
  if (ui.cbLinearAssociate->isChecked() && patterns && columns > 0 && rows > 0)
  {
    // The associative look comes from the service itself: one marker made into a pattern
    // and exploded into plain entities of the preview drawing.
    const OdDbObjectId source = marker(database, space, kOrigin, 0.3, m_previewColor2);
    previewAssocRectangular(patterns, database, source, columns, rows, dx, dy, angle);
  }
  else if (!ui.cbLinearAssociate->isChecked())
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
      {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(10.0 + c * dx, 5.0 + r * dy, 0.0));
        circle->setRadius(0.3);
        // Turns about the first marker, which therefore stays in place while the grid swings round
        // it. The item at column 2, row 1 starts at (13, 6.5) with positive spacings.
        circle->transformBy(turn);
        append(database, space, circle.get(), r == 0 && c == 0 ? m_previewColor2 : m_previewColor3);
      }
  // A window of 10 by 10 units about the first marker, whatever the size of the grid.
  const OdGeBoundBlock3d window(OdGePoint3d(5.0, 0.0, 0.0), OdGePoint3d(15.0, 10.0, 0.0));
  VyCommandUtils::ZoomActiveView(database, &window, 1.02);
  ui.widget_Linear->CreatePreview(database, true, false, true);
}

void CVyDlgArray::previewPolar(OdDbDatabase* database, OdDbBlockTableRecord* space, int count)
{
  double f;
  // A disabled fill field means the fill follows from step and total: 45° with 5 items spans 180°,
  // with the sign taken from the field. Zero is read as a full turn in both branches.
  if (ui.leFillAngle->isEnabled())
  {
    const double v = ui.leFillAngle->getValue();
    f = (std::fabs(std::fabs(v) - kTwoPi) <= kTol || std::fabs(v) <= kTol) ? kTwoPi : v;
  }
  else
  {
    f = ui.leBetweenAngle->getValue() * (ui.leTotalNumber->text().trimmed().toDouble() - 1.0);
    if (ui.leFillAngle->getValue() < -kTol)
      f = -f;
    if (std::fabs(f) <= kTol)
      f = kTwoPi;
  }
  OdGeExtents3d bounds;
  getSelBounds(bounds);
  OdGePoint3d middle;
  // Without valid bounds the middle stays at the origin and the direction is measured from there.
  if (bounds.isValidExtents())
    middle = m_ucs * (bounds.minPoint() + (bounds.maxPoint() - bounds.minPoint()) / 2.0);
  const OdGeVector3d v(middle.x - ui.lineEdit_Center_X->getValue(), middle.y - ui.lineEdit_Center_Y->getValue(),
                       middle.z);
  // A selection centred on the centre point gives no direction: start along X.
  double s = 0.0;
  if (!v.isZeroLength(OdGeContext::gTol))
  {
    // angleTo gives 0 to 180° without a side. A selection below the X axis has its cross product
    // along +Z, so 90° becomes 270°.
    s = v.angleTo(OdGeVector3d::kXAxis);
    if (v.crossProduct(OdGeVector3d::kXAxis).isCodirectionalTo(OdGeVector3d::kZAxis, OdGeContext::gTol))
      s = kTwoPi - s;
  }
  // A positive fill turns counter-clockwise unless the drawing measures clockwise; a negative fill
  // reverses either case.
  const bool counterClockwise = (f < -kTol) == m_bAngDirClockwise;
  const double magnitude = std::fabs(f);
  // Markers are placed from the lower end of the arc upwards. Turning clockwise, the source sits
  // at the upper end, so the last marker gets its colour.
  const int white = counterClockwise ? 0 : count - 1;
  const bool full = std::fabs(magnitude - kTwoPi) <= kTol;
  const bool stepGiven = ui.leBetweenAngle->isEnabled();
  if (!full)
  {
    // From 90°, a clockwise 180° ends at -90°. The ends are swapped, as arcs run counter-clockwise
    // from start to end, and the last marker falls on 90°, where the source is.
    double e = counterClockwise ? s + magnitude : s - magnitude;
    if (e > kTwoPi)
      e -= kTwoPi;
    double first = s, second = e;
    if (e < -kTol)
      std::swap(first, second);
    if (!counterClockwise && first > second)
      std::swap(first, second);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(kOrigin);
    arc->setRadius(6.0);
    arc->setStartAngle(first);
    arc->setEndAngle(second);
    append(database, space, arc.get(), m_previewColor1);
    double sp = 0.0, ep = 0.0;
    arc->getStartParam(sp);
    arc->getEndParam(ep);
    // Five markers on a 180° arc leave four gaps of 45°. The lower bound of one keeps the division
    // defined.
    const double step = stepGiven ? ui.leBetweenAngle->getValue() : (ep - sp) / std::max(count - 1, 1);
    for (int i = 0; i < count; ++i)
    {
      OdGePoint3d at;
      arc->getPointAtParam(sp + i * step, at);
      marker(database, space, at, 0.5, i == white ? m_previewColor2 : m_previewColor3);
    }
  }
  else
  {
    OdDbCirclePtr ring = OdDbCircle::createObject();
    ring->setCenter(kOrigin);
    ring->setRadius(6.0);
    append(database, space, ring.get(), m_previewColor1);
    // The ring closes on itself, so there are as many gaps as items: 8 items stand 45° apart.
    const double step = stepGiven ? ui.leBetweenAngle->getValue() : kTwoPi / count;
    for (int i = 0; i < count; ++i)
    {
      const double angle = s + i * step;
      const OdGePoint3d at = kOrigin + OdGeVector3d(std::cos(angle), std::sin(angle), 0.0) * 6.0;
      marker(database, space, at, 0.5, i == white ? m_previewColor2 : m_previewColor3);
    }
  }
  ui.widget_Circular->CreatePreview(database, true, true, true);
}

// Uses a fixed sample curve and a small circle in place of the user's path and entities, then runs
// them through createPathArray. The database must really be a CVyDatabase, as the one made by
// updatePreview is, because it is cast without a check.
void CVyDlgArray::previewPath(OdDbDatabase* database, OdDbBlockTableRecord* space, int count)
{
  OdDbSplinePtr spline = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  fit.push_back(OdGePoint3d(0, 0, 0));
  fit.push_back(OdGePoint3d(5, 5, 0));
  fit.push_back(OdGePoint3d(10, 0, 0));
  fit.push_back(OdGePoint3d(12, 0, 0));
  spline->setFitData(fit, 3, 0.0, OdGeVector3d(5, 5, 0), OdGeVector3d(2, 0, 0));
  const OdDbObjectId path = append(database, space, spline.get(), m_previewColor1);
  double endParam = 0.0, length = 0.0;
  spline->getEndParam(endParam);
  spline->getDistAtParam(endParam, length);
  // The curve is closed once its length is known, before createPathArray gets it by id; the source
  // circle is treated alike.
  spline.release();

  OdDbCirclePtr source = OdDbCircle::createObject();
  source->setDatabaseDefaults(database);
  source->setThickness(database->getTHICKNESS());
  source->setCenter(OdGePoint3d(-1.0, 0.5, 0.0));
  source->setRadius(0.25);
  source->setColor(m_previewColor2);
  const OdDbObjectId sourceId = space->appendOdDbEntity(source.get());
  source.release();

  double spacing = ui.leDistance_Path->getValue();
  const int method = ui.cbPathMethod->currentIndex();
  // When distance or count is derived, the items are spread over the sample: a length of 16 with 5
  // items gives 4. The user's own distance would belong to a path of another length. With both
  // values free it is used, cut to the sample's length.
  if (method == 1 || method == 2)
    spacing = count > 1 ? length / (count - 1) : length;
  else if (method == 0)
    spacing = std::min(spacing, length);
  const int rows = std::min(int(ui.leNumHorizontal_PathRow->value()), 2);
  const double rowSpacing = ui.lineEdit_Dist_Path->getValue() < 0 ? -5.0 : 5.0;
  double angle = ui.leElementAngle->getValue();
  if (m_bAngDirClockwise)
    angle = kTwoPi - std::fabs(angle);
  CVyDatabase* preview = static_cast<CVyDatabase*>(database);
  createPathArray(preview, space, {sourceId}, path, OdGePoint3d(), OdGePoint3d(), m_tangentDir, count, spacing, rows,
                  rowSpacing, angle, ui.cbRotate_3->isChecked(), false, nullptr);
  ui.widget_Path->CreatePreview(database, true, true, true);
}
