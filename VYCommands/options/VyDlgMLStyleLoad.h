#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"

#include <memory>
#include <vector>

class OdDbMlineStyle;
class Ui_CVyDlgMLStyleLoad;

// The Load RichLine Styles dialog: a multiline-style file (.mln) from the style folder or
// browsed to, its styles listed with a preview of the first one selected; getData loads the
// selected ones into a drawing.
class CVyDlgMLStyleLoad : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgMLStyleLoad(QWidget* parent);
  ~CVyDlgMLStyleLoad() override;

  int GetHelpId() const override { return 1253; }
  // Loads the selected styles of the file into the drawing, each under the name the file
  // gives it; a style of that name takes the file's definition unless objects of the drawing
  // use it, which is said and left as it is.
  void getData(OdSmartPtr<CVyDatabase> target);

  static void copyMLStyles(OdDbDatabase* destination, OdDbDatabase* source);
  static void copyMLStyles(const std::vector<OdDbObjectId>& ids, OdDbDatabase* destination, OdDbDatabase* source);

public slots:
  void on_comboBox_currentIndexChanged(const QString& text);
  void on_pushButton_clicked();
  void on_itemSelectionChanged();

private:
  void updatePreview(const OdDbMlineStyle* style);

  std::unique_ptr<Ui_CVyDlgMLStyleLoad> m_ui;
  OdSmartPtr<CVyDatabase> m_styles;
};
