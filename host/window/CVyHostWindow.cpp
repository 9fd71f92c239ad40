/*
 * Joins the drawing view, the command line and the status bar toggles inside the main window, and
 * keeps them on the active document. View signals travel to the command line as points, drags and
 * keys; previews come back through the listener that SetUserIO sets. Each time a request waits,
 * the window follows the active document and rebuilds the scene if DrawingWatch saw a change.
 * m_shown, m_userIO and m_userIODocument are plain pointers, so ForgetDocument must clear them
 * before their document goes, and the destructor must unhook the callbacks that hold this window.
 */
#include "CVyHostWindow.h"
#include "VyCustomEvent.h"
#include "CVyCommandLineWidget.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVyApplicationServices.h"
#include "CVyDrawingView.h"
#include "CVyGripPointSetEx.h"
#include "CVyHighlighter.h"
#include "CVyHostSession.h"
#include "CVyInputPointManager.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbEntity.h"
#include "OdGiRecordingDraw.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyWindowCommandLine.h"
#include "OdRxObject.h"
#include "VyDisplayColors.h"
#include "VyDocumentScene.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>

namespace
{
QString coordinate(double value)
{
  return QString::number(value, 'f', 4);
}
} // namespace

// The view shows a document's view: it must let go before the document goes, and follow the
// document that becomes active.
class CVyHostWindow::DocumentWatch : public OdStaticRxObject<CVyDocumentManagerReactor>
{
public:
  explicit DocumentWatch(CVyHostWindow* window) : m_window(window) {}
  void DocumentActivated(CVyDocument*) override { m_window->FollowActiveDocument(); }
  void DocumentToBeDestroyed(CVyDocument* document) override { m_window->ForgetDocument(document); }

private:
  CVyHostWindow* m_window;
};

