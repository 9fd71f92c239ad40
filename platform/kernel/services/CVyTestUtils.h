#pragma once
class QImage;

// The host's automated-test mode: while a test run drives the application, timed and
// background work (automatic saving) stays away from the drawings. Off unless a test run
// switches it on.
class CVyTestUtils
{
public:
  static bool IsATFMode();
  static void SetATFMode(bool on);

  // The last picture an image export made in that mode, for the test driver to look at.
  static void SetLastExportOutputImage(const QImage& image);
  static QImage LastExportOutputImage();
  static void ReleaseLastExportOutputImage();
};
