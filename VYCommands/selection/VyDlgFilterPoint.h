#pragma once
#include "CVyDialog.h"

#include <QVariant>
#include <vector>

class CVyCommandContext;
class CVyQtComboBox;
class CVyQtUnitLineEdit;

// Asks a relation and a coordinate for X, Y and Z of a point condition. For a direction
// (`allRelations` false) each axis offers only "=" and "!=", and Y and Z follow X. OK appends
// relation of X, X, relation of Y, Y, relation of Z, Z to the caller's values.
class CVyDlgFilterPoint : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgFilterPoint(CVyCommandContext* context, std::vector<QVariant>* results, bool allRelations,
                    QWidget* parent = nullptr);
  void setRelations(const QString& x, const QString& y, const QString& z);
  void setPoint(double x, double y, double z);
  void getPoint(double& x, double& y, double& z) const;

private slots:
  void setValues();

private:
  CVyQtComboBox* m_relation[3];
  CVyQtUnitLineEdit* m_value[3];
  std::vector<QVariant>* m_results;
  CVyCommandContext* m_context;
};
