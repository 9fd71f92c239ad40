/*
 * Paints a drawing in layers and turns mouse and key events into signals in world coordinates. The
 * scene is painted into m_sceneImage, which is rebuilt only when m_sceneDirty is set or the size
 * differs; highlights, grips, preview and markers go over it at every paint, so changing them
 * costs no scene repaint. A left press emits Pressed, and a listener may answer with TrackDrag
 * while the button is down. That choice decides whether the release ends as Released, or as
 * WindowDragged or PointPicked by the distance moved.
 */
#include "CVyDrawingView.h"
#include "OdDb.h"
#include "OdGiRecordingDraw.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace
{
// One wheel notch zooms by this factor.
const double kWheelZoom = 1.25;
const int kMarkerSize = 6;
} // namespace

CVyDrawingView::CVyDrawingView(QWidget* parent) : QWidget(parent), m_view(&m_ownView)
{
  // Without tracking, moves would arrive only while a button is held, and the cursor box and
  // CursorMoved would stand still.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers the whole widget with the scene image, so Qt need not erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setMinimumSize(64, 64);
  qRegisterMetaType<OdGePoint3d>();
}

void CVyDrawingView::SetView(CVyView* view)
{
  // m_view is never null: it falls back to m_ownView. A view passed in is not owned and must
  // outlive its use here.
  m_view = view ? view : &m_ownView;
  SyncPixelSize();
  ViewMoved();
}

void CVyDrawingView::SetSceneSource(SceneSource source)
{
  // The source is kept and runs again at every Regen, so whatever it captures must stay alive as
  // long as it is set.
  m_source = std::move(source);
  Regen();
}

void CVyDrawingView::Regen()
{
  m_scene.Clear();
  if (m_source)
    m_source(m_scene, m_traits);
  m_sceneDirty = true;
  update();
}

void CVyDrawingView::SetDrawing(const OdGiRecordingDraw& drawing)
{
  m_source = nullptr;
  m_scene.Clear();
  m_scene.Append(drawing.primitives(), m_traits);
  m_sceneDirty = true;
  update();
}

void CVyDrawingView::SetPreview(const OdGiRecordingDraw& preview)
{
  m_preview.Clear();
  m_preview.Append(preview.primitives(), m_traits);
  update();
}

void CVyDrawingView::SetHighlight(const OdGiRecordingDraw& drawing)
{
  m_highlight.Clear();
  m_highlight.Append(drawing.primitives(), m_traits);
  m_highlight.SetColorOverride(QColor(90, 140, 255));
  update();
}

void CVyDrawingView::SetTrackerDrawing(const OdGiRecordingDraw& highlight, const QPicture& overlay)
{
  m_trackerHighlight.Clear();
  m_trackerHighlight.Append(highlight.primitives(), m_traits);
  m_trackerHighlight.SetColorOverride(QColor(90, 140, 255));
  m_overlay = overlay;
  update();
}

void CVyDrawingView::TrackDrag()
{
  // Counts only during a left press. mousePressEvent resets the flag before it emits Pressed, so a
  // slot of that signal can set it.
  if (m_leftDown)
    m_trackingDrag = true;
}

void CVyDrawingView::ClearPreview()
{
  if (m_preview.IsEmpty())
    return;
  m_preview.Clear();
  update();
}

void CVyDrawingView::SetSnapMarker(const SnapMarker& marker)
{
  m_marker = marker;
  update();
}

void CVyDrawingView::ClearSnapMarker()
{
  if (m_marker.mode == 0)
    return;
  m_marker = SnapMarker();
  update();
}

void CVyDrawingView::SetBackground(const QColor& color)
{
  m_traits.background = color;
  // Colour 7 follows the background, so every resolved colour is stale.
  Regen();
}

void CVyDrawingView::SyncPixelSize()
{
  // A widget without width or height still gives the view one pixel, so its scale never rests on a
  // zero size.
  m_view->SetPixelSize(std::max(1, width()), std::max(1, height()));
}

