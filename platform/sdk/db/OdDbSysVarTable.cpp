/*
 * Holds the constant table of drawing variables and finds a row by name. Ordinary rows are written
 * out; the dimension variables are expanded in their midst from the VYDB_ALLDIMVARS list, with
 * constants chosen by kind. A caller passes a name to find(), checks the result for -1 and gives
 * the index to at(), or walks from 0 to count() - 1. Rows hold types and defaults, not the current
 * values of a drawing.
 */
#include "OdDbSysVarTable.h"

#include "OdDbDimVars.h"

#include <unordered_map>

namespace
{
// Storage type for each kind of dimension variable, picked by the macro below through the suffix.
// Integers, switches, colours and weights share the 16-bit type; blocks, text styles and linetypes
// are kept as text. A new kind in the list needs a constant with its suffix here and in the two
// groups that follow, otherwise the table does not compile.
constexpr OdDbSysVarDesc::Type kDimTypeInt = OdDbSysVarDesc::kInt, kDimTypeBool = OdDbSysVarDesc::kInt,
                               kDimTypeColor = OdDbSysVarDesc::kInt, kDimTypeWeight = OdDbSysVarDesc::kInt,
                               kDimTypeDouble = OdDbSysVarDesc::kDouble, kDimTypeString = OdDbSysVarDesc::kString,
                               kDimTypeBlock = OdDbSysVarDesc::kString, kDimTypeTextStyle = OdDbSysVarDesc::kString,
                               kDimTypeLinetype = OdDbSysVarDesc::kString;
// Group codes by kind. A block shares code 1 with plain strings, so the code alone does not tell
// the two apart.
constexpr short kDimCodeInt = 70, kDimCodeBool = 70, kDimCodeColor = 70, kDimCodeWeight = 70, kDimCodeDouble = 40,
                kDimCodeString = 1, kDimCodeBlock = 1, kDimCodeTextStyle = 7, kDimCodeLinetype = 6;
// Default texts by kind. Number kinds have a null pointer because their default is in
// defaultNumber; text kinds have a non-null one.
constexpr const wchar_t *kDimTextInt = nullptr, *kDimTextBool = nullptr, *kDimTextColor = nullptr,
                        *kDimTextWeight = nullptr, *kDimTextDouble = nullptr, *kDimTextString = L"",
                        *kDimTextBlock = L"", *kDimTextTextStyle = L"Standard", *kDimTextLinetype = L"";
// Turns one list entry into a row: N becomes the name as a wide string, and K is pasted onto the
// three prefixes above. With K as Double the row gets kDouble, 40 and a null text; with K as
// TextStyle it gets kString, 7 and "Standard". The get, set and code arguments are not used, so
// the group code follows from K alone, and def supplies just the number.
#define VYDB_DIMVAR_DESC(N, get, set, K, code, saved, def) \
  {L## #N, kDimType##K, kDimCode##K, bool(saved), double(def), kDimText##K},

// An index is a position in this array, so inserting a row shifts those after it. Names have to be
// upper case and unique, as find() looks up an upper-cased key. Numbers have their default in
// defaultNumber; text and points have it in defaultText, with three coordinates even for 2D
// points. EXTMIN starts at 1e20 and EXTMAX at -1e20, an inverted and thus empty box. Codes such as
// 70 repeat, so a code cannot identify a variable. Position says nothing about saving: CMATERIAL
// is unsaved among saved rows.
const OdDbSysVarDesc kVars[] = {
  {L"DWGCODEPAGE", OdDbSysVarDesc::kString, 3, true, 0, L"ANSI_1252"},
  {L"INSBASE", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"0,0,0"},
  {L"EXTMIN", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"1e20,1e20,1e20"},
  {L"EXTMAX", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"-1e20,-1e20,-1e20"},
  {L"LIMMIN", OdDbSysVarDesc::kPoint2d, 10, true, 0, L"0,0,0"},
  {L"LIMMAX", OdDbSysVarDesc::kPoint2d, 10, true, 0, L"420,297,0"},
  {L"ORTHOMODE", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"REGENMODE", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"FILLMODE", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"QTEXTMODE", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"MIRRTEXT", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"MIRRHATCH", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"LTSCALE", OdDbSysVarDesc::kDouble, 40, true, 1, nullptr},
  {L"ATTMODE", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"TEXTSIZE", OdDbSysVarDesc::kDouble, 40, true, 2.5, nullptr},
  {L"TRACEWID", OdDbSysVarDesc::kDouble, 40, true, 1, nullptr},
  {L"TEXTSTYLE", OdDbSysVarDesc::kString, 7, true, 0, L"Standard"},
  {L"CLAYER", OdDbSysVarDesc::kString, 8, true, 0, L"0"},
  // Files give the current material by handle; the drawing keeps its name.
  {L"CMATERIAL", OdDbSysVarDesc::kString, 347, false, 0, L"ByLayer"},
  {L"CELTYPE", OdDbSysVarDesc::kString, 6, true, 0, L"ByLayer"},
  {L"CECOLOR", OdDbSysVarDesc::kInt, 62, true, 256, nullptr},
  {L"CELTSCALE", OdDbSysVarDesc::kDouble, 40, true, 1, nullptr},
  // The current dimension variables; the header names the records a style refers to.
  VYDB_ALLDIMVARS(VYDB_DIMVAR_DESC)
  {L"LUNITS", OdDbSysVarDesc::kInt, 70, true, 2, nullptr},
  {L"LUPREC", OdDbSysVarDesc::kInt, 70, true, 4, nullptr},
  {L"SKETCHINC", OdDbSysVarDesc::kDouble, 40, true, 1, nullptr},
  {L"FILLETRAD", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"OFFSETDIST", OdDbSysVarDesc::kDouble, 40, true, -1, nullptr},
  {L"AUNITS", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"AUPREC", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"MENU", OdDbSysVarDesc::kString, 1, true, 0, L"."},
  {L"ELEVATION", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"PELEVATION", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"THICKNESS", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"LIMCHECK", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"CHAMFERA", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"CHAMFERB", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"CHAMFERC", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"CHAMFERD", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"SKPOLY", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USRTIMER", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"ANGBASE", OdDbSysVarDesc::kDouble, 50, true, 0, nullptr},
  {L"ANGDIR", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"PDMODE", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"PDSIZE", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"PLINEWID", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"SPLFRAME", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"SPLINETYPE", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"SPLINESEGS", OdDbSysVarDesc::kInt, 70, true, 8, nullptr},
  {L"SURFTAB1", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"SURFTAB2", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"SURFTYPE", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"SURFU", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"SURFV", OdDbSysVarDesc::kInt, 70, true, 6, nullptr},
  {L"UCSORG", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"0,0,0"},
  {L"UCSXDIR", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"1,0,0"},
  {L"UCSYDIR", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"0,1,0"},
  {L"USERI1", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USERI2", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USERI3", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USERI4", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USERI5", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"USERR1", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"USERR2", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"USERR3", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"USERR4", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"USERR5", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"WORLDVIEW", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"SHADEDGE", OdDbSysVarDesc::kInt, 70, true, 3, nullptr},
  {L"SHADEDIF", OdDbSysVarDesc::kInt, 70, true, 70, nullptr},
  {L"TILEMODE", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"MAXACTVP", OdDbSysVarDesc::kInt, 70, true, 64, nullptr},
  {L"PINSBASE", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"0,0,0"},
  {L"PLIMCHECK", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"PEXTMIN", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"1e20,1e20,1e20"},
  {L"PEXTMAX", OdDbSysVarDesc::kPoint3d, 10, true, 0, L"-1e20,-1e20,-1e20"},
  {L"PLIMMIN", OdDbSysVarDesc::kPoint2d, 10, true, 0, L"0,0,0"},
  {L"PLIMMAX", OdDbSysVarDesc::kPoint2d, 10, true, 0, L"420,297,0"},
  {L"UNITMODE", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"VISRETAIN", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"PLINEGEN", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"PSLTSCALE", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"TREEDEPTH", OdDbSysVarDesc::kInt, 70, true, 3020, nullptr},
  {L"CMLSTYLE", OdDbSysVarDesc::kString, 2, true, 0, L"Standard"},
  {L"CMLJUST", OdDbSysVarDesc::kInt, 70, true, 0, nullptr},
  {L"CMLSCALE", OdDbSysVarDesc::kDouble, 40, true, 20, nullptr},
  {L"PROXYGRAPHICS", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"MEASUREMENT", OdDbSysVarDesc::kInt, 70, true, 1, nullptr},
  {L"CELWEIGHT", OdDbSysVarDesc::kInt, 370, true, -1, nullptr},
  {L"ENDCAPS", OdDbSysVarDesc::kInt, 280, true, 0, nullptr},
  {L"JOINSTYLE", OdDbSysVarDesc::kInt, 280, true, 0, nullptr},
  {L"LWDISPLAY", OdDbSysVarDesc::kInt, 290, true, 0, nullptr},
  {L"INSUNITS", OdDbSysVarDesc::kInt, 70, true, 4, nullptr},
  {L"HYPERLINKBASE", OdDbSysVarDesc::kString, 1, true, 0, L""},
  {L"XEDIT", OdDbSysVarDesc::kInt, 290, true, 1, nullptr},
  {L"CEPSNTYPE", OdDbSysVarDesc::kInt, 380, true, 0, nullptr},
  {L"PSTYLEMODE", OdDbSysVarDesc::kInt, 290, true, 1, nullptr},
  {L"EXTNAMES", OdDbSysVarDesc::kInt, 290, true, 1, nullptr},
  {L"PSVPSCALE", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"SORTENTS", OdDbSysVarDesc::kInt, 280, true, 127, nullptr},
  {L"INDEXCTL", OdDbSysVarDesc::kInt, 280, true, 0, nullptr},
  {L"HIDETEXT", OdDbSysVarDesc::kInt, 280, true, 1, nullptr},
  {L"HALOGAP", OdDbSysVarDesc::kInt, 280, true, 0, nullptr},
  {L"DIMASSOC", OdDbSysVarDesc::kInt, 280, true, 2, nullptr},
  {L"PROJECTNAME", OdDbSysVarDesc::kString, 1, true, 0, L""},
  {L"DIMSTYLE", OdDbSysVarDesc::kString, 2, true, 0, L"Standard"},
  {L"FACETRES", OdDbSysVarDesc::kDouble, 40, true, 0.5, nullptr},
  {L"ISOLINES", OdDbSysVarDesc::kInt, 70, true, 4, nullptr},
  {L"PSOLWIDTH", OdDbSysVarDesc::kDouble, 40, true, 5, nullptr},
  {L"PSOLHEIGHT", OdDbSysVarDesc::kDouble, 40, true, 80, nullptr},
  {L"LOFTANG1", OdDbSysVarDesc::kDouble, 40, true, 1.5707963267948966, nullptr},
  {L"LOFTANG2", OdDbSysVarDesc::kDouble, 40, true, 1.5707963267948966, nullptr},
  {L"LOFTMAG1", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"LOFTMAG2", OdDbSysVarDesc::kDouble, 40, true, 0, nullptr},
  {L"LOFTPARAM", OdDbSysVarDesc::kInt, 70, true, 7, nullptr},
  {L"LOFTNORMALS", OdDbSysVarDesc::kInt, 280, true, 1, nullptr},
  // Kept with the drawing for the session, not written to files.
  {L"CETRANSPARENCY", OdDbSysVarDesc::kLong, 440, false, -1, nullptr},
  // The true colour of the active colour (0xRRGGBB), -1 when it is an index colour; the file
  // keeps only the index next to it.
  {L"CECOLORRGB", OdDbSysVarDesc::kLong, 420, false, -1, nullptr},
  {L"LASTPOINT", OdDbSysVarDesc::kPoint3d, 10, false, 0, L"0,0,0"},
  {L"LASTANGLE", OdDbSysVarDesc::kDouble, 50, false, 0, nullptr},
  {L"CIRCLERAD", OdDbSysVarDesc::kDouble, 40, false, 0, nullptr},
  {L"PERIMETER", OdDbSysVarDesc::kDouble, 40, false, 0, nullptr},
  {L"DONUTID", OdDbSysVarDesc::kDouble, 40, false, 0.5, nullptr},
  {L"DONUTOD", OdDbSysVarDesc::kDouble, 40, false, 1.0, nullptr},
  {L"OSMODE", OdDbSysVarDesc::kInt, 70, false, 4133, nullptr},
  {L"PLINETYPE", OdDbSysVarDesc::kInt, 70, false, 2, nullptr},
  {L"PELLIPSE", OdDbSysVarDesc::kInt, 70, false, 0, nullptr},
  {L"SNAPSTYL", OdDbSysVarDesc::kInt, 70, false, 0, nullptr},
  {L"SNAPISOPAIR", OdDbSysVarDesc::kInt, 70, false, 0, nullptr},
  {L"CANNOSCALEVALUE", OdDbSysVarDesc::kDouble, 40, false, 1, nullptr},
  {L"UNDOCTL", OdDbSysVarDesc::kInt, 70, false, 21, nullptr},
  {L"QAFLAGS", OdDbSysVarDesc::kInt, 70, false, 0, nullptr},
};

// The key is a std::wstring because wchar_t pointers would be compared by address, not by text.
std::unordered_map<std::wstring, int> buildIndex()
{
  std::unordered_map<std::wstring, int> index;
  // Assignment through [] lets the later row win should a name occur twice; the earlier one could
  // then be reached by index only.
  for (int i = 0; i < int(sizeof(kVars) / sizeof(kVars[0])); ++i)
    index[kVars[i].name] = i;
  return index;
}
} // namespace

// Looks up the upper-cased name less one leading '$'. For example "$ltscale" becomes "$LTSCALE",
// then "LTSCALE", and gives 12, its position counted from DWGCODEPAGE at 0.
int OdDbSysVarTable::find(const OdString& name)
{
  // Built once, at the first call; C++ makes this initialisation thread-safe, and later calls only
  // read the map.
  static const std::unordered_map<std::wstring, int> index = buildIndex();
  OdString key = name.upper();
  // The empty test comes first so that key[0] is not read from an empty name. Just one '$' is
  // dropped: "$$LTSCALE" still begins with one and gives -1.
  if (!key.isEmpty() && key[0] == L'$')
    key = key.mid(1);
  auto it = index.find(key.wstr());
  return it == index.end() ? -1 : it->second;
}

// The index is not range-checked: it must lie from 0 to count() - 1, so test the result of find()
// for -1 first. The reference points into the constant table and stays valid for the whole run.
const OdDbSysVarDesc& OdDbSysVarTable::at(int index)
{
  return kVars[index];
}

// Counts the dimension variables and the unsaved rows too, so a loop that writes a file has to
// test saved for each row.
int OdDbSysVarTable::count()
{
  return int(sizeof(kVars) / sizeof(kVars[0]));
}
