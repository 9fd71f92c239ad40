#pragma once
#include "CVyMainWindow.h"

#include <QObject>
#include <QPointer>
#include <memory>

class CVyCommandLineWidget;
class CVyDocument;
class CVyHostSession;
class CVyUserIO;
class CVyDrawingView;
class CVyWindowCommandLine;
class QAbstractButton;
class QDockWidget;
class QLabel;
struct OdGePoint3d;

// The host's visible window, built on the main window the services hand out (so that dialogs,
// message boxes and the task service's progress bar use it): the drawing view in the centre,
// the command line docked below, and the status bar with the cursor coordinates and the
// toggles for running snaps and ortho.
class CVyHostWindow : public QObject
{
  Q_OBJECT
public:
  CVyHostWindow();
  ~CVyHostWindow() override;

  CVyMainWindow* MainWindow() const { return m_main; }
  CVyDrawingView* View() const { return m_view; }
  CVyCommandLineWidget* CommandLineWidget() const { return m_commandLineWidget; }
  CVyWindowCommandLine* CommandLine() const { return m_commandLine; }
  QDockWidget* CommandLineDock() const { return m_commandLineDock; }
  QString CoordinatesText() const;

  bool IsSnapOn() const;
  bool IsOrthoOn() const;
  void SetSnapOn(bool on);
  void SetOrthoOn(bool on);

  void Show();
  // Shows the previews of the session's commands and gives them the view's scale.
  void Attach(CVyHostSession& session);
  // Shows the active document's drawing, zoomed to its extents.
  void ShowActiveDocument();

signals:
  void SnapToggled(bool on);
  void OrthoToggled(bool on);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildStatusBar();
  void ConnectView();
  // Keeps the view on the active document's view each time a request waits.
  void FollowActiveDocument();
  void ForgetDocument(CVyDocument* document);
  void RegenIfShown();
  void SetUserIO(CVyUserIO* userIO);
  void PreviewChanged();
  // Highlights the shown document's current selection.
  void ShowCurrentSelection();
  // The grips of the current selection, hot ones marked.
  void ShowGrips();
  void Dragged(const OdGePoint3d& first, const OdGePoint3d& second, bool crossing, bool ctrl);
  // The toggles follow the drawing's OSMODE and ORTHOMODE, and set them.
  void ReadToggles();
  void WriteToggles();
  CVyUserIO* m_userIO = nullptr;
  CVyDocument* m_userIODocument = nullptr; // the document m_userIO belongs to
  CVyDocument* m_shown = nullptr;
  class DocumentWatch;
  class DrawingWatch;
  void WatchDrawing(CVyDocument* document);

  QPointer<CVyMainWindow> m_main;
  CVyDrawingView* m_view;
  QDockWidget* m_commandLineDock;
  CVyCommandLineWidget* m_commandLineWidget;
  CVyWindowCommandLine* m_commandLine;
  QLabel* m_coordinates = nullptr;
  QAbstractButton* m_snap = nullptr;
  QAbstractButton* m_ortho = nullptr;
  std::unique_ptr<DocumentWatch> m_watch;
  std::unique_ptr<DrawingWatch> m_drawingWatch;
};