void CVyDrawingView::ViewMoved()
{
  // The cached image was painted through the old centre and height, so it has to be rebuilt.
  m_sceneDirty = true;
  update();
  emit ViewChanged();
}

void CVyDrawingView::ZoomExtents()
{
  SyncPixelSize();
  m_view->ZoomExtents(m_scene.Extents());
  ViewMoved();
}

void CVyDrawingView::ZoomAbout(const QPointF& pixel, double factor)
{
  // Written as a negation so that NaN is refused along with zero and negative factors.
  if (!(factor > 0.0) || !std::isfinite(factor))
    return;
  const double height = m_view->GetHeight() / factor;
  // Beyond these the arithmetic of doubles shows: the view stops zooming.
  if (height < 1e-8 || height > 1e14)
    return;
  const OdGePoint3d fixed = ToWorld(pixel);
  const OdGePoint3d centre = m_view->GetCenter();
  // The centre's distance from the fixed point shrinks by the same factor as the height, which
  // keeps that point under the cursor. With fixed x 10, centre x 30 and factor 2, the new centre
  // is 10 + 20 / 2 = 20.
  m_view->SetCenter(fixed + (centre - fixed) / factor);
  m_view->SetHeight(height);
  ViewMoved();
}

void CVyDrawingView::PanPixels(const QPointF& delta)
{
  const double units = m_view->GetUnitsPerPixel();
  // The centre moves against the drag so the drawing follows the mouse; y keeps its sign because
  // pixels count downwards and world y upwards. At 0.5 units per pixel, a drag of (10, 4) moves
  // the centre by (-5, 2).
  m_view->SetCenter(m_view->GetCenter() + OdGeVector3d(-delta.x() * units, delta.y() * units, 0.0));
  ViewMoved();
}

OdGePoint3d CVyDrawingView::ToWorld(const QPointF& pixel) const
{
  OdGePoint3d p = m_view->PixelToWorld(pixel.x(), pixel.y());
  // Positions from the mouse lie in the plane z = 0.
  p.z = 0.0;
  return p;
}

QPointF CVyDrawingView::ToPixel(const OdGePoint3d& world) const
{
  const OdGePoint3d p = m_view->WorldToPixel(world);
  return QPointF(p.x, p.y);
}

QImage CVyDrawingView::Render()
{
  QImage image(size(), QImage::Format_RGB32);
  render(&image);
  return image;
}

void CVyDrawingView::resizeEvent(QResizeEvent* event)
{
  SyncPixelSize();
  m_sceneDirty = true;
  QWidget::resizeEvent(event);
}

