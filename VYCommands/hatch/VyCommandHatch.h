#pragma once
#include <QStringList>

class CVyUserIO;

// The hatch command's services that other commands use; the command itself comes with the
// hatch commands.
class CVyCommandHatch
{
public:
  // The predefined hatch pattern names of English (0) or metric (1) drawings as the host's
  // pattern manager gives them, without "_eng", and without "_iso" where a name ends in it.
  static QStringList LoadPredefPatterns(int measurement);

  // Asks, while a preview is shown, whether to go back to the dialog: a pick, Esc, a
  // keyword or the Space key say yes (back true, 5100); Enter or a right-click accept (back
  // false, the input's code). Right-click behaviour and dynamic input are off meanwhile.
  static int previewPrompt(CVyUserIO* io, bool& back, const QString& prompt);
};
