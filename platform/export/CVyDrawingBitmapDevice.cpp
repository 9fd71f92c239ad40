#include "CVyDrawingBitmapDevice.h"

#include "CVyDrawingPaths.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbSortentsTable.h"

#include <QImage>
#include <QPainter>

namespace
{
QColor foregroundFor(const QColor& background)
{
  return background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}
}  // namespace

bool CVyDrawingBitmapDevice::RenderDrawables(const std::vector<const OdGiDrawable*>& drawables, int width,
                                             int height, QImage& image) const
{
  if (width <= 0 || height <= 0)
    return false;
  image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(m_background);
  const CVyDrawingPaths paths(drawables);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(foregroundFor(m_background), 0));
  paths.Paint(painter, QSizeF(width, height));
  return true;
}

// The database's model space is read on the calling thread; the copy that a clipboard task
// renders is its own private database.
bool CVyDrawingBitmapDevice::Render(OdDbDatabase* database, int width, int height, QImage& image)
{
  if (!database)
    return false;
  OdSmartPtr<OdDbBlockTableRecord> space = database->getModelSpaceId().safeOpenObject();
  std::vector<OdDbEntityPtr> entities;
  std::vector<const OdGiDrawable*> drawables;
  for (OdDbObjectId id : odDbDrawOrder(space.get()))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || entity->tempHiddenFlags())
      continue;
    drawables.push_back(entity.get());
    entities.push_back(entity);
  }
  return RenderDrawables(drawables, width, height, image);
}

std::unique_ptr<CVyBitmapDevice> CVyDrawingBitmapDeviceFactory::CreateBitmapDevice()
{
  return std::unique_ptr<CVyBitmapDevice>(new CVyDrawingBitmapDevice);
}
