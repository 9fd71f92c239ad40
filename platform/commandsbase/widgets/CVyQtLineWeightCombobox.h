#pragma once
#include "CVyQtLineWeightComboboxBase.h"

class OdDbDatabase;

// The lineweight list with a custom entry 0 in front, for the lineweight that is active when
// it is used; its text shows only after showCustomText(true).
class CVyQtLineWeightCombobox : public CVyQtLineWeightComboboxBase
{
public:
  explicit CVyQtLineWeightCombobox(QWidget* parent = nullptr, OdDbDatabase* database = nullptr);

  void showCustomText(bool show);
};
