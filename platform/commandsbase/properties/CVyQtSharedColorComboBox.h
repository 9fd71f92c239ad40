#pragma once
#include <QStringList>

class OdCmColor;

// The custom colours that every colour combo box of the application offers beside the
// standard ones: the colours chosen last, newest first, kept in the user's profile.
class CVyQtSharedColorComboBox
{
public:
  static void addColorToCustomList(const OdCmColor& color);
  // The list as the colour picker writes colours ("ByLayer", "7", "255,0,128").
  static QStringList customColors();
  static const int kMaxCustomColors = 16;
};