// Marks the scene stale when anything in the shown drawing changes, so that a request
// that follows a change rebuilds it and one that follows none does not.
class CVyHostWindow::DrawingWatch : public OdDbDatabaseReactor
{
public:
  // The watch's lifetime is its subscription: destroying the object, as WatchDrawing does with
  // reset(), is what ends the notices.
  explicit DrawingWatch(CVyDatabase* database) : m_database(database) { database->addReactor(this); }
  ~DrawingWatch() override { m_database->removeReactor(this); }
  // Starts true so that the first RegenIfShown after a new watch is set rebuilds the scene, though
  // nothing has been reported yet.
  bool changed = true;
  bool IsOn(const CVyDatabase* database) const { return m_database.get() == database; }

  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
  void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override { changed = true; }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
  void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
  void goingToDeleteObject(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
  // Header variables count as changes too: the toggles are read again after the rebuild, so a
  // change of OSMODE or ORTHOMODE reported here reaches the buttons.
  void headerSysVarChanged(const OdDbDatabase*, const OdString&) override { changed = true; }

private:
  CVyDatabasePtr m_database;
};

// Members are initialised in the order the class declares them, so m_commandLineWidget must stay
// declared before m_commandLine, which is built on it. BuildStatusBar must run before
// FollowActiveDocument, because ReadToggles uses both buttons.
CVyHostWindow::CVyHostWindow()
  : m_main(GetVySystemServices()->GetMainWindow()),
    m_view(new CVyDrawingView),
    m_commandLineDock(new QDockWidget(tr("Command Line"))),
    m_commandLineWidget(new CVyCommandLineWidget),
    m_commandLine(new CVyWindowCommandLine(m_commandLineWidget))
{
  m_main->setCentralWidget(m_view);
  // QMainWindow identifies docks by object name when it saves and restores a layout.
  m_commandLineDock->setObjectName(QStringLiteral("CommandLine"));
  m_commandLineDock->setWidget(m_commandLineWidget);
  // DockWidgetClosable is left out, so the user can move or float the command line but gets no
  // button to close it.
  m_commandLineDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  m_main->addDockWidget(Qt::BottomDockWidgetArea, m_commandLineDock);
  m_main->resize(1200, 800);
  m_main->installEventFilter(this);
  BuildStatusBar();
  ConnectView();
  // Each request may follow a change of the drawing: the scene is rebuilt before it waits.
  connect(m_commandLine, &CVyWindowCommandLine::Waiting, this, [this] {
    // Tried again here because a document that had no active view when it was activated was passed
    // over then.
    FollowActiveDocument();
    RegenIfShown();
  });
  // The manager gets a bare pointer, so the destructor must remove the reactor before m_watch is
  // released.
  m_watch = std::make_unique<DocumentWatch>(this);
  GetVySystemServices()->GetDocumentManager()->addReactor(m_watch.get());
  // What a command highlights of the shown drawing is shown as the selection is.
  CVyHighlighter::SetChangeListener([this](const CVyDocument* document) {
    if (document == m_shown)
      ShowCurrentSelection();
  });
  // The reactor reports later activations; a document that is already active is taken up here.
  FollowActiveDocument();
}

// Takes the window apart in order: first the callbacks that hold this object, then the command
// line, then the widgets placed in the main window. m_commandLine goes before the dock because it
// works on the widget that the dock deletes.
CVyHostWindow::~CVyHostWindow()
{
  CVyHighlighter::SetChangeListener(nullptr);
  GetVySystemServices()->GetDocumentManager()->removeReactor(m_watch.get());
  m_drawingWatch.reset();
  if (m_userIO)
    m_userIO->SetPreviewListener(nullptr);
  m_commandLine->Close();
  delete m_commandLine;
  // m_main is a QPointer and turns null if the main window was destroyed first; the widgets placed
  // in it are its children and have then gone with it.
  if (m_main)
  {
    m_main->removeEventFilter(this);
    // The main window outlives this one (the services own it): take the parts back.
    m_main->removeDockWidget(m_commandLineDock);
    // setWidget made the command line widget a child of the dock, so it is deleted here as well.
    delete m_commandLineDock;
    // takeCentralWidget hands the view back to the caller, who must delete it; this is m_view.
    delete m_main->takeCentralWidget();
    // Deleting a child widget also takes it out of the status bar, and each button's shortcut is
    // the button's own child. Without this the parts would stay behind in the main window.
    delete m_coordinates;
    delete m_snap;
    delete m_ortho;
    m_main->hide();
  }
}

void CVyHostWindow::BuildStatusBar()
{
  m_coordinates = new QLabel(m_main);
  m_coordinates->setMinimumWidth(220);
  m_main->statusBar()->addWidget(m_coordinates);
  auto toggle = [this](const QString& text, const QString& tip, const QKeySequence& key) {
    auto* button = new QToolButton(m_main);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    m_main->statusBar()->addWidget(button);
    auto* shortcut = new QShortcut(key, button);
    // With application scope the key also works while another window of the program has the focus,
    // such as the floating command line.
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, button, &QAbstractButton::toggle);
    return button;
  };
  m_snap = toggle(tr("OSNAP"), tr("Running object snaps (F3)"), QKeySequence(Qt::Key_F3));
  m_ortho = toggle(tr("ORTHO"), tr("Ortho mode (F8)"), QKeySequence(Qt::Key_F8));
  // Set before the connections are made, so the initial state neither emits SnapToggled nor writes
  // to a drawing.
  m_snap->setChecked(true);
  // Qt calls slots in the order they were connected: receivers of SnapToggled and OrthoToggled run
  // before WriteToggles has stored the new state in the drawing.
  connect(m_snap, &QAbstractButton::toggled, this, &CVyHostWindow::SnapToggled);
  connect(m_ortho, &QAbstractButton::toggled, this, &CVyHostWindow::OrthoToggled);
  connect(m_snap, &QAbstractButton::toggled, this, &CVyHostWindow::WriteToggles);
  connect(m_ortho, &QAbstractButton::toggled, this, &CVyHostWindow::WriteToggles);
}

