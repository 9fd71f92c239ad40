#pragma once
#include "CVyCommand.h"
#include "CVyString.h"
#include "OdDbObjectId.h"

class CVyUserIO;
class CVyDatabase;

// RICHLINE: a multiline through picked points, with the justification, scale and multiline
// style of CMLJUST, CMLSCALE and CMLSTYLE, which its options change at once.
class CVyCommandMLine : public CVyCommand
{
public:
  OdString globalName() const override { return L"_RICHLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1142; }

  // The "RichLine Style File" location of the profile; the documents folder by default.
  static CVyString StyleFileLocation();
};