void CVyDrawingView::paintEvent(QPaintEvent*)
{
  SyncPixelSize();
  if (m_sceneDirty || m_sceneImage.size() != size())
  {
    m_sceneImage = QImage(size(), QImage::Format_RGB32);
    m_sceneImage.fill(m_traits.background);
    QPainter scenePainter(&m_sceneImage);
    // Antialiasing costs about a sixth more (bench_drawing_view): very large drawings go without.
    m_scene.Paint(scenePainter, *m_view, m_scene.Size() < 200000);
    m_sceneDirty = false;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, m_sceneImage);
  // Later layers cover earlier ones, so the preview lies over the grips and the snap marker over
  // both.
  m_highlight.Paint(painter, *m_view, true);
  m_trackerHighlight.Paint(painter, *m_view, true);
  PaintGrips(painter);
  m_preview.Paint(painter, *m_view, true);
  PaintSnapMarker(painter);
  if (!m_overlay.isNull())
    painter.drawPicture(0, 0, m_overlay);
  // Uses the same distance test as mouseReleaseEvent, so the rectangle appears once a release
  // would give a window instead of a pick.
  if (m_leftDown && !m_trackingDrag && (m_cursor - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
  {
    const bool crossing = m_cursor.x() < m_pressAt.x();
    QPen pen(crossing ? QColor(80, 200, 120) : QColor(90, 140, 255));
    pen.setStyle(crossing ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    QColor fill = pen.color();
    fill.setAlpha(40);
    painter.setBrush(fill);
    // A drag to the left or upwards gives a rectangle of negative size; normalized swaps its
    // corners.
    painter.drawRect(QRect(m_pressAt, m_cursor).normalized());
    // PaintCursor sets no brush of its own, and its box would otherwise be filled.
    painter.setBrush(Qt::NoBrush);
  }
  PaintCursor(painter);
}

void CVyDrawingView::PaintCursor(QPainter& painter) const
{
  // The cursor is at (-1, -1) until the first move and after the mouse leaves.
  if (m_cursor.x() < 0 || !rect().contains(m_cursor))
    return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // On a light background, 300 divides white's brightness by three to a dark grey; 100 leaves it
  // white.
  painter.setPen(QColor(Qt::white).darker(m_traits.background.lightness() > 128 ? 300 : 100));
  const int a = m_aperture;
  painter.drawRect(m_cursor.x() - a, m_cursor.y() - a, 2 * a, 2 * a);
}

void CVyDrawingView::SetGrips(const std::vector<GripMarker>& grips, int size, const QColor& color,
                              const QColor& hotColor)
{
  m_grips = grips;
  m_gripSize = size;
  m_gripColor = color;
  m_hotGripColor = hotColor;
  update();
}

void CVyDrawingView::PaintGrips(QPainter& painter) const
{
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Half the square's side: a size of 5 gives squares 10 pixels wide at any zoom.
  const int a = m_gripSize;
  for (const GripMarker& grip : m_grips)
  {
    const QPointF at = ToPixel(grip.point);
    const QRectF square(at.x() - a, at.y() - a, 2 * a, 2 * a);
    painter.setPen(grip.hot ? m_hotGripColor : m_gripColor);
    painter.fillRect(square, grip.hot ? m_hotGripColor : Qt::transparent);
    painter.drawRect(square);
  }
}

void CVyDrawingView::PaintSnapMarker(QPainter& painter) const
{
  if (m_marker.mode == 0)
    return;
  const QPointF c = ToPixel(m_marker.point);
  const double s = kMarkerSize;
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(QColor(255, 200, 0), 2.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The point is in world units but the box in pixels, so the marker follows the view and keeps
  // its size.
  const QRectF box(c.x() - s, c.y() - s, 2 * s, 2 * s);
  switch (m_marker.mode)
  {
  case OdDb::kOsModeEnd:
    painter.drawRect(box);
    break;
  case OdDb::kOsModeMid:
    painter.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - s), QPointF(c.x() + s, c.y() + s), QPointF(c.x() - s, c.y() + s)}));
    break;
  case OdDb::kOsModeCen:
    painter.drawEllipse(box);
    break;
  case OdDb::kOsModeNode:
    painter.drawEllipse(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    break;
  case OdDb::kOsModeQuad:
    painter.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - s), QPointF(c.x() + s, c.y()), QPointF(c.x(), c.y() + s), QPointF(c.x() - s, c.y())}));
    break;
  case OdDb::kOsModeIntersec:
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    break;
  case OdDb::kOsModeApint:
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    break;
  case OdDb::kOsModePar:
    // Two parallel strokes: with s = 6, each runs 9 pixels right and 9 up.
    painter.drawLine(QPointF(c.x() - s, c.y() + s / 2), QPointF(c.x() + s / 2, c.y() - s));
    painter.drawLine(QPointF(c.x() - s / 2, c.y() + s), QPointF(c.x() + s, c.y() - s / 2));
    break;
  case OdDb::kOsModeIns:
    painter.drawRect(QRectF(c.x() - s, c.y() - s, s, s));
    painter.drawRect(QRectF(c.x(), c.y(), s, s));
    break;
  case OdDb::kOsModePerp:
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.topLeft());
    painter.drawPolyline(QPolygonF({QPointF(c.x() - s, c.y()), c, QPointF(c.x(), c.y() + s)}));
    break;
  case OdDb::kOsModeTan:
    painter.drawEllipse(box);
    painter.drawLine(box.topLeft(), box.topRight());
    break;
  case OdDb::kOsModeNear:
    // The corners are out of order on purpose: the outline crosses itself and forms an hourglass.
    painter.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}));
    break;
  default: // extension and the rest
    painter.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
    break;
  }
}

