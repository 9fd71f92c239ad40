/*
 * Runs the command-line pattern command with the kind fixed to rectangular, so createArray goes
 * from the selection straight to the row and column prompts.
 */
#pragma once
#include "CVyString.h"
#include "VyCommandMArray.h"

#include <QCoreApplication>

// LINEARPATTERN: -PATTERN with the rectangular kind chosen.
class CVyCommandLinearPattern : public CVyCommandMArray
{
public:
  OdString globalName() const override { return L"_LINEARPATTERN"; }
  OdString localName() const override
  {
    return CVyString(QCoreApplication::translate("CVyCommandLinearPattern", "LINEARPATTERN",
                                       "Command Name: Needs to be unique and all uppercase."));
  }
  int Execute(CVyCommandContext* context) override
  {
    // Passing a kind other than -1 skips getTypeOfArray, which also leaves the remembered default
    // kind unchanged.
    createArray(context, kRectangular);
    return 5100;
  }
};
