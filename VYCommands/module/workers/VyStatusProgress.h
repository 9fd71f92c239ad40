#pragma once
class QProgressBar;
class QString;

// The status bar's progress indicator of the host's main window, as the module's background
// services drive it from the main thread.
class CVyStatusProgress
{
public:
  // The first QProgressBar among the direct children of the indicator's widget, or none.
  static QProgressBar* Bar();
  // A busy bar with the given text, and the indicator started.
  static void StartBusy(const QString& format);
  // The bar's range and text for a value (0 to 100: a percentage, otherwise busy); a
  // percentage also moves the indicator.
  static void Show(int value, const QString& format);
  // The bar back to 0 to 100 with its default text, and the indicator ended.
  static void Stop();
};
