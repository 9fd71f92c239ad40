#pragma once
#include "OdGePoint3d.h"

#include <QPoint>
#include <QSizeF>
#include <vector>

class CVyDocument;
class CVyInputPointManager;
class CVyView;
class OdDbFullSubentPath;
class OdGiDrawable;
class OdGiRecordingDraw;
class QPainter;
struct OdDbStub;

// What a deferred tracker may ask while a point request runs.
class CVyTrackerContext
{
public:
  CVyTrackerContext(CVyDocument* document, CVyView* view, CVyInputPointManager* manager,
                    OdGiRecordingDraw* preview)
    : m_document(document), m_view(view), m_manager(manager), m_preview(preview)
  {
  }

  CVyDocument* GetDocument() const { return m_document; }
  CVyView* GetView() const { return m_view; }
  CVyInputPointManager* GetInputPointManager() const { return m_manager; }
  // The request's current input point: the cursor after snaps, ortho and a locked direction,
  // or the point the request accepted.
  const OdGePoint3d& GetCurrentPoint() const { return m_currentPoint; }
  void SetCurrentPoint(const OdGePoint3d& point) { m_currentPoint = point; }
  // False while tracking is suspended (a transparent command, a typed reply in progress).
  bool IsTrackingEnabled() const { return m_enabled; }
  void SetTrackingEnabled(bool enabled) { m_enabled = enabled; }
  // Shows a drawable as temporary graphics of this cursor event.
  void Draw(const OdGiDrawable* drawable, int = 0, int = 0, int = 0) const;
  // Shows the entity at the end of the path highlighted for this cursor event. The style is the
  // kind of highlight the tracker asks for; the host shows every style alike.
  void Highlight(const OdDbFullSubentPath& path, int style) const;
  void SetHighlightRecording(OdGiRecordingDraw* highlight) { m_highlight = highlight; }
  // The painter over the view for pictures in device pixels, and the view's size in them;
  // none where the view is not painted on a device.
  QPainter* GetPainter() const { return m_painter; }
  void SetPainter(QPainter* painter) { m_painter = painter; }
  QSizeF GetViewSize() const { return m_viewSize; }
  void SetViewSize(const QSizeF& size) { m_viewSize = size; }

private:
  CVyDocument* m_document;
  CVyView* m_view;
  CVyInputPointManager* m_manager;
  OdGiRecordingDraw* m_preview;
  OdGiRecordingDraw* m_highlight = nullptr;
  OdGePoint3d m_currentPoint;
  bool m_enabled = true;
  QPainter* m_painter = nullptr;
  QSizeF m_viewSize;
};

// What lies under the cursor at one cursor event.
class CVyHitTestInfo
{
public:
  OdGePoint3d cursor;            // the cursor position as given
  OdGePoint3d point;             // after snapping
  bool snapped = false;
  int snapMode = 0;              // OdDb::OsnapMode of the snap taken, 0 for none
  int requestedModes = 0;        // the OSMODE bits in force for this event
  std::vector<OdDbStub*> entities; // under the aperture, nearest first
  double aperture = 0.0;         // the aperture in drawing units
  bool ctrl = false;             // the Ctrl key was held
  QPoint devicePoint;            // the cursor in device pixels of the view
  bool valid = true;             // false while the cursor is off the view
  bool buttonHeld = false;       // a drag: the pointer's button is held
  bool dragEnded = false;        // the button was let go (or the drag broke off)
  bool extend = false;           // Shift was held with the drag
  bool finishRequested = false;  // a tracker ended the point request at this position
  // The request accepted an input point (picked or typed); no cursor position comes with it.
  bool pointAccepted = false;
  bool HasInputPoint() const { return valid && !pointAccepted; }
  bool IsInputPointAccepted() const { return pointAccepted; }
  bool keyEvent = false;         // a key was pressed over the view: key is its Qt key code
  int key = 0;
  bool IsCtrlPressed() const { return ctrl; }
  bool IsKeyEvent() const { return keyEvent; }
  // Ends the pending point request with the cursor's point, as a click there would.
  void FinishInput() { finishRequested = true; }
  // Enter: the main key (Qt::Key_Return) or the keypad's (Qt::Key_Enter).
  bool IsEnter() const { return keyEvent && (key == 0x01000004 || key == 0x01000005); }
  bool IsEscape() const { return keyEvent && key == 0x01000000; }
  bool IsValid() const { return valid; }
};
