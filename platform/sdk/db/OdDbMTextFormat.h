#pragma once
#include "OdDb.h"
#include "OdString.h"

#include <vector>

// The format codes of note contents read into runs of uniformly formatted text. Internal to
// the note and the classes that show formatted text (attributes, dimensions).
namespace OdDbMTextFormat
{
struct Style
{
  double height = 1;    // absolute
  double widthFactor = 1;
  double oblique = 0;   // radians
  double tracking = 1;
  OdString font;
  OdUInt16 color = 256;
  bool underline = false, overline = false, strike = false;
  int align = -1;       // paragraph alignment: -1 by attachment, 0 left, 1 centre, 2 right
};

struct Item
{
  enum Kind
  {
    kRun,
    kParagraph
  };
  Kind kind = kRun;
  OdString text; // shown characters, %%-codes kept
  Style style;
};

// Items of the contents in order; a paragraph item ends each paragraph but the last.
std::vector<Item> parse(const OdString& contents, double baseHeight);
// %%d, %%p, %%c and %%% replaced by the characters they show.
OdString expandPercentCodes(const OdString& text);
// The number of characters a run shows.
int shownLength(const OdString& text);
} // namespace OdDbMTextFormat
