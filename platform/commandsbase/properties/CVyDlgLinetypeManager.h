#pragma once
#include "CVyDialog.h"
#include "CVyString.h"
#include "OdDbObjectId.h"
#include "OdSmartPtr.h"

#include <memory>

class CVyDatabase;
class Ui_CVyDlgLinetypeManager;

// The linestyle manager: the drawing's linestyles with their descriptions, loading from a
// linestyle file, the active linestyle, deleting one that nothing uses, and with the details
// the global and the current linestyle scale. Its changes go to the drawing at once, inside
// one transaction that OK keeps and Cancel rolls back.
class CVyDlgLinetypeManager : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgLinetypeManager(OdSmartPtr<CVyDatabase> database, bool details, bool modal, QWidget* parent);
  ~CVyDlgLinetypeManager() override;
  int GetHelpId() const override { return 1907; }

  bool getDisplayDetails() const { return m_details; }
  // "Continuous", "ByLayer", "ByBlock" or the record's name.
  static QString getNameOfLineType(OdDbObjectId id);

  // Loads the definitions of the file the drawing lacks; the number loaded.
  int loadFromFile(const CVyString& fileName);
  // Makes the selected linestyle active.
  void setActive();
  // Deletes the selected linestyle unless it is a fixed one, the active one or in use; false
  // with the reason on the command line then.
  bool deleteSelected();
  void selectLinetype(const QString& name);

public slots:
  void accept() override;
  void reject() override;

private:
  void refresh();
  void showDetails(bool on);
  void onLoad();
  void onSelectionChanged();
  OdDbObjectId selectedId() const;
  bool isInUse(OdDbObjectId id) const;

  std::unique_ptr<Ui_CVyDlgLinetypeManager> m_ui;
  OdSmartPtr<CVyDatabase> m_database;
  bool m_details;
  bool m_open = true;
};
