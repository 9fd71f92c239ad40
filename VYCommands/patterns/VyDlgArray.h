/*
 * Collects the settings of a polar, rectangular or path pattern and passes them to a command that
 * can run the same dialog object several times. A button that needs a pick stores a pick mode and
 * a prompt, then closes with a Request code; the answer comes back through a setter, which uses
 * the stored mode to find the field to fill. The object must therefore live on between runs, as
 * the mode, ids and picked points are kept in its members. At the end the getData overload for the
 * page turns the fields into pattern parameters, and the static members carry last values to later
 * dialogs.
 */
#pragma once
#include "CVyDialog.h"
#include "OdCmColor.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdSmartPtr.h"
#include "VyCommandArrayBase.h"
#include "VyDlgArrayUi.h"

#include <QMap>
#include <QPalette>
#include <QPoint>
#include <QStringList>
#include <vector>

class CVyAssocPatternUtils;
class CVyCommandContext;
class CVyDatabase;
class CVyUserIO;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdGeExtents3d;
class QIntValidator;
class QLineEdit;

// The pattern dialog: a polar (page 0), rectangular (1) or path (2) pattern of entities. It
// never changes the drawing: whatever it needs from the drawing it asks for by closing with a
// request code (Request); the command answers through a setter and runs it again.
class CVyDlgArray : public CVyDialog, public CVyCommandArrayBase
{
  Q_OBJECT
public:
  // A code is handed to done() and so becomes the result of the run. kCancel and kOk have the
  // values of QDialog's Rejected and Accepted, so keep them at 0 and 1.
  enum Request
  {
    kCancel = 0,
    kOk = 1,
    kSelect = 2,
    kPoint = 3,
    kDistance = 4,
    kPathSpacing = 5,
    kAngle = 6,
    kPreview = 7,
    kPath = 8,
    kTangent = 9,
    kPathRowSpacing = 10,
    kReset = 11,
    kEditSource = 12,
    kReplaceElement = 13
  };

  // hasSelection: entities are chosen already; toPlane: world to working plane; pattern: the
  // associative pattern to edit, null to create one.
  CVyDlgArray(CVyCommandContext* context, OdSmartPtr<CVyDatabase> database, CVyUserIO* io, bool hasSelection,
              OdGeMatrix3d& toPlane, const OdDbObjectId& pattern, QWidget* parent);
  ~CVyDlgArray() override;

  int GetHelpId() const override { return m_bEditMode ? 133495 : 1210; }
  Ui_CVyDlgArray& form() { return ui; }
  int currentPage() const;
  // Still holds the mode of the last pick after the dialog has closed, which lets setPoint,
  // setDist and setAngle find the field to fill.
  int pickMode() const { return m_pickMode; }
  QString pickPrompt() const { return m_pickPrompt; }
  bool isEditMode() const { return m_bEditMode; }
  OdDbObjectId patternId() const { return m_assocPatternId; }

  // What the commands call between two runs.
  void setIdArray(const std::vector<OdDbObjectId>& ids);
  void getEntityIdArray(std::vector<OdDbObjectId>& ids, bool& baseGiven) const;
  bool isAssociative() const;
  void enableCreation(bool enable);
  // Acts on modes 6 (centre) and 7 (base point). With another mode the point is dropped and just
  // the preview is refreshed.
  void setPoint(OdGePoint3d point);
  // d2 matters in mode 0 alone, where both rectangular spacings are set at once; modes 1, 2, 8 and
  // 9 fill one field from d1.
  void setDist(double d1, double d2);
  void setCells(double width, double height);
  // Takes radians. The stored mode tells the pattern angle (3), the fill (4) and the angle between
  // items (5) apart; a zero fill or polar between angle is read as a full turn.
  void setAngle(double angle);
  void setTangentDir(OdGeVector3d direction);
  // Call it after a kAngle request for the fill or between angle: those two handlers copy x and y
  // from the centre fields just before closing.
  void getAxisPoint(OdGePoint3d& centre) const { centre = m_axisPoint; }
  void setDist_Path(double distance);
  void seRowtDist_Path(double distance);
  void setTotalPathParams(double length, bool pathSet, bool closed);

