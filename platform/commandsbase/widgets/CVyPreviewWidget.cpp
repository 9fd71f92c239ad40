#include "CVyPreviewWidget.h"

#include "CVySystemServices.h"
#include "IVyBitmapDeviceFactory.h"

#include <QPainter>

CVyPreviewWidget::CVyPreviewWidget(QWidget* parent) : QWidget(parent) {}

void CVyPreviewWidget::CreatePreview(OdDbDatabase* database, bool redraw, bool, bool)
{
  m_database = database;
  m_picture = QImage();
  if (redraw)
    update();
}

void CVyPreviewWidget::Destroy()
{
  m_database.release();
  m_picture = QImage();
  update();
}

void CVyPreviewWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!m_database)
    return;
  if (m_picture.size() != size())
  {
    CVySystemServices* services = GetVySystemServices();
    IVyBitmapDeviceFactory* factory = services ? services->GetBitmapDeviceFactory() : nullptr;
    std::unique_ptr<CVyBitmapDevice> device = factory ? factory->CreateBitmapDevice() : nullptr;
    if (!device || !device->Render(m_database.get(), width(), height(), m_picture))
      return;
  }
  painter.drawImage(0, 0, m_picture);
}
