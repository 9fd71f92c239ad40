#pragma once
#include "OdDb.h"

#include <QComboBox>

class OdDbDatabase;

// A list of lineweights: entry 0 is a custom entry (for the lineweight that is active when it
// is used; its text shows only after showCustomText(true)), then ByBlock, ByLayer, Default
// and the standard lineweights in millimetres.
class CVyQtLineWeightCombobox : public QComboBox
{
public:
  explicit CVyQtLineWeightCombobox(QWidget* parent = nullptr, OdDbDatabase* database = nullptr);

  void showCustomText(bool show);
  // The lineweight of the current entry; ByLayer for the custom entry.
  OdDb::LineWeight getCurrentValue() const;
  // Selects the entry of the lineweight; false, with the selection left, when none has it.
  bool setCurrentValue(OdDb::LineWeight weight);
};
