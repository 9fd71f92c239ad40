/*
 * Turns a database's model space, or a given list of drawables, into a QImage. Entities are opened
 * in draw order, flattened to paths by CVyDrawingPaths and painted over the background with a
 * contrasting pen. RenderView also takes the active viewport record's eye transform and window,
 * and falls back to Render when the active id does not open as such a record. The background
 * colour is read at each render, so it has to be set before.
 */
#include "CVyDrawingBitmapDevice.h"

#include "CVyDrawingPaths.h"
#include "OdAbstractViewPE.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdDbSortentsTable.h"
#include "OdGeMatrix3d.h"

#include <QImage>
#include <QPainter>

namespace
{
// As a margin this gives (1 - 1/1.02) / 2, about 0.0098 per side, so the extents fill 1/1.02 of
// the tighter dimension.
const double kViewMargin = 1.02; // the previews' zoom to extents

QColor foregroundFor(const QColor& background)
{
  // The switch lies between 127 (white pen) and 128 (black pen).
  return background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

void paint(const CVyDrawingPaths& paths, const QColor& pen, QImage& image)
{
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Width 0 is a cosmetic pen: one pixel wide whatever the painter's transform.
  painter.setPen(QPen(pen, 0));
  paths.Paint(painter, QSizeF(image.size()));
}

// The result holds raw pointers, so the entities passed in must outlive it.
std::vector<const OdGiDrawable*> drawablesOf(const std::vector<OdDbEntityPtr>& entities)
{
  return std::vector<const OdGiDrawable*>(entities.begin(), entities.end());
}
}  // namespace

bool CVyDrawingBitmapDevice::RenderDrawables(const std::vector<const OdGiDrawable*>& drawables, int width,
                                             int height, QImage& image) const
{
  if (width <= 0 || height <= 0)
    return false;
  image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_background);
  paint(CVyDrawingPaths(drawables), foregroundFor(m_background), image);
  return true;
}

bool CVyDrawingBitmapDevice::Render(OdDbDatabase* database, int width, int height, QImage& image)
{
  if (!database)
    return false;
  // The temporary entity list lives until the call returns, which keeps the raw pointers valid.
  return RenderDrawables(drawablesOf(shownEntities(database)), width, height, image);
}

bool CVyDrawingBitmapDevice::RenderView(OdDbDatabase* database, int width, int height, QImage& image,
                                        bool zoomExtents)
{
  if (!database)
    return false;
  OdDbViewportTableRecordPtr view = OdDbViewportTableRecord::cast(odDbActiveViewportId(database).openObject().get());
  if (!view)
    return Render(database, width, height, image);
  if (width <= 0 || height <= 0)
    return false;
  image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_background);

  OdAbstractViewPEPtr pe = view->x(OdAbstractViewPE::desc());
  const std::vector<OdDbEntityPtr> entities = shownEntities(database);
  CVyDrawingPaths paths(drawablesOf(entities));
  // Must come before SetWindow: Transform recomputes the extents and would overwrite a window set
  // earlier.
  paths.Transform(pe->worldToEye(view.get()));
  // A view of no size (a record never zoomed) shows the extents.
  if (zoomExtents || !(view->height() > 0.0) || !(view->width() > 0.0))
    paths.SetMargin((1.0 - 1.0 / kViewMargin) / 2.0);
  else
  {
    const OdGePoint2d center = view->centerPoint();
    const double halfHeight = view->height() / 2.0, halfWidth = view->width() / 2.0;
    paths.SetWindow(center.x - halfWidth, center.y - halfHeight, center.x + halfWidth, center.y + halfHeight);
    paths.SetMargin(0.0);
  }
  paint(paths, foregroundFor(m_background), image);
  return true;
}

// The database's model space is read on the calling thread; the copy that a clipboard task
// renders is its own private database.
std::vector<OdDbEntityPtr> CVyDrawingBitmapDevice::shownEntities(OdDbDatabase* database)
{
  OdSmartPtr<OdDbBlockTableRecord> space = database->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> entities;
  for (OdDbObjectId id : odDbDrawOrder(space.get()))
  {
    // Ids that do not open as an entity give null and are skipped.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity && !entity->tempHiddenFlags())
      entities.push_back(entity);
  }
  return entities;
}

std::unique_ptr<CVyBitmapDevice> CVyDrawingBitmapDeviceFactory::CreateBitmapDevice()
{
  return std::unique_ptr<CVyBitmapDevice>(new CVyDrawingBitmapDevice);
}
