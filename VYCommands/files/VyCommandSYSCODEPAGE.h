/*
 * Reuses the report of CVyCommandDWGCODEPAGE and replaces only the command names and the variable
 * it asks for.
 */
#pragma once
#include "VyCommandDWGCODEPAGE.h"

// SYSCODEPAGE: reports the system's code page (LGCYSYSCODEPAGE).
class CVyCommandSYSCODEPAGE : public CVyCommandDWGCODEPAGE
{
public:
  OdString globalName() const override { return L"_SYSCODEPAGE"; }
  OdString localName() const override { return L"SYSCODEPAGE"; }
  CVyString getVarName() const override { return CVyString(L"LGCYSYSCODEPAGE"); }
};
