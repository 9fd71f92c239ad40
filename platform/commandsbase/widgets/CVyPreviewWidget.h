#pragma once
#include "OdDbDatabase.h"

#include <QImage>
#include <QWidget>

// A small picture of a drawing's model space, as style dialogs show their samples. It keeps
// the drawing it was given until the next one and paints it through the host's bitmap
// device; without a device it stays blank.
class CVyPreviewWidget : public QWidget
{
  Q_OBJECT
public:
  explicit CVyPreviewWidget(QWidget* parent = nullptr);

  // Shows the drawing (null: blank). The three flags are kept for the callers that pass them:
  // the picture always fits the drawing's extents into the widget.
  void CreatePreview(OdDbDatabase* database, bool fit = true, bool background = true, bool redraw = true);
  OdDbDatabase* previewDatabase() const { return m_database.get(); }
  // Lets go of the drawing: the widget goes blank.
  void Destroy() { CreatePreview(nullptr); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void render();

  OdDbDatabasePtr m_database;
  QImage m_image;
};
