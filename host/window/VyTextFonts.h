#pragma once
#include <QString>

class OdGiTextStyle;

// The installed font that shows text of a text style: the style's typeface, or the family its
// font file names ("DejaVuSerif.ttf", "dejavu sans mono.ttf", a font file that exists on
// disk). Empty when no installed font fits (a shape font, a font not on this machine): the
// view's default font shows it.
namespace VyTextFonts
{
QString FamilyFor(const OdGiTextStyle& style);
}
