/*
 * Keeps the test-run switch and one exported picture in state shared by the whole process. The
 * picture stays until another replaces it or it is released.
 */
#include "CVyTestUtils.h"

#include <QImage>

namespace
{
bool g_atfMode = false;
QImage& lastImage()
{
  // Made on first use, not at program start.
  static QImage image;
  return image;
}
} // namespace

bool CVyTestUtils::IsATFMode()
{
  return g_atfMode;
}

void CVyTestUtils::SetATFMode(bool on)
{
  g_atfMode = on;
}

void CVyTestUtils::SetLastExportOutputImage(const QImage& image)
{
  lastImage() = image;
}

QImage CVyTestUtils::LastExportOutputImage()
{
  return lastImage();
}

void CVyTestUtils::ReleaseLastExportOutputImage()
{
  lastImage() = QImage();
}