void CVyDrawingView::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton)
  {
    m_panning = true;
    m_panFrom = event->pos();
    setCursor(Qt::ClosedHandCursor);
  }
  else if (event->button() == Qt::LeftButton)
  {
    // The state is complete before Pressed goes out, since a slot may call TrackDrag, which needs
    // m_leftDown.
    m_leftDown = true;
    m_trackingDrag = false;
    m_pressAt = event->pos();
    emit Pressed(ToWorld(m_pressAt), event->modifiers().testFlag(Qt::ControlModifier),
                 event->modifiers().testFlag(Qt::ShiftModifier));
  }
}

void CVyDrawingView::mouseMoveEvent(QMouseEvent* event)
{
  m_cursor = event->pos();
  if (m_panning)
  {
    PanPixels(event->pos() - m_panFrom);
    // Each move pans by the step since the last one, not by the distance from the press.
    m_panFrom = event->pos();
  }
  update();
  if (m_trackingDrag && m_leftDown)
    emit DraggedTo(ToWorld(event->pos()), event->modifiers().testFlag(Qt::ShiftModifier));
  else
    emit CursorMoved(ToWorld(event->pos()), event->modifiers().testFlag(Qt::ControlModifier));
}

void CVyDrawingView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::MiddleButton && m_panning)
  {
    m_panning = false;
    setCursor(Qt::CrossCursor);
    return;
  }
  if (event->button() != Qt::LeftButton || !m_leftDown)
    return;
  // Cleared before the signals below, so a TrackDrag called from their slots has no effect.
  m_leftDown = false;
  update();
  const QPoint at = event->pos();
  // A tracked drag ends in Released however short it was, so it never counts as a pick as well.
  if (m_trackingDrag)
  {
    m_trackingDrag = false;
    emit Released(ToWorld(at), event->modifiers().testFlag(Qt::ShiftModifier));
    return;
  }
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  // With a drag distance of 10, a press at (100, 100) released at (96, 95) has moved 9 and is a
  // pick; released at (90, 100) it has moved 10 and gives a crossing window.
  if ((at - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
    emit WindowDragged(ToWorld(m_pressAt), ToWorld(at), at.x() < m_pressAt.x(), ctrl);
  else
    emit PointPicked(ToWorld(at), ctrl, event->modifiers().testFlag(Qt::ShiftModifier));
}

void CVyDrawingView::wheelEvent(QWheelEvent* event)
{
  // Qt reports 120 per wheel notch. Finer devices send parts of it: 60 is half a notch and zooms
  // by the square root of 1.25, and a notch backwards zooms by 0.8.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0.0)
    ZoomAbout(event->position(), std::pow(kWheelZoom, notches));
  event->accept();
}

void CVyDrawingView::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Control)
    CtrlChanged(event, true);
  else
    emit KeyTyped(event);
}

void CVyDrawingView::keyReleaseEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Control)
    CtrlChanged(event, false);
  else
    QWidget::keyReleaseEvent(event);
}

void CVyDrawingView::CtrlChanged(QKeyEvent* event, bool pressed)
{
  // The new Ctrl state comes from the caller, which knows whether the key went down or up, not
  // from the event's modifiers. Auto-repeat is dropped so a held key sends the position once.
  event->accept();
  if (event->isAutoRepeat() || m_cursor.x() < 0 || !rect().contains(m_cursor))
    return;
  emit CursorMoved(ToWorld(m_cursor), pressed);
}

void CVyDrawingView::leaveEvent(QEvent*)
{
  // Marks the cursor as outside, which hides its box and keeps CtrlChanged from sending an old
  // position.
  m_cursor = QPoint(-1, -1);
  update();
}
