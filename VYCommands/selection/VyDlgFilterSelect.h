#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"

#include <QStringList>

class QLineEdit;
class QListWidget;

// Lets the user choose names of one kind from the drawing for a filter row, narrowed by a
// pattern; OK appends the chosen names to the caller's list.
class CVyDlgFilterSelect : public CVyDialog
{
  Q_OBJECT
public:
  struct SelectTypes
  {
    enum Type
    {
      Layers = 0,
      Blocks = 1,
      None = 2,
      DimStyles = 3,
      LineTypes = 4,
      MLineStyles = 5,
      TextStyles = 6,
      HatchPatterns = 7
    };
  };

  CVyDlgFilterSelect(OdSmartPtr<CVyDatabase> database, SelectTypes::Type type, QStringList* result,
                     QWidget* parent = nullptr);
  ~CVyDlgFilterSelect() override;

  // Selects the rows whose text equals one of the comma-separated names, ignoring case.
  void setSelection(const QString& names);

  QLineEdit* patternEdit() const { return m_pattern; }
  QListWidget* listWidget() const { return m_list; }

private slots:
  void fillList();
  void setValue();

private:
  bool fillTable(const OdDbObjectId& tableId, bool blocks);
  bool fillMLineStyles();
  void fillHatchPatterns();

  QLineEdit* m_pattern;
  QListWidget* m_list;
  OdSmartPtr<CVyDatabase> m_database;
  SelectTypes::Type m_type;
  QStringList* m_result;
};
