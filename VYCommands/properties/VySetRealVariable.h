#pragma once
#include "CVyString.h"

class CVyCommandContext;
class OdDbDatabase;

// Asks for a real with the drawing variable's value offered and writes the answer when one
// is given; the result of the question, -5001 without user input or drawing.
int VySetRealVariable(CVyCommandContext* context, int inputFlags, const CVyString& prompt,
                      double (OdDbDatabase::*get)() const, void (OdDbDatabase::*set)(double));
