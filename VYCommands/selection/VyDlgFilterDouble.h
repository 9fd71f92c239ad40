#pragma once
#include "CVyDialog.h"

#include <QVariant>
#include <vector>

class CVyCommandContext;
class CVyQtComboBox;
class CVyQtUnitLineEdit;

// Asks the relation and number of a number condition (an angle in angle mode); OK appends
// the relation text and the number to the caller's values.
class CVyDlgFilterDouble : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgFilterDouble(CVyCommandContext* context, std::vector<QVariant>* results, bool isAngle,
                     QWidget* parent = nullptr);
  void setRelation(const QString& relation);
  void setDouble(double value);
  double getDouble() const;

private slots:
  void setValues();

private:
  CVyQtComboBox* m_relation;
  CVyQtUnitLineEdit* m_value;
  std::vector<QVariant>* m_results;
  CVyCommandContext* m_context;
};
