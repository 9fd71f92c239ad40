/*
 * Starts the creation of a path array through the inherited createArray, with the kind fixed to
 * kPath. Execute then returns 5100 in every case and looks at no outcome of the creation.
 */
#pragma once
#include "CVyString.h"
#include "VyCommandMArray.h"

#include <QCoreApplication>

// PATHPATTERN: -PATTERN with the path kind chosen.
class CVyCommandPathPattern : public CVyCommandMArray
{
public:
  OdString globalName() const override { return L"_PATHPATTERN"; }
  OdString localName() const override
  {
    return CVyString(QCoreApplication::translate("CVyCommandPathPattern", "PATHPATTERN",
                                       "Command Name: Needs to be unique and all uppercase."));
  }
  int Execute(CVyCommandContext* context) override
  {
    createArray(context, kPath);
    return 5100;
  }
};
