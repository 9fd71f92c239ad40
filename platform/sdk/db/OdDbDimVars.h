#pragma once

// The dimension variables: what a dimension style record holds, and the drawing's header as
// the current values that new dimensions take. One row per variable:
//   X(NAME, getter, setter, kind, group code in a style record, kept in files' header, default)
// Kinds: Int, Bool, Double, String, Color (a palette index), Weight (a lineweight), and the
// references Block, TextStyle and Linetype (ids in a record, names in the header; null by
// default, DIMTXSTY the standard text style).
// The defaults are the metric ones of a new drawing.
#define VYDB_DIMVARS(X)                                         \
  X(DIMADEC, dimadec, setDimadec, Int, 179, 1, 0)               \
  X(DIMALT, dimalt, setDimalt, Bool, 170, 1, 0)                 \
  X(DIMALTD, dimaltd, setDimaltd, Int, 171, 1, 3)               \
  X(DIMALTF, dimaltf, setDimaltf, Double, 143, 1, 0.03937007874) \
  X(DIMALTRND, dimaltrnd, setDimaltrnd, Double, 148, 1, 0)      \
  X(DIMALTTD, dimalttd, setDimalttd, Int, 274, 1, 3)            \
  X(DIMALTTZ, dimalttz, setDimalttz, Int, 286, 1, 0)            \
  X(DIMALTU, dimaltu, setDimaltu, Int, 273, 1, 2)               \
  X(DIMALTZ, dimaltz, setDimaltz, Int, 285, 1, 0)               \
  X(DIMAPOST, dimapost, setDimapost, String, 4, 1, 0)           \
  X(DIMASZ, dimasz, setDimasz, Double, 41, 1, 2.5)              \
  X(DIMATFIT, dimatfit, setDimatfit, Int, 289, 1, 3)            \
  X(DIMAUNIT, dimaunit, setDimaunit, Int, 275, 1, 0)            \
  X(DIMAZIN, dimazin, setDimazin, Int, 79, 1, 0)                \
  X(DIMCEN, dimcen, setDimcen, Double, 141, 1, 2.5)             \
  X(DIMCLRD, dimclrd, setDimclrd, Color, 176, 1, 0)             \
  X(DIMCLRE, dimclre, setDimclre, Color, 177, 1, 0)             \
  X(DIMCLRT, dimclrt, setDimclrt, Color, 178, 1, 0)             \
  X(DIMDEC, dimdec, setDimdec, Int, 271, 1, 2)                  \
  X(DIMDLE, dimdle, setDimdle, Double, 46, 1, 0)                \
  X(DIMDLI, dimdli, setDimdli, Double, 43, 1, 3.75)             \
  X(DIMDSEP, dimdsep, setDimdsep, Int, 278, 1, 44)              \
  X(DIMEXE, dimexe, setDimexe, Double, 44, 1, 1.25)             \
  X(DIMEXO, dimexo, setDimexo, Double, 42, 1, 0.625)            \
  X(DIMFRAC, dimfrac, setDimfrac, Int, 276, 1, 0)               \
  X(DIMGAP, dimgap, setDimgap, Double, 147, 1, 0.625)           \
  X(DIMJUST, dimjust, setDimjust, Int, 280, 1, 0)               \
  X(DIMLDRBLK, dimldrblk, setDimldrblk, Block, 341, 1, 0)       \
  X(DIMLFAC, dimlfac, setDimlfac, Double, 144, 1, 1)            \
  X(DIMLIM, dimlim, setDimlim, Bool, 72, 1, 0)                  \
  X(DIMLUNIT, dimlunit, setDimlunit, Int, 277, 1, 2)            \
  X(DIMLWD, dimlwd, setDimlwd, Weight, 371, 1, -2)              \
  X(DIMLWE, dimlwe, setDimlwe, Weight, 372, 1, -2)              \
  X(DIMPOST, dimpost, setDimpost, String, 3, 1, 0)              \
  X(DIMRND, dimrnd, setDimrnd, Double, 45, 1, 0)                \
  X(DIMSAH, dimsah, setDimsah, Bool, 173, 1, 0)                 \
  X(DIMSCALE, dimscale, setDimscale, Double, 40, 1, 1)          \
  X(DIMSD1, dimsd1, setDimsd1, Bool, 281, 1, 0)                 \
  X(DIMSD2, dimsd2, setDimsd2, Bool, 282, 1, 0)                 \
  X(DIMSE1, dimse1, setDimse1, Bool, 75, 1, 0)                  \
  X(DIMSE2, dimse2, setDimse2, Bool, 76, 1, 0)                  \
  X(DIMSOXD, dimsoxd, setDimsoxd, Bool, 175, 1, 0)              \
  X(DIMTAD, dimtad, setDimtad, Int, 77, 1, 1)                   \
  X(DIMTDEC, dimtdec, setDimtdec, Int, 272, 1, 2)               \
  X(DIMTFAC, dimtfac, setDimtfac, Double, 146, 1, 1)            \
  X(DIMTIH, dimtih, setDimtih, Bool, 73, 1, 0)                  \
  X(DIMTIX, dimtix, setDimtix, Bool, 174, 1, 0)                 \
  X(DIMTM, dimtm, setDimtm, Double, 48, 1, 0)                   \
  X(DIMTMOVE, dimtmove, setDimtmove, Int, 279, 1, 0)            \
  X(DIMTOFL, dimtofl, setDimtofl, Bool, 172, 1, 1)              \
  X(DIMTOH, dimtoh, setDimtoh, Bool, 74, 1, 0)                  \
  X(DIMTOL, dimtol, setDimtol, Bool, 71, 1, 0)                  \
  X(DIMTOLJ, dimtolj, setDimtolj, Int, 283, 1, 0)               \
  X(DIMTP, dimtp, setDimtp, Double, 47, 1, 0)                   \
  X(DIMTSZ, dimtsz, setDimtsz, Double, 142, 1, 0)               \
  X(DIMTVP, dimtvp, setDimtvp, Double, 145, 1, 0)               \
  X(DIMTXSTY, dimtxsty, setDimtxsty, TextStyle, 340, 1, 0)      \
  X(DIMTXT, dimtxt, setDimtxt, Double, 140, 1, 2.5)             \
  X(DIMTZIN, dimtzin, setDimtzin, Int, 284, 1, 8)               \
  X(DIMUPT, dimupt, setDimupt, Bool, 288, 1, 0)                 \
  X(DIMZIN, dimzin, setDimzin, Int, 78, 1, 0)                   \
  X(DIMFXL, dimfxl, setDimfxl, Double, 49, 1, 1)                \
  X(DIMFXLON, dimfxlon, setDimfxlon, Bool, 290, 1, 0)           \
  X(DIMJOGANG, dimjogang, setDimjogang, Double, 50, 1, 0.7853981633974483) \
  X(DIMTFILL, dimtfill, setDimtfill, Int, 69, 1, 0)             \
  X(DIMTFILLCLR, dimtfillclr, setDimtfillclr, Color, 70, 1, 0)  \
  X(DIMARCSYM, dimarcsym, setDimarcsym, Int, 90, 1, 0)          \
  X(DIMLTYPE, dimltype, setDimltype, Linetype, 345, 1, 0)       \
  X(DIMLTEX1, dimltex1, setDimltex1, Linetype, 346, 1, 0)       \
  X(DIMLTEX2, dimltex2, setDimltex2, Linetype, 347, 1, 0)       \
  X(DIMTXTDIRECTION, dimtxtdirection, setDimtxtdirection, Bool, 294, 1, 0) \
  X(DIMMZF, dimmzf, setDimmzf, Double, 51, 0, 100)              \
  X(DIMMZS, dimmzs, setDimmzs, String, 300, 0, 0)               \
  X(DIMALTMZF, dimaltmzf, setDimaltmzf, Double, 52, 0, 100)     \
  X(DIMALTMZS, dimaltmzs, setDimaltmzs, String, 301, 0, 0)

// The arrow blocks, which style copies carry by name rather than with the others.
#define VYDB_DIMARROWVARS(X)                      \
  X(DIMBLK, dimblk, setDimblk, Block, 342, 1, 0)    \
  X(DIMBLK1, dimblk1, setDimblk1, Block, 343, 1, 0) \
  X(DIMBLK2, dimblk2, setDimblk2, Block, 344, 1, 0)

// Every dimension variable of a style.
#define VYDB_ALLDIMVARS(X) VYDB_DIMVARS(X) VYDB_DIMARROWVARS(X)
