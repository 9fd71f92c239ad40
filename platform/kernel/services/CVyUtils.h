#pragma once
#include "CVyString.h"
#include "OdDb.h"
#include "OdDbObjectId.h"

#include <vector>

// Small host queries that the commands share.
class CVyUtils
{
public:
  // The kernel's common messages, by type: 0 says that what was asked cannot be done.
  static CVyString getBaseString(int type);

  // Whether dynamic (parametric) blocks are supported by this host.
  static bool IsDynBlockSupportEnabled();
  static void SetDynBlockSupportEnabled(bool enabled);

  // The name of a drawing-file version: with `shortName` the year ("2018", "2013", ...,
  // "R12"), otherwise the file's own version string ("AC1032").
  static CVyString getDWGVersion(OdDb::DwgVersion version, bool shortName);
  // A message made ready for the command line: with `forMessage` line breaks at its end are
  // dropped (the command line ends the line itself); otherwise the text in double quotes,
  // quotes inside it doubled.
  static CVyString quoteString(const CVyString& text, bool forMessage);
  // The paper-space viewports with a clipping boundary that is not a rectangle among the
  // selection, for the copies that must take their boundary along. Paper-space viewports are
  // kept whole but not modelled yet, so there are none.
  static void GetNonRectViewports(const std::vector<OdDbObjectId>& selection, std::vector<OdDbObjectId>& viewports,
                                  bool addToSelection);
};
