#pragma once
#include "VyQtWidgetOptionsBase.h"

#include <QModelIndex>
#include <QStringList>
#include <memory>

class CVyMLStyleItemDelegate;
class CVyMLStyleModel;
class OdDbMlineStyle;
class Ui_CVyQtWidgetOptionsRichLines;
template <class T> class OdSmartPtr;

// What a rich line style preview draws: the style of a drawing (the name is for the caller).
struct CVyQtWidgetOptionsRichLinePreview
{
  CVyString name;
  OdDbObjectId style;
  CVyDatabase* database = nullptr;
};

// The RichLine style page of the Options dialog (page 390): the multiline styles of the
// working copy with their caps, angles, fill, junctions and elements, and the style commands
// New, Activate, Rename, Delete, Load and Export. Every change goes into the working copy at
// once; a style that the drawing's objects use is shown but cannot be edited.
class CVyQtWidgetOptionsRichLines : public CVyQtWidgetOptionsBase
{
  Q_OBJECT
public:
  CVyQtWidgetOptionsRichLines(QWidget* parent, CVyDatabase* database, CVyCommandContext* context);
  ~CVyQtWidgetOptionsRichLines() override;

  bool isValidName(const CVyString& name) const override;
  void getKeywordsControlForSearch(std::vector<CVyString>* keys, QList<QObject*>* controls) const override;
  bool saveControls(CVyDatabase*) override { return true; }
  void initControls(CVyDatabase* database) override;
  std::vector<CVyString> getKeywords() const override;
  void setId(int kind, OdDbObjectId id) override;

  // The Drafting Styles tab's entry points.
  void getNames(QStringList& names, int& current);
  void setForModify(const QString& name);
  bool setActive(const QString& name);
  bool doRename(const QString& newName, const QString& oldName);

  static void updatePreview(const CVyQtWidgetOptionsRichLinePreview& request);

  // The element limit of a style.
  static const int kMaxElements;
  static int _lastComboboxStyle;

public slots:
  void on_toolButton_New_clicked();
  void on_checkBox_Joints_toggled(bool on);
  void on_toolButton_Delete_clicked();
  void on_comboBox_fillColor_currentIndexChanged(int index);
  void OnSpinBox_AS_ValueChanged(double value);
  void OnSpinBox_AE_ValueChanged(double value);
  void on_checkBox_LS_toggled(bool on);
  void on_checkBox_LE_toggled(bool on);
  void on_checkBox_OS_toggled(bool on);
  void on_checkBox_OE_toggled(bool on);
  void on_checkBox_IS_toggled(bool on);
  void on_checkBox_IE_toggled(bool on);
  void on_pbActivate_clicked();
  void on_pbDelete_clicked();
  void on_pbLoad_clicked();
  void on_pbRename_clicked();
  void on_pbExport_clicked();
  void on_cbStyle_currentIndexChanged(int index);
  void on_cbFilter_currentIndexChanged(int index);
  void onToolButtonDeleteClicked(const QModelIndex& index);
  void updatePreviewWithElements();
  void redrawPreview(bool);
  void on_pbNew_clicked();

private:
  OdSmartPtr<OdDbMlineStyle> getCurrentStyle(int mode) const;
  OdSmartPtr<OdDbMlineStyle> getStylePtr(int mode, const CVyString& name) const;
  void setEditingEnabled(bool on);
  void connectModified(bool on);
  void showStyle(const OdDbMlineStyle* style);
  bool editable(const OdDbObjectId& style) const;
  // Puts the activate icon on the entry (none: takes it off) and makes its style current.
  void markCurrent(int row, const OdDbObjectId& style);
  void fillStyles(const std::vector<CVyString>& names, bool sorted);
  template <class Setter> void writeFlag(Setter setter, bool on);

  std::unique_ptr<Ui_CVyQtWidgetOptionsRichLines> m_ui;
  CVyMLStyleModel* m_model;
  CVyMLStyleItemDelegate* m_delegate;
};
