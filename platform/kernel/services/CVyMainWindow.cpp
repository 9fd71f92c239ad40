/*
 * Runs the main window's progress indicator, command history and properties palette. The progress
 * label and bar are built once and then shown, refilled and hidden, with m_progressActive marking
 * a run. The history dock is looked up by object name at each call, since this window does not
 * create it, while the palette is created here on demand and kept.
 */
#include "CVyMainWindow.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyPropertiesPalette.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

CVyMainWindow::CVyMainWindow()
  : m_progressLabel(new QLabel(this)), m_progressBar(new QProgressBar(this))
{
  setWindowTitle(QCoreApplication::applicationName());
  m_progressBar->setRange(0, 100);
  statusBar()->addPermanentWidget(m_progressLabel);
  statusBar()->addPermanentWidget(m_progressBar);
  // Hidden explicitly, or both would appear together with the window.
  m_progressLabel->hide();
  m_progressBar->hide();
}

void CVyMainWindow::StartProgress(const QString& text)
{
  m_progressActive = true;
  m_progressLabel->setText(text);
  m_progressBar->setValue(0);
  m_progressLabel->show();
  m_progressBar->show();
}

void CVyMainWindow::SetProgressPosition(int position)
{
  // Ignored outside a run; within one, 130 becomes 100 and -5 becomes 0.
  if (m_progressActive)
    m_progressBar->setValue(qBound(0, position, 100));
}

void CVyMainWindow::EndProgress()
{
  m_progressActive = false;
  m_progressLabel->clear();
  // reset puts the value one below the minimum, so ProgressPosition gives -1 until the next start.
  m_progressBar->reset();
  m_progressLabel->hide();
  m_progressBar->hide();
}

QString CVyMainWindow::ProgressText() const
{
  return m_progressLabel->text();
}

int CVyMainWindow::ProgressPosition() const
{
  return m_progressBar->value();
}

QWidget* CVyMainWindow::ProgressWidget() const
{
  return statusBar();
}

const char* const CVyMainWindow::kCommandLineDock = "CommandLine";

bool CVyMainWindow::IsCommandHistoryShown() const
{
  const QDockWidget* dock = findChild<QDockWidget*>(QLatin1String(kCommandLineDock));
  // isHidden looks at the dock's own state, so a dock can count as shown while the main window is
  // still hidden.
  return dock ? !dock->isHidden() : m_historyShown;
}

void CVyMainWindow::ShowCommandHistory(bool show)
{
  m_historyShown = show;
  if (QDockWidget* dock = findChild<QDockWidget*>(QLatin1String(kCommandLineDock)))
  {
    dock->setVisible(show);
    if (show)
      dock->raise();
  }
}

void CVyMainWindow::ShowPropertiesPalette(bool show)
{
  m_propertiesShown = show;
  if (!show)
  {
    if (m_palette)
      m_palette->hide();
    return;
  }
  if (!m_palette)
  {
    // The window is the parent, so Qt deletes the palette with it.
    m_palette = new CVyPropertiesPalette(this);
    addDockWidget(Qt::RightDockWidgetArea, m_palette);
  }
  // Stays empty when there is no document or no selection; the palette is shown all the same, with
  // nothing listed.
  std::vector<OdDbObjectId> ids;
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* documents = services ? services->GetDocumentManager() : nullptr;
  if (CVyDocument* document = documents ? documents->GetActiveDocument() : nullptr)
    if (CVySelectionSet* selection = document->GetCurrentSelection())
      ids = selection->Ids();
  m_palette->ShowEntities(ids);
  m_palette->show();
  m_palette->raise();
}