  // Polar page.
  void getData(std::vector<OdDbObjectId>& ids, OdGePoint3d& centre, OdGePoint3d& basePoint, int& total,
               double& between, bool& rotate, bool& baseGiven, bool& clockwise, double& fill, int& levels,
               double& levelSpacing, int& rows, double& rowSpacing) const;
  // Rectangular page.
  void getData(std::vector<OdDbObjectId>& ids, int& rows, int& columns, double& rowSpacing, double& columnSpacing,
               double& angle, OdGePoint3d& basePoint, bool& baseGiven, int& levels, double& levelSpacing) const;
  // Path page.
  void getData(std::vector<OdDbObjectId>& ids, OdGePoint3d& basePoint, int& method, int& count, double& spacing,
               int& rows, double& rowSpacing, int& levels, double& levelSpacing, bool& align, bool& baseGiven,
               double& angle, OdGeVector3d& tangent) const;

  // The checks of OK and Preview; false keeps the dialog open.
  bool validateOn_Ok_PreviewBtn();

  // The last values, shared by the dialogs while the host runs.
  static double _fillAngle;
  static int _totalNumber;
  static double _btwAngle;
  static int _horizontalNumberLinear;
  static int _verticalNumberLinear;
  static double _horizontalSpacingLinear;
  static double _verticalSpacingLinear;
  static double _patternAngleLinear;
  // Static like its neighbours, in spite of the prefix. accept() writes the angle field here when
  // the rectangular page's associative box is clear and to _patternAngleLinear when it is ticked,
  // so the two kinds keep separate last angles.
  static double m_angleForNonAssoc;
  static int _indexBasePattern;
  static OdGePoint3d _centerPoint;

public slots:
  void accept() override;
  void reject() override;
  void setPage(int index);
  void updatePreview();

private slots:
  void on_buttonBox_accepted();
  void on_pbPreview_clicked();
  void on_selectButton_clicked();
  void on_selectButton_Path_clicked();
  void on_toolButton_Row_clicked();
  void on_toolButton_Column_clicked();
  void on_tbLinearLevelSpacing_clicked();
  void on_tbLevelSpacing_clicked();
  void on_tbRowSpacing_clicked();
  void on_toolButton_Angle_clicked();
  void on_tbFillAngle_clicked();
  void on_tbBetweenAngle_clicked();
  void on_toolButton_CenterPoint_clicked();
  void on_toolButton_BasePoint_clicked();
  void onBasePoint_Rect_Clicked();
  void on_BasePoint_Path_clicked();
  void on_tb_distance_Path_clicked();
  void on_rowDist_Path_clicked();
  void on_elementAngleClicked();
  void on_removeTangentDir();
  // This and the next two slots close without touching the pick mode or prompt, because the
  // request code alone says what is wanted.
  void onReset() { done(kReset); }
  void onEditSource() { done(kEditSource); }
  void onReplaceElement() { done(kReplaceElement); }
  void textChanged(const QString& text);
  void angleChanged(double value);
  void onHAxisValueChanged(double value);
  void onVAxisValueChanged(double value);
  void whenPathAssociateChecked(bool on);
  void slot_UpdateDialogPosition() { move(m_dialogPos); }

  void on_cbPolarMethod_Changed(int index);
  void on_BetweenAngle_editingFinished(double);
  void on_FillAngle_editingFinished(double);
  void on_TotalNumber_editingFinished();
  void isLimitReachedRow(double);
  void isLimitReachedColumn(double);
  void on_leNumVertical_editingFinished();
  void on_leNumHorizontal_editingFinished();
  void isValueChanged(double);
  void on_lineEdit_Center_X_textChanged(const QString&);
  void on_lineEdit_Center_Y_textChanged(const QString&);
  void on_lineEdit_Base_X_textChanged(const QString&);
  void on_lineEdit_Base_Y_textChanged(const QString&);

  void on_cbPathMethod_Changed(int index);
  void on_distance_count_editingFinished();
  void on_row_distance_editingFinished() { updatePreview(); }
  void on_rowValueChanged(double rows);
  void on_AlignClicked(int) { updatePreview(); }
  void on_elementAngleValue_Changed(double value);

private:
  void setUpFields(int associativity);
  void makeConnections();
  void recordWidgetStates();
  void updateUiForAssocPattern();
  void showAssocControls(bool present);
  void setUpEditedPattern();
  void updatePolarParamsValues();
  void updateRectParamsValues();
  void updatePathParamsValues();
  // A negative mode or a null prompt leaves the stored one as it was.
  void pick(int mode, const char* prompt, int request);
  void resetPolarLastValues();
  void replaceTotalValidator(bool associative);

