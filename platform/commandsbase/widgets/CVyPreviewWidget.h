#pragma once
#include "OdDbDatabase.h"

#include <QImage>
#include <QWidget>

// A small picture of a drawing's model space as its active view sees it, as style dialogs show
// their samples. It keeps the drawing it was given until the next one and paints it through
// the host's bitmap device; without a device it stays blank.
class CVyPreviewWidget : public QWidget
{
  Q_OBJECT
public:
  explicit CVyPreviewWidget(QWidget* parent = nullptr);

  // Shows the drawing (null: blank). With zoomExtents the picture shows the drawing's extents
  // along the view, filling the widget with a 2 percent margin; without, the window the view
  // was zoomed to (the whole of it, centred). The first and last flags are kept for the
  // callers that pass them.
  void CreatePreview(OdDbDatabase* database, bool fit = true, bool zoomExtents = true, bool redraw = true);
  OdDbDatabase* previewDatabase() const { return m_database.get(); }
  // Lets go of the drawing: the widget goes blank.
  void Destroy() { CreatePreview(nullptr); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void render();

  OdDbDatabasePtr m_database;
  bool m_zoomExtents = true;
  QImage m_image;
};
