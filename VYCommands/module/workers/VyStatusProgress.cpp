/*
 * Drives the main window's progress indicator and the text bar inside it. Each call looks the
 * window and bar up afresh and skips whichever is absent, so no pointer is kept between calls.
 * StartBusy and Stop bracket the display, and Show switches between percentage and busy in
 * between.
 */
#include "VyStatusProgress.h"

#include "CVyMainWindow.h"
#include "CVySystemServices.h"

#include <QProgressBar>

namespace
{
CVyMainWindow* mainWindow()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetMainWindow() : nullptr;
}

QProgressBar* barOf(CVyMainWindow* window)
{
  QWidget* widget = window ? window->ProgressWidget() : nullptr;
  if (!widget)
    return nullptr;
  for (QObject* child : widget->children())
    if (auto* bar = qobject_cast<QProgressBar*>(child))
      return bar;
  return nullptr;
}

bool isPercentage(int value)
{
  // The cast folds two tests into one: -1 becomes a huge unsigned number and fails like 101, while
  // 0 and 100 pass.
  return static_cast<unsigned>(value) < 101u;
}
}  // namespace

QProgressBar* CVyStatusProgress::Bar()
{
  return barOf(mainWindow());
}

void CVyStatusProgress::StartBusy(const QString& format)
{
  CVyMainWindow* window = mainWindow();
  if (QProgressBar* bar = barOf(window))
  {
    // QProgressBar shows a busy indicator when its minimum and maximum are both 0.
    bar->setRange(0, 0);
    bar->setFormat(format);
  }
  if (window)
    window->StartProgress(QString());
}

void CVyStatusProgress::Show(int value, const QString& format)
{
  CVyMainWindow* window = mainWindow();
  if (QProgressBar* bar = barOf(window))
  {
    if (isPercentage(value))
      bar->setRange(0, 100);
    else
      bar->setRange(0, 0);
    bar->setFormat(format);
  }
  if (window && isPercentage(value))
    window->SetProgressPosition(value);
}

void CVyStatusProgress::Stop()
{
  CVyMainWindow* window = mainWindow();
  if (QProgressBar* bar = barOf(window))
  {
    bar->setRange(0, 100);
    bar->resetFormat();
  }
  if (window)
    window->EndProgress();
}
