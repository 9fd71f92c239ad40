/*
 * Builds a raster image entity for a definition, lets the user place it and appends it to the
 * active space as the last step. placement turns pixel size, scale and rotation into the two edge
 * vectors, first for the preview and again once the answers are in. While the point is asked for,
 * the tracker moves the real image and not a copy, so the frame drawn is the entity's own.
 */
#include "VyImageAttach.h"

#include "CVyCustomImageTransform.h"
#include "CVyDocument.h"
#include "CVyEdInputTracker.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbRasterImage.h"
#include "OdDbRasterImageDef.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyImageAttach", text));
}

// The image's corner and edges: `scale` wide along the rotated x axis of the working plane,
// as high as the pixels say.
void placement(CVyDatabase* database, const OdGeVector2d& pixels, double scale, double rotation, OdGeVector3d& u,
               OdGeVector3d& v)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis(1, 0, 0), yAxis(0, 1, 0);
  if (database)
    database->GetUcs(origin, xAxis, yAxis);
  const double width = scale;
  // Height follows the pixel ratio: 200 by 100 pixels at scale 4 give a width of 4 and a height of
  // 2. Without a pixel width the frame is square.
  const double height = pixels.x > 0 ? scale * pixels.y / pixels.x : scale;
  u = (xAxis * std::cos(rotation) + yAxis * std::sin(rotation)) * width;
  v = (yAxis * std::cos(rotation) - xAxis * std::sin(rotation)) * height;
}

// The image's frame at the cursor while its position is asked for.
class CVyImageFrameTracker : public CVyEdInputTracker
{
public:
  explicit CVyImageFrameTracker(OdDbRasterImage* image) : m_image(image) {}
  void setValue(const OdGePoint3d& point) override
  {
    OdGePoint3d origin;
    OdGeVector3d u, v;
    m_image->getOrientation(origin, u, v);
    m_image->setOrientation(point, u, v);
  }
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override { return m_image->worldDraw(worldDraw); }

private:
  // Not owned; the image has to outlive the tracker.
  OdDbRasterImage* m_image;
};
}  // namespace

int CVyImageAttach::attachingImage(CVyCommandContext* context, const QString& sourceFileName,
                                   const QString& activeFileName, OdSmartPtr<OdDbRasterImageDef> imageDef, int flags,
                                   double x, double y, double z, double scale, double rotation,
                                   const CVyCustomImageTransform& transform)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  if (!imageDef || !io || !database)
    return kVyError;
  // The definition is changed before any question is asked, so a cancelled question leaves it
  // pointing at the new files, though no image has been appended.
  imageDef->upgradeOpen();
  imageDef->setSourceFileName(OdString(sourceFileName));
  imageDef->setActiveFileName(OdString(activeFileName));
  const OdGeVector2d pixels = imageDef->size();
  if (scale <= 0.0)
    scale = 1.0;

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setDatabaseDefaults(database);
  image->setImageDefId(imageDef->objectId());
  image->setImageSize(pixels);
  OdGeVector3d u, v;
  placement(database, pixels, scale, rotation, u, v);
  OdGePoint3d position(x, y, z);
  image->setOrientation(position, u, v);
  if (flags & kAskPoint)
  {
    CVyImageFrameTracker tracker(image.get());
    io->SetInputFlags(kVyInputNoEmpty);
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify position")), nullptr, nullptr, position, &tracker);
    if (result != kVyNormal)
      return result;
  }
  if (flags & kAskScale)
  {
    const double defaultScale = scale;
    io->SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
    const int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify scale"), &defaultScale), &defaultScale,
                                       &position, scale);
    if (result != kVyNormal)
      return result;
  }
  if (flags & kAskRotation)
  {
    const double defaultRotation = rotation;
    io->SetInputFlags(0);
    const int result = io->GetAngle(io->FormatAnglePrompt(tr("Specify rotation angle"), &defaultRotation),
                                    &defaultRotation, &position, rotation);
    if (result != kVyNormal)
      return result;
  }
  // The edges are worked out again because scale and rotation may have changed since the preview;
  // position by now holds the point asked for or the one passed in.
  placement(database, pixels, scale, rotation, u, v);
  image->setOrientation(position, u, v);
  // The transform acts on the finished placement, so it has to come after setOrientation.
  if (transform.IsSet())
    image->transformBy(transform.transform);
  GetActiveBlockTableRecord(context)->appendOdDbEntity(image.get());
  return kVyNormal;
}
