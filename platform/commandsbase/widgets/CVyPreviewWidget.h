#pragma once
#include "OdDbDatabase.h"

#include <QImage>
#include <QWidget>

// A small picture of a drawing's model space, drawn by the host's bitmap device. The widget
// keeps the drawing it was given until it gets another one or is destroyed.
class CVyPreviewWidget : public QWidget
{
  Q_OBJECT
public:
  explicit CVyPreviewWidget(QWidget* parent = nullptr);

  // Shows the drawing. The flags are the callers': whether to draw at once, whether to fit
  // the picture to the drawing's extents, and whether to keep the drawing.
  void CreatePreview(OdDbDatabase* database, bool redraw, bool zoomExtents, bool keep);
  // Lets go of the drawing and the picture.
  void Destroy();
  OdDbDatabase* database() const { return m_database.get(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  OdDbDatabasePtr m_database;
  QImage m_picture;
};