void CVyHostWindow::ConnectView()
{
  // Each move both updates the coordinate text and goes to the command line, so a waiting request
  // can follow the cursor.
  connect(m_view, &CVyDrawingView::CursorMoved, this, [this](const OdGePoint3d& p, bool ctrl) {
    m_coordinates->setText(QStringLiteral("%1, %2, %3").arg(coordinate(p.x), coordinate(p.y), coordinate(p.z)));
    m_commandLine->MoveCursor(p, ctrl);
  });
  connect(m_view, &CVyDrawingView::PointPicked, m_commandLine, &CVyWindowCommandLine::Pick);
  connect(m_view, &CVyDrawingView::WindowDragged, this, &CVyHostWindow::Dragged);
  // The input point manager holds its own copy of the scale, so it must be told at each change of
  // view. SetUserIO gives a new service its first value.
  connect(m_view, &CVyDrawingView::ViewChanged, this, [this] {
    if (m_userIO && m_userIO->GetInputPointManager())
      m_userIO->GetInputPointManager()->SetUnitsPerPixel(m_view->View()->GetUnitsPerPixel());
  });
  connect(m_view, &CVyDrawingView::KeyTyped, this, [this](QKeyEvent* event) {
    // While trackers run on their own (a fence drag), Escape and Enter are theirs to answer.
    const int key = event->key();
    if (m_userIO && m_userIO->IsTrackingInput() &&
        (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter))
      m_commandLine->Key(key);
    else
      m_commandLineWidget->TypeKey(event);
  });
  // A request that takes the press as its point gets it at once, and the drag after it.
  connect(m_view, &CVyDrawingView::Pressed, this, [this](const OdGePoint3d& p, bool ctrl, bool shift) {
    // Without a service, or when the request does not take presses, nothing happens here and the
    // gesture is left to PointPicked or Dragged.
    if (!m_userIO || !m_userIO->PressPicks())
      return;
    // The view is told to track before the point is given. The Drag that follows starts at the
    // pressed point itself.
    m_view->TrackDrag();
    m_commandLine->Pick(p, ctrl, shift);
    m_commandLine->Drag(p, shift);
  });
  connect(m_view, &CVyDrawingView::DraggedTo, m_commandLine, &CVyWindowCommandLine::Drag);
  connect(m_view, &CVyDrawingView::Released, m_commandLine, &CVyWindowCommandLine::Release);
}

// Moves the window to the active document: its watch, view, title, scene source, zoom and toggles.
// Cheap to call often, since it returns at once when that document is already shown. If the active
// document has no view, the previous one stays on show.
void CVyHostWindow::FollowActiveDocument()
{
  CVyDocument* document = GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
  CVyView* view = document ? document->GetActiveView() : nullptr;
  if (!view || document == m_shown)
    return;
  m_shown = document;
  WatchDrawing(document);
  m_view->SetView(view);
  m_main->setWindowTitle(QStringLiteral("%1 - %2").arg(document->GetTitle().toQString(),
                                                       QCoreApplication::applicationName()));
  // The source holds the bare document pointer, so ForgetDocument must clear it. It asks for the
  // database at each call, so a document that was given another drawing is drawn from the new one.
  m_view->SetSceneSource([document](CVyViewScene& scene, CVyDisplayTraits& traits) {
    CVyDatabase* database = document->GetDatabase();
    if (!database)
      return;
    VyDocumentScene::SetTraitsFrom(database, traits);
    const CVySelectionSet* workingSet = document->GetWorkingSet();
    VyDocumentScene::DrawBlock(database->GetActiveBlockId(), scene, traits, document->GetInPlaceFade(),
                               workingSet ? workingSet->Ids() : std::vector<OdDbObjectId>());
  });
  m_view->ZoomExtents();
  ReadToggles();
}

// The old watch is dropped before the new one is made. A document without a database leaves
// m_drawingWatch null, which RegenIfShown treats as changed.
void CVyHostWindow::WatchDrawing(CVyDocument* document)
{
  m_drawingWatch.reset();
  if (CVyDatabase* database = document->GetDatabase())
    m_drawingWatch = std::make_unique<DrawingWatch>(database);
}

void CVyHostWindow::RegenIfShown()
{
  if (!m_shown)
    return;
  // A document may be given another drawing (a reopened file): watch the one it has now.
  if (!m_drawingWatch || !m_drawingWatch->IsOn(m_shown->GetDatabase()))
    WatchDrawing(m_shown);
  // With no watch there is nothing to tell whether the drawing changed, so the scene is rebuilt at
  // each call.
  if (m_drawingWatch && !m_drawingWatch->changed)
    return;
  m_view->Regen();
  // Cleared after Regen, so notices that arrive during the rebuild do not cause another one.
  if (m_drawingWatch)
    m_drawingWatch->changed = false;
  ReadToggles();
}

