#pragma once

// The host's automated-test mode: while a test run drives the application, timed and
// background work (automatic saving) stays away from the drawings. Off unless a test run
// switches it on.
class CVyTestUtils
{
public:
  static bool IsATFMode();
  static void SetATFMode(bool on);
};
