#pragma once
#include <QStringList>

// The hatch command's services that other commands use; the command itself comes with the
// hatch commands.
class CVyCommandHatch
{
public:
  // The predefined hatch pattern names of English (0) or metric (1) drawings as the host's
  // pattern manager gives them, without "_eng", and without "_iso" where a name ends in it.
  static QStringList LoadPredefPatterns(int measurement);
};