void CVyHostWindow::ReadToggles()
{
  CVyDatabase* database = m_shown ? m_shown->GetDatabase() : nullptr;
  if (!database)
    return;
  // Without the blockers setChecked would emit toggled, and WriteToggles would write to the
  // drawing while its values are still being read.
  const QSignalBlocker snapBlock(m_snap), orthoBlock(m_ortho);
  // The kOff bit in OSMODE suspends the running snaps and leaves the other bits as they are, so
  // the button is checked when the bit is clear.
  m_snap->setChecked(!(database->getOSMODE() & CVyInputPointManager::kOff));
  m_ortho->setChecked(database->getORTHOMODE());
}

void CVyHostWindow::WriteToggles()
{
  CVyDatabase* database = m_shown ? m_shown->GetDatabase() : nullptr;
  if (!database)
    return;
  const int modes = database->getOSMODE();
  const int off = CVyInputPointManager::kOff;
  // A toggle is no step of undo, not even while a command runs, and keeps redo.
  const bool recordingOff = database->isUndoRecordingDisabled();
  // The earlier state is kept and put back below: if recording was already disabled, it stays so.
  database->disableUndoRecording(true);
  // Just the kOff bit is changed, so the chosen modes survive: switching off turns modes into
  // modes | off, and switching on again gives the same modes back.
  database->setSysVarInt(L"OSMODE", m_snap->isChecked() ? modes & ~off : modes | off);
  database->setSysVarInt(L"ORTHOMODE", m_ortho->isChecked() ? 1 : 0);
  database->disableUndoRecording(recordingOff);
  // The request that waits now snaps by the new setting.
  if (m_userIO && m_userIO->GetInputPointManager())
    m_userIO->GetInputPointManager()->SetRunningModes(database->getOSMODE());
}

void CVyHostWindow::Attach(CVyHostSession& session)
{
  session.SetUserIOHook([this](CVyUserIO* userIO) { SetUserIO(userIO); });
}

// Takes the input service of a command, or null when there is none. Null clears the preview,
// tracker drawing and snap marker and shows the selection again.
void CVyHostWindow::SetUserIO(CVyUserIO* userIO)
{
  // The service belongs to its document and outlives the command: it must not call back
  // into the window afterwards.
  if (m_userIO)
    m_userIO->SetPreviewListener(nullptr);
  m_userIO = userIO;
  // Remembered so that ForgetDocument can drop m_userIO together with the document that is active
  // now.
  m_userIODocument = userIO ? GetVySystemServices()->GetDocumentManager()->GetActiveDocument() : nullptr;
  if (!userIO)
  {
    m_view->ClearPreview();
    m_view->SetTrackerDrawing(OdGiRecordingDraw(), QPicture());
    m_view->ClearSnapMarker();
    ShowCurrentSelection();
    return;
  }
  if (CVyInputPointManager* manager = userIO->GetInputPointManager())
    manager->SetUnitsPerPixel(m_view->View()->GetUnitsPerPixel());
  userIO->SetPreviewListener([this](const OdGiRecordingDraw&) { PreviewChanged(); });
  // A grip the command works on shows hot.
  ShowGrips();
}

// Draws highlighted and selected entities into one recording. Ids in both lists are drawn once,
// and an id that does not open as an entity is skipped. An empty recording is still passed on,
// which removes the old highlight.
void CVyHostWindow::ShowCurrentSelection()
{
  OdGiRecordingDraw selected;
  CVySelectionSet* current = m_shown ? m_shown->GetCurrentSelection() : nullptr;
  std::vector<OdDbObjectId> ids = CVyHighlighter::HighlightedIds(m_shown);
  if (current)
    for (OdDbObjectId id : current->Ids())
      if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
  for (OdDbObjectId id : ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get()))
      selected.drawDrawable(entity.get());
  m_view->SetHighlight(selected);
  ShowGrips();
}

void CVyHostWindow::ShowGrips()
{
  // Stays empty when there is no grip set, and SetGrips then clears the markers shown before.
  std::vector<CVyDrawingView::GripMarker> markers;
  CVyGripPointSetEx* grips = CVyGripPointSetEx::GetInstance(m_shown);
  if (grips)
  {
    // Must come before GetGrips, so that the markers stand where the entities are now.
    grips->UpdateGrips();
    for (const CVyGripPointExPtr& grip : grips->GetGrips())
      markers.push_back({grip->GetPoint(), grip->IsHot()});
  }
  const CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  const QColor background = m_view->Background();
  m_view->SetGrips(markers, app->GetInt(L"GRIPSIZE"), VyDisplayColors::FromIndex(app->GetInt(L"GRIPCOLOR"), background),
                   VyDisplayColors::FromIndex(app->GetInt(L"GRIPHOT"), background));
}

