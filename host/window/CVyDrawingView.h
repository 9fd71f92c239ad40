#pragma once
#include "CVyView.h"
#include "CVyViewScene.h"

#include <QImage>
#include <QMetaType>
#include <QPicture>
#include <QWidget>
#include <functional>
#include <vector>

class OdGiDrawable;
class OdGiRecordingDraw;

// The drawing view: paints the scene of the current space with QPainter through the view's
// centre and height, and the preview of the open request over it. The wheel zooms about the
// cursor, the middle button pans. A left click is a pick; a drag from left to right is a
// window, from right to left a crossing window; where the request takes the press as its point
// (TrackDrag), the moves with the button held and the release go out as a drag instead. Keys go to whoever listens (the command line).
// Cursor positions and picks say whether Ctrl was held; pressing or letting go of Ctrl over
// the view sends the cursor position again, so the preview follows the key at once.
class CVyDrawingView : public QWidget
{
  Q_OBJECT
public:
  // What a snap marker shows: the snap taken (an OdDb::OsnapMode, 0 for none) and where.
  struct SnapMarker
  {
    int mode = 0;
    OdGePoint3d point;
  };

  explicit CVyDrawingView(QWidget* parent = nullptr);

  // The view whose centre and height are shown; the document's view. Null gives the view's
  // own.
  void SetView(CVyView* view);
  CVyView* View() const { return m_view; }

  // Rebuilds the scene: the source fills it with what the current space draws.
  using SceneSource = std::function<void(CVyViewScene& scene, CVyDisplayTraits& traits)>;
  void SetSceneSource(SceneSource source);
  void Regen();
  // Shows exactly these primitives as the drawing (the source is dropped).
  void SetDrawing(const OdGiRecordingDraw& drawing);
  const CVyViewScene& Scene() const { return m_scene; }
  CVyDisplayTraits& DisplayTraits() { return m_traits; }

  // The preview of the open request, painted over the drawing; an empty one clears it.
  void SetPreview(const OdGiRecordingDraw& preview);
  void ClearPreview();
  // What is shown as selected, drawn over the drawing in the highlight colour.
  void SetHighlight(const OdGiRecordingDraw& drawing);
  const CVyViewScene& Highlight() const { return m_highlight; }
  // What the trackers of the open request highlight and paint in pixels (glyphs, a fence).
  void SetTrackerDrawing(const OdGiRecordingDraw& highlight, const QPicture& overlay);
  const CVyViewScene& TrackerHighlight() const { return m_trackerHighlight; }
  // The press in progress is a drag for the running request: its moves and release go out
  // as DraggedTo and Released, neither as a window nor as a pick.
  void TrackDrag();
  const CVyViewScene& Preview() const { return m_preview; }
  // The grips of the selected entities: squares of the grip size, hot ones filled.
  struct GripMarker
  {
    OdGePoint3d point;
    bool hot = false;
  };
  void SetGrips(const std::vector<GripMarker>& grips, int size, const QColor& color, const QColor& hotColor);
  const std::vector<GripMarker>& Grips() const { return m_grips; }
  void SetSnapMarker(const SnapMarker& marker);
  void ClearSnapMarker();
  const SnapMarker& Marker() const { return m_marker; }

  void SetBackground(const QColor& color);
  QColor Background() const { return m_traits.background; }

  // The whole drawing in the window, with a margin; a drawing without extents shows the
  // area about the origin.
  void ZoomExtents();
  // Scales by factor about the widget pixel, which stays on the same world point.
  void ZoomAbout(const QPointF& pixel, double factor);
  void PanPixels(const QPointF& delta);

  OdGePoint3d ToWorld(const QPointF& pixel) const;
  QPointF ToPixel(const OdGePoint3d& world) const;
  // The pick box's half size in pixels.
  int PickAperture() const { return m_aperture; }
  // What the widget shows, painted offscreen.
  QImage Render();

signals:
  void CursorMoved(const OdGePoint3d& point, bool ctrl);
  void PointPicked(const OdGePoint3d& point, bool ctrl, bool shift);
  // Two corners in world coordinates; crossing when dragged from right to left.
  void WindowDragged(const OdGePoint3d& first, const OdGePoint3d& second, bool crossing, bool ctrl);
  void KeyTyped(QKeyEvent* event);
  // The left button went down; a listener may make it a tracked drag (TrackDrag).
  void Pressed(const OdGePoint3d& point, bool ctrl, bool shift);
  void DraggedTo(const OdGePoint3d& point, bool shift);
  void Released(const OdGePoint3d& point, bool shift);
  void ViewChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void SyncPixelSize();
  void ViewMoved();
  void PaintSnapMarker(QPainter& painter) const;
  void PaintGrips(QPainter& painter) const;
  void PaintCursor(QPainter& painter) const;
  void CtrlChanged(QKeyEvent* event, bool pressed);

  CVyView m_ownView;
  CVyView* m_view;
  CVyDisplayTraits m_traits;
  SceneSource m_source;
  CVyViewScene m_scene;
  CVyViewScene m_preview;
  CVyViewScene m_highlight;
  CVyViewScene m_trackerHighlight;
  QPicture m_overlay;
  bool m_trackingDrag = false;
  SnapMarker m_marker;
  std::vector<GripMarker> m_grips;
  int m_gripSize = 5;
  QColor m_gripColor;
  QColor m_hotGripColor;
  QImage m_sceneImage; // the drawing as last painted; the preview is painted over a copy
  bool m_sceneDirty = true;
  int m_aperture = 5;
  QPoint m_cursor{-1, -1};
  QPoint m_pressAt;
  QPoint m_panFrom;
  bool m_leftDown = false;
  bool m_panning = false;
};

Q_DECLARE_METATYPE(OdGePoint3d)
