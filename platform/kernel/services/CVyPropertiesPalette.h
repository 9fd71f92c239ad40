#pragma once
#include "OdDbObjectId.h"

#include <QDockWidget>
#include <vector>

class QTreeWidget;

// The properties palette: a dock window that lists the general properties of the selected
// entities, each with the value they share or "*VARIES*". It only shows; nothing is edited
// in it.
class CVyPropertiesPalette : public QDockWidget
{
public:
  explicit CVyPropertiesPalette(QWidget* parent);
  static const char* const kObjectName;

  void ShowEntities(const std::vector<OdDbObjectId>& ids);
  // The value shown for a property ("Color", "Layer", ...), empty when it is not listed.
  QString ValueOf(const QString& property) const;

private:
  QTreeWidget* m_list;
};
