/*
 * Gives all callers one shared resources object, built on first use.
 */
#include "CVyResources.h"

const wchar_t* const CVyResources::kDefaultProductId = L"VYCAD-STANDARD";

CVyResources* GetVyResources()
{
  static CVyResources resources;
  return &resources;
}
