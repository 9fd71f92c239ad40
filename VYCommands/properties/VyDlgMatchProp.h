#pragma once
#include "CVyDialog.h"
#include "CVyString.h"
#include "OdDbEntity.h"

#include <map>
#include <memory>
#include <utility>

class CVyUserIO;
class QCheckBox;
class QLabel;
class Ui_CVyDlgMatchProp;

// "Property Painter": the source entity's values beside a check box per property; the
// painter asks it which properties to copy.
class CVyDlgMatchProp : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgMatchProp(OdDbObjectId source, CVyUserIO* io, QWidget* parent);
  ~CVyDlgMatchProp() override;

  // True for a pair the dialog has no box for, else whether its box is checked.
  bool isPropertyChecked(const CVyString& name, const CVyString& group) const;
  void setCurrentValues(OdSmartPtr<OdDbEntity> entity);


private:
  void applyEnablingRules(const OdDbEntity* source);
  void setElided(QLabel* label, const QString& text);

  std::unique_ptr<Ui_CVyDlgMatchProp> m_ui;
  std::map<std::pair<CVyString, CVyString>, QCheckBox*> m_boxes;
};
