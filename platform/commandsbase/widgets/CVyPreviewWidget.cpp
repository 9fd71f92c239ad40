/*
 * Renders the drawing into an image once and paints from that image, so a repaint does not render
 * the drawing again. The image is made for the widget's current size and is renewed by
 * CreatePreview and by each resize.
 */
#include "CVyPreviewWidget.h"

#include "CVySystemServices.h"
#include "IVyBitmapDeviceFactory.h"

#include <QPainter>

CVyPreviewWidget::CVyPreviewWidget(QWidget* parent) : QWidget(parent) {}

void CVyPreviewWidget::CreatePreview(OdDbDatabase* database, bool, bool zoomExtents, bool)
{
  m_database = database;
  m_zoomExtents = zoomExtents;
  render();
  update();
}

void CVyPreviewWidget::render()
{
  // Clearing first means that each early exit leaves a blank picture, not one of the previous
  // drawing.
  m_image = QImage();
  IVyBitmapDeviceFactory* factory = GetVySystemServices()->GetBitmapDeviceFactory();
  if (!m_database || !factory || width() <= 0 || height() <= 0)
    return;
  std::unique_ptr<CVyBitmapDevice> device = factory->CreateBitmapDevice();
  // A failed rendering may have left something in the image, so it is dropped.
  if (device && !device->RenderView(m_database.get(), width(), height(), m_image, m_zoomExtents))
    m_image = QImage();
}

void CVyPreviewWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // This also covers a preview created while the widget had no size: the first real resize renders
  // it.
  if (m_database)
    render();
}

void CVyPreviewWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!m_image.isNull())
    painter.drawImage(rect(), m_image);
}
