#pragma once
#include "CLOUDLINE_COMMAND_DATA.h"
#include "CVyCloudBase.h"
#include "CVyDatabase.h"
#include "CVyDialog.h"

#include <QIcon>
#include <memory>

class Ui_CVyDlgCloudSettings;

// The settings of the next revision cloud: shape, radius, calligraphy, layer, and colour,
// linestyle and lineweight that are fixed or follow what is active when the cloud is drawn.
// It edits its own copy of the record and writes it back only on OK.
class CVyDlgCloudSettings : public CVyDialog, public CVyCloudBase
{
  Q_OBJECT
public:
  CVyDlgCloudSettings(OdSmartPtr<CVyDatabase> database, CLOUDLINE_COMMAND_DATA& record, QWidget* parent);
  ~CVyDlgCloudSettings() override;

  void accept() override;
  int GetHelpId() const override { return 1168; }

  bool initSettings();
  void connectSignals();
  // The drawing's linestyles, then those of the standard linestyle file; false only when the
  // drawing's linestyle table cannot be read.
  bool lineTypeComboFill();
  void setCurrentLayer(CVyString name);
  QIcon loadIcon(const QString& name);
  void saveSettingsToDatabase();

  // A linestyle's list text: the name, then its description without the name, right-aligned
  // in 15 characters (its last 14 when longer).
  static QString EntryText(const QString& name, const QString& description);

  const CVyString& lineTypeFile() const { return m_lineTypeFile; }

private slots:
  void whenLineTypeIndexChanged(int index);
  void whenLayerIndexChanged(int index);
  void whenLineColorChanged(int index);
  void whenLineWeightChanged(int index);
  void whenRectangularBtnClicked(bool) { m_shape = 0; }
  void whenEllipticalBtnClicked(bool) { m_shape = 1; }
  void whenFreeHandBtnClicked(bool) { m_shape = 2; }
  void onSelectEntitiesButtonClicked(bool) { m_shape = 3; }
  void onCalligraphyCheckBoxClicked(int state) { m_calligraphy = state == Qt::Checked; }

private:
  std::vector<std::pair<CVyString, CVyString>> readLineTypeFile();
  OdDbObjectId layerNamed(const CVyString& name) const;
  QString byLayerDescription() const;

  std::unique_ptr<Ui_CVyDlgCloudSettings> m_ui;
  OdSmartPtr<CVyDatabase> m_database;
  CLOUDLINE_COMMAND_DATA& m_record;
  double m_radius;
  CVyString m_layerName;
  CVyString m_lineTypeName;
  int m_shape;
  OdCmColor m_color;
  OdDb::LineWeight m_lineWeight;
  OdDbObjectId m_lineTypeId;
  OdDbObjectId m_layerId;
  CVyString m_lineTypeFile;
  bool m_useCurrentLayer;
  bool m_useCurrentLineType;
  bool m_useCurrentLineWeight;
  bool m_useCurrentColor;
  bool m_calligraphy;
  QString m_activeText;
};
