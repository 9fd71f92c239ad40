#pragma once
#include "CVyDialog.h"
#include "CVyString.h"
#include "OdSmartPtr.h"

#include <memory>

class CVyDatabase;
class Ui_CVyDlgLoadLinetype;

// Chooses linestyles of a linestyle file to load into the drawing: the file's definitions by
// name and description, those the drawing has already shown but not to be chosen. OK loads
// the chosen ones; Cancel loads nothing.
class CVyDlgLoadLinetype : public CVyDialog
{
  Q_OBJECT
public:
  // Starts on the linestyle file of the drawing's measurement (inches or millimetres).
  CVyDlgLoadLinetype(OdSmartPtr<CVyDatabase> database, QWidget* parent);
  ~CVyDlgLoadLinetype() override;

  CVyString fileName() const { return m_fileName; }
  // Lists the definitions of the file; false when it cannot be read (the list is then empty).
  bool setFileName(const CVyString& fileName);
  // Chooses the definition of that name (any case); false when the list has no such choice.
  bool choose(const QString& name);
  // Loads the chosen definitions; the number loaded. A bad definition is told on the command line.
  int loadChosen();

public slots:
  void accept() override;

private:
  void onFile();

  std::unique_ptr<Ui_CVyDlgLoadLinetype> m_ui;
  OdSmartPtr<CVyDatabase> m_database;
  CVyString m_fileName;
};
