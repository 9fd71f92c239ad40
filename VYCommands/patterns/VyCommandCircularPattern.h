/*
 * Starts the inherited createArray with the polar kind fixed and then answers with the same result
 * code on each run.
 */
#pragma once
#include "CVyString.h"
#include "VyCommandMArray.h"

#include <QCoreApplication>

// CIRCULARPATTERN: -PATTERN with the polar kind chosen.
class CVyCommandCircularPattern : public CVyCommandMArray
{
public:
  // Stays the same in every language, while localName goes through the translator.
  OdString globalName() const override { return L"_CIRCULARPATTERN"; }
  OdString localName() const override
  {
    return CVyString(QCoreApplication::translate("CVyCommandCircularPattern", "CIRCULARPATTERN",
                                       "Command Name: Needs to be unique and all uppercase."));
  }
  int Execute(CVyCommandContext* context) override
  {
    createArray(context, kPolar);
    return 5100;
  }
};
