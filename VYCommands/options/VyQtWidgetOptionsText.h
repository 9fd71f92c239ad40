#pragma once
#include "OdDbTextStyleTable.h"

#include <QString>

// What the text style preview shows: the style and the settings it is drawn with.
struct CVyQtWidgetOptionsTextPreview
{
  OdSmartPtr<OdDbTextStyleTableRecord> style;
  bool vertical = false;
  bool backwards = false;
  bool upsideDown = false;
  double widthFactor = 1.0;
  double obliquingAngle = 0.0; // radians
  QString text;
};

// The text style page of the Drafting Styles tab. For now it holds its preview, which needs
// no page: the page itself comes with the text style commands.
class CVyQtWidgetOptionsText
{
public:
  // Shows the text preview frame of the running dialog and draws the text in a preview
  // drawing with a copy of the style carrying the preview's settings ("DUMMY" when the style
  // does not copy), on a red construction line along x unless the text is vertical.
  static void updatePreview(CVyQtWidgetOptionsTextPreview& preview);
};
