#pragma once
#include "CVyCommand.h"

#include <memory>

class CVySelectionSet;
class OdDbEntity;
class CVyUserIO;

// SETBYLAYER: resets chosen properties of the selected entities to ByLayer. Which ones, and
// the default answers of its two questions, come from the SetByLayerSettings setting.
class CVyCommandSetByLayer : public CVyCommand
{
public:
  // Bits of SetByLayerSettings.
  enum Bits
  {
    kColor = 0x01,
    kLinetype = 0x02,
    kLineweight = 0x04,
    kPrintStyle = 0x10,
    kByBlockYes = 0x20,
    kBlocksYes = 0x40,
    kTransparency = 0x80,
    kDialogBits = kColor | kLinetype | kLineweight | kPrintStyle | kTransparency
  };

  CVyCommandSetByLayer();
  OdString globalName() const override { return L"_SETBYLAYER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3088; }

  static int Settings();
  void readSettings();
  // Asks the two questions, changes the entities of the set and reports; the code of the
  // last question.
  int setEntitiesToByLayer(CVyCommandContext* context, std::unique_ptr<CVySelectionSet> set, CVyUserIO* io);
  // The settings dialog; an accepted choice is stored. kVyNormal.
  int showSettingsDialog();

private:
  // Whether the entity was changed.
  bool resetEntity(OdDbEntity* entity, bool byBlockToo) const;
  bool m_flags[8] = {};
};