void CVyHostWindow::PreviewChanged()
{
  if (!m_userIO)
    return;
  m_view->SetPreview(m_userIO->Preview());
  m_view->SetTrackerDrawing(m_userIO->TrackerHighlight(), m_userIO->Overlay());
  const CVyInputPointManager* manager = m_userIO->GetInputPointManager();
  const CVySnapInfo* snap = manager ? manager->GetSnapInfo() : nullptr;
  // A mode of zero means that no snap was found, even when the manager returns an info.
  if (snap && snap->mode)
    m_view->SetSnapMarker({snap->mode, snap->point});
  else
    m_view->ClearSnapMarker();
}

// Turns a finished drag into input for the waiting request. The prompt is recognised by its
// "_Window" keyword; the keyword must be typed before the two corners, or they would answer the
// selection prompt itself. Ctrl matters only where the release is a single point.
void CVyHostWindow::Dragged(const OdGePoint3d& first, const OdGePoint3d& second, bool crossing, bool ctrl)
{
  // At a selection prompt a drag is a window or crossing; elsewhere the button's release
  // is the point given.
  // At "Command:" the press starts the click selection and the release is its other corner.
  if (!m_userIO)
  {
    m_commandLine->Pick(first);
    m_commandLine->Pick(second);
  }
  else if (m_userIO->Keywords().Find(CVyString(L"_Window")) >= 0)
  {
    m_commandLine->TypeLine(crossing ? QStringLiteral("_Crossing") : QStringLiteral("_Window"));
    m_commandLine->Pick(first);
    m_commandLine->Pick(second);
  }
  else
    m_commandLine->Pick(second, ctrl);
}

void CVyHostWindow::ShowActiveDocument()
{
  FollowActiveDocument();
  // Rebuilds even if FollowActiveDocument returned early because the document was already shown.
  // Clearing the flag spares the next waiting request a second rebuild.
  m_view->Regen();
  if (m_drawingWatch)
    m_drawingWatch->changed = false;
  m_view->ZoomExtents();
}

// The document may own the input service, be the one shown, or both, so the two cases are tested
// separately.
void CVyHostWindow::ForgetDocument(CVyDocument* document)
{
  if (document == m_userIODocument)
  {
    m_userIO = nullptr;
    m_userIODocument = nullptr;
  }
  if (document != m_shown)
    return;
  // Must become null: FollowActiveDocument compares addresses, and a later document at the same
  // address would pass for one already shown.
  m_shown = nullptr;
  m_drawingWatch.reset();
  m_view->SetView(nullptr);
  m_view->SetSceneSource(nullptr);
}

QString CVyHostWindow::CoordinatesText() const
{
  return m_coordinates->text();
}

bool CVyHostWindow::IsSnapOn() const
{
  return m_snap->isChecked();
}

bool CVyHostWindow::IsOrthoOn() const
{
  return m_ortho->isChecked();
}

// Goes through the button, so a real change has the same effects as a click: the signal is emitted
// and OSMODE is written. Setting the state it already has does nothing.
void CVyHostWindow::SetSnapOn(bool on)
{
  m_snap->setChecked(on);
}

void CVyHostWindow::SetOrthoOn(bool on)
{
  m_ortho->setChecked(on);
}

void CVyHostWindow::Show()
{
  m_main->show();
  m_main->raise();
  QApplication::setActiveWindow(m_main);
  m_commandLineWidget->setFocus();
}

// Watches the main window's events. Close is noted but not consumed, so the window still handles
// it; a refresh request is consumed even when it names a document that is not shown.
bool CVyHostWindow::eventFilter(QObject* watched, QEvent* event)
{
  // Closing the window ends the input; the command loop then ends the session.
  if (watched == m_main && event->type() == QEvent::Close)
    m_commandLine->Close();
  // A command asks for its document to be shown as it is now.
  if (watched == m_main && event->type() == CVyCustomEvent::kRefreshDisplay)
  {
    if (m_shown && static_cast<const CVyCustomEvent*>(event)->Document() == m_shown)
      m_view->Regen();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
