#pragma once
#include "CVyCommand.h"

// "-ENTITYSNAP": the running entity snap modes from a comma list of mode names typed on the
// command line (NONE or OFF for none); "?" lists the names.
class CVyCommandESnap : public CVyCommand
{
public:
  CVyCommandESnap() { SetFlags(0x1); }
  OdString globalName() const override { return L"_-ENTITYSNAP"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;

  // The mode bits of a list; false when a name is not known.
  static bool ParseModes(const QString& list, int& modes);
};
