#pragma once
#include "CVyDialog.h"
#include "OdDbObject.h"
#include "VySmartSelectSearchItem.h"

#include <memory>
#include <vector>

class CVyCommandContext;
class CVyPropertyCollection;
class CVyPropertyDescription;
class CVySelectionSet;
class CVyUserIO;
class OdDbDatabase;
class Ui_CVyDlgSmartSelect;

// The smart select dialog: the user states one criterion (scope, entity type, property,
// operator and value, and what becomes of the entities found). It searches nothing itself:
// OK fills `searchItem`; exec() gives 0 Cancel, 1 OK, 2 "Select in graphics area".
class CVyDlgSmartSelect : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgSmartSelect(CVyCommandContext* context, CVyUserIO* userIO, CVySelectionSet* selectionSet,
                    QWidget* parent = nullptr);
  ~CVyDlgSmartSelect() override;

  int GetHelpId() const override { return 1609; }

  // After a pick in the graphics area that selected something: the scope becomes
  // "Current selection".
  void newCurrentSelection();

  OperatorType::Type getCurrentOperation(const CVyPropertyDescription* property, OdSmartPtr<OdDbObject> representative);
  void setOperators(const CVyPropertyDescription* property, OdSmartPtr<OdDbObject> representative);

  // Whether the scope holds an entity type the property system names.
  bool hasEntityTypes() const;
  Ui_CVyDlgSmartSelect* form() const { return m_ui.get(); }
  QWidget* valueEditor() const { return valueWidget; }

  CVySmartSelectSearchItem searchItem;

public slots:
  void select();
  void objectTypeIndexChanged(int index);
  void applyToIndexChanged(int index);
  void doSelection();
  void propertyChanged();
  void rbExlude(bool checked);
  void cbAppend(bool checked);
  void operatorIndexChanged(int index);
  void valueChanged(const QString& text);

private:
  enum PropertyClass
  {
    kNoClass,
    kStyleClass,
    kColorClass,
    kNumberClass,
    kStringClass,
    kListClass
  };
  PropertyClass classOf(const CVyPropertyDescription* property, const OdDbObject* representative, bool forOperators) const;
  std::vector<OperatorType::Type> operatorsOf(PropertyClass propertyClass) const;
  const CVyPropertyDescription* currentDescription() const;
  OdDbObjectPtr openRepresentative() const;
  bool isMultipleText(const QString& text) const;
  QWidget* createEditor(const CVyPropertyDescription* property, const OdDbObject* representative);
  void showEditor(QWidget* editor);
  void destroyEditor();
  void fillValue(const CVyPropertyDescription* property, const OdDbObject* representative);
  void enableOk(bool enabled);
  void updateSelectButton();
  OdDbDatabase* database() const;
  QStringList blockNames() const;

  std::unique_ptr<Ui_CVyDlgSmartSelect> m_ui;
  CVyCommandContext* commandContext;
  CVyUserIO* userIO;
  QWidget* valueWidget = nullptr;
  bool hasInitialSelection = false;
  int savedPropertyRow = -1;
  bool keepOperatorIndex = false;
  OperatorType::Type lastOperator = OperatorType::None;
  CVySelectionSet* selectionSet;
  // The property lists read for the entity types; the list's rows point into them.
  std::vector<std::unique_ptr<CVyPropertyCollection>> m_collections;
};