  bool validPolarInputs();
  bool validLinearInputs();
  bool validPathInputs();
  void enablePolarInputs(int method, bool betweenValid, bool fillValid, bool totalValid);
  void enablePathControls(bool distanceValid, bool countValid, bool rowsValid, bool rowDistanceValid,
                          bool baseXValid, bool baseYValid, bool elementAngleValid);
  void enableAllOutWidgets(bool enable);
  bool IsValidInput(QLineEdit* edit) const;
  void DoMessage();
  void setDefaultArrayPathParams();
  void setOkPreview(bool enable);
  int sourceCount() const;
  double totalAsReal() const;
  double fillSign() const;

  void createPreviewAxis(OdDbDatabase* database, OdDbBlockTableRecord* space, const OdGePoint3d& centre);
  void getSelBounds(OdGeExtents3d& extents) const;
  void emptyPreviews(OdDbDatabase* database);
  void previewRectangular(OdDbDatabase* database, OdDbBlockTableRecord* space, int columns, int rows);
  void previewPolar(OdDbDatabase* database, OdDbBlockTableRecord* space, int count);
  void previewPath(OdDbDatabase* database, OdDbBlockTableRecord* space, int count);
  void previewAssocRectangular(CVyAssocPatternUtils* patterns, OdDbDatabase* database, const OdDbObjectId& source,
                               int columns, int rows, double dx, double dy, double angle);

  Ui_CVyDlgArray ui;
  OdGePoint3d m_centerPoint;
  // Held in working-plane coordinates, like the centre. The polar getData takes both points from
  // these members rather than from the fields, so a picked point must be stored here as well as
  // shown.
  OdGePoint3d m_basePoint;
  std::vector<OdDbObjectId> m_idArray;
  // Tells which value the pending answer is for: 0 both rectangular spacings, 1 vertical, 2
  // horizontal, 3 pattern angle, 4 fill angle, 5 angle between, 6 centre, 7 base point, 8 level
  // spacing, 9 row spacing. The button handlers and the setters both spell these numbers out, so
  // change them together.
  int m_pickMode = 0;
  QString m_pickPrompt;
  CVyUserIO* m_pUserIO;
  OdGePoint3d m_axisPoint;
  QIntValidator* m_pCountValidator = nullptr;
  QIntValidator* m_pTotalValidator = nullptr;
  // When true, the path getData reports the element angle as 2 pi minus its size, so pi/2 comes
  // out as 3 pi/2.
  bool m_bAngDirClockwise = false;
  bool m_bInitializing = false;
  // Remembers whether the spacing was above the tolerance at the last change; onHAxisValueChanged
  // acts only when this flips.
  bool m_bHorizontalSpacingSet = false;
  bool m_bVerticalSpacingSet = false;
  // Its inverse takes dialog points back to world coordinates in the polar and rectangular
  // getData, so it must be invertible.
  OdGeMatrix3d m_ucs;
  OdCmColor m_previewColor1;
  OdCmColor m_previewColor2;
  OdCmColor m_previewColor3;
  QPalette m_errorPalette;
  QPalette m_normalPalette;
  int m_messageState = 0;
  bool m_bValidatingPolar = false;
  QMap<QWidget*, bool> m_widgetStates;
  bool m_bOutWidgetsEnabled = true;
  // Outside edit mode, setIdArray enables OK on the path page only when this is true and entities
  // are chosen.
  bool m_bPathSet = false;
  bool m_bPathClosed = false;
  double m_pathLength = 0.0;
  int m_pathItemCount = 1;
  double m_pathItemSpacing = 1.0;
  // Zero length means that no tangent direction is set.
  OdGeVector3d m_tangentDir;
  QPoint m_dialogPos;
  OdDbObjectId m_assocPatternId;
  // Makes setIdArray leave OK and Preview enabled even when no entities are chosen.
  bool m_bEditMode = false;
  QStringList m_pathMethodItems;
  CVyCommandContext* m_pContext;
  QWidget* m_senderField = nullptr;
};
