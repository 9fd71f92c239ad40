// Drawings that are sound as files but wrong in what they hold: each is opened, a command runs
// on it and the drawing is saved. vycad must end, tell what it repaired or left out, and write
// only what the outside reader takes without repairs and this build reads back without reports.
#include "VycadProcess.h"

#include "OdDbDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>

namespace
{
// DXF text from lines of "code value" (the value may be empty or hold blanks).
QByteArray dxf(const char* lines)
{
  // The input is a C string, so it ends at its first NUL. A drawing that needs a NUL inside it has
  // to add those bytes to the result itself, with their length given.
  QByteArray out;
  for (const QByteArray& line : QByteArray(lines).split('\n'))
  {
    // Blank lines make no group. A group with an empty value is written as its code alone, such as
    // the lone 3 in the multiline style of the last case.
    if (line.trimmed().isEmpty())
      continue;
    // Takes off the indentation that the raw strings carry to line up with the code around them.
    const QByteArray t = line.trimmed();
    // Only the first blank divides code and value, so "101 Embedded Object" gives the code 101 and
    // the value "Embedded Object" with its inner blank.
    const int blank = t.indexOf(' ');
    out += (blank < 0 ? t : t.left(blank)) + '\n' + (blank < 0 ? QByteArray() : t.mid(blank + 1)) + '\n';
  }
  return out;
}

// A block named `name` holding ten references to `inner` side by side (or a line).
QByteArray treeLevel(int level)
{
  // The block's name is made from its level, L0 to L8. Level 0 holds a single line and ends the
  // nesting; a higher level refers ten times to the level just below, moved along x by 0 to 9, so
  // no block can lead back to itself.
  QByteArray block = "0 BLOCK\n8 0\n2 L" + QByteArray::number(level) + "\n70 0\n10 0\n20 0\n30 0\n";
  if (level == 0)
    block += "0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 1\n31 0\n";
  else
    for (int i = 0; i < 10; ++i)
      block += "0 INSERT\n8 0\n2 L" + QByteArray::number(level - 1) + "\n10 " + QByteArray::number(i) + "\n20 0\n30 0\n";
  // Closed the same way on both paths, as a block has to end whether it holds the line or the
  // references.
  return block + "0 ENDBLK\n8 0\n";
}

// A small file that is huge when followed: 80 references in the blocks and one in model space
// stand for 100,000,000 lines, ten to the power of eight. Code that walks down every path again
// instead of remembering what it has learnt of a block will not finish in reasonable time. That is
// what the case is there to notice, since the drawing itself holds nothing that needs a repair.
QByteArray blockTree()
{
  QByteArray text = "0 SECTION\n2 BLOCKS\n";
  // Goes from the lowest level up, so a reference names a block that has been defined before it.
  // References to later blocks are tried by a case of their own.
  for (int level = 0; level <= 8; ++level)
    text += treeLevel(level);
  // One reference to the top block is enough to bring the whole tree into model space, where the
  // script's ALL can select it.
  text += "0 ENDSEC\n0 SECTION\n2 ENTITIES\n0 INSERT\n8 0\n2 L8\n10 0\n20 0\n30 0\n0 ENDSEC\n0 EOF\n";
  // The text is put together in the short "code value" form, so it still has to go through dxf to
  // become real DXF lines.
  return dxf(text.constData());
}

// One drawing with the commands to run on it and what is expected of the run. The last three
// fields have defaults, so a row that expects a normal run and no particular text in the saved
// file can stop after told. The fields are filled by position: a row that wants to check the saved
// text must spell out refused as well.
struct Case
{
  // Also the source of the test's name, which keeps just the letters and digits, so two rows must
  // differ in more than blanks and signs.
  const char* name;
  // Held as bytes with a length, not as a C string, because one drawing has a NUL in its binary
  // data. That row gives the length 12 for its last piece: four bytes for 310 and its newline,
  // four for ABCD, one NUL, two for EF and one newline.
  QByteArray drawing;
  // What a user would type, one answer a line. In "CUT, ALL, empty line" the empty line is an
  // Enter that ends the selection, and PASTE is followed by the point it asks for. Leaving out a
  // newline would shift the answers to the wrong questions.
  const char* script;
  // Looked for as parts of the output, in no particular order. The list must be complete all the
  // same, because the test also counts the repairs that were reported; an empty list means that
  // the drawing has to open without any.
  std::vector<const char*> told; // lines vycad prints on opening (or, refused, on its error output)
  bool refused = false;
  // Null means that nothing is looked for in the saved file.
  const char* saved = nullptr; // text the saved file holds
  // The default of 0 asks that the text be absent, as for the groups that lose their last entity
  // to CUT: AcDbGroup must not be written again. With 2, as for the extension dictionaries, the
  // line and its pasted copy must both have one.
  int savedTimes = 0;          // ... this many times
};

// Lets GoogleTest print the case by its name when a check fails. Without it the parameter would be
// shown as raw bytes, which say nothing about the drawing. It stands in the namespace of Case so
// that it is found by argument lookup.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

const Case kCases[] = {
  {"pasted entities own their extension dictionaries",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 20
          102 {ACAD_XDICTIONARY
          360 30
          102 }
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          0 DICTIONARY
          5 30
          330 20
          3 NOTE
          350 31
          0 XRECORD
          5 31
          330 30
          100 AcDbXrecord
          1 kept
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\nPASTE\n0,0\n",
   {},
   false,
   "{ACAD_XDICTIONARY",
   2},
  {"a group loses its last entity to CUT",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 20
          102 {ACAD_REACTORS
          330 E
          102 }
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_GROUP
          350 D
          0 DICTIONARY
          5 D
          330 C
          3 G1
          350 E
          0 GROUP
          5 E
          330 D
          100 AcDbGroup
          300 named
          70 0
          71 1
          340 20
          0 ENDSEC
          0 EOF)"),
   "CUT\nALL\n\n",
   {},
   false,
   "AcDbGroup",
   0},
  {"a group whose entity does not name it loses it to CUT",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 20
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_GROUP
          350 D
          0 DICTIONARY
          5 D
          330 C
          3 G1
          350 E
          0 GROUP
          5 E
          330 D
          100 AcDbGroup
          300 named
          70 0
          71 1
          340 20
          0 ENDSEC
          0 EOF)"),
   "CUT\nALL\n\n",
   {},
   false,
   "AcDbGroup",
   0},
  {"a tree of ten references on eight levels is cut", blockTree(), "CUT\nALL\n\n", {}},
  {"an array of -1 columns",
   dxf(R"(0 SECTION
          2 BLOCKS
          0 BLOCK
          8 0
          2 B
          70 0
          10 0
          20 0
          30 0
          0 LINE
          8 0
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          0 ENDBLK
          8 0
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 INSERT
          5 40
          100 AcDbEntity
          8 0
          100 AcDbMInsertBlock
          2 B
          10 0
          20 0
          30 0
          70 -1
          71 2
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The INSERT with handle 40 at line 45 was left out: an array of references needs 1 to 32767 rows and columns"}},
  {"a handle too big to count on",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 FFFFFFFFFFFFFFFF
          8 0
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          0 LINE
          8 0
          10 0
          20 0
          30 0
          11 2
          21 2
          31 0
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\nPASTE\n0,0\n",
   {"The LINE with handle FFFFFFFFFFFFFFFF at line 5 was repaired: its handle FFFFFFFFFFFFFFFF is too big"}},
  {"a root entry and a self-owned dictionary",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 20
          102 {ACAD_XDICTIONARY
          360 30
          102 }
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 STRAY
          350 99
          0 DICTIONARY
          5 30
          330 20
          3 LOOP
          350 31
          0 DICTIONARY
          5 31
          330 31
          0 ENDSEC
          0 EOF)"),
   "CUT\nALL\n\n",
   {"The DICTIONARY with handle C at line 35 was repaired: its entry \"STRAY\" named no object of the file",
    "The DICTIONARY with handle 31 at line 53 was repaired: its owner is now the object that holds it"}},
  {"a polyline without SEQEND, a lone attribute, XData binary that is no hexadecimal",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 POLYLINE
          5 20
          8 0
          66 1
          10 0
          20 0
          30 0
          0 VERTEX
          5 21
          8 0
          10 0
          20 0
          30 0
          0 VERTEX
          5 22
          8 0
          10 5
          20 0
          30 0
          0 LINE
          5 23
          8 0
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          1001 ACAD
          1004 ABC
          0 ATTRIB
          5 24
          8 0
          10 0
          20 0
          30 0
          40 1
          1 v
          2 TAG
          70 0
          0 CIRCLE
          5 25
          8 0
          10 0
          20 0
          30 0
          40 1
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The POLYLINE with handle 20 at line 5 was repaired: the sequence of what follows it had no end",
    "The LINE with handle 23 at line 43 was repaired: XData binary data that is no hexadecimal was dropped",
    "The ATTRIB with handle 24 at line 65 was left out: it follows no polyline or block reference"},
   false,
   "CIRCLE",
   1},
  {"references to blocks defined later and nowhere",
   dxf(R"(0 SECTION
          2 BLOCKS
          0 BLOCK
          8 0
          2 A
          70 0
          10 0
          20 0
          30 0
          0 INSERT
          5 40
          8 0
          2 B
          10 0
          20 0
          30 0
          0 ENDBLK
          8 0
          0 BLOCK
          8 0
          2 B
          70 0
          10 0
          20 0
          30 0
          0 LINE
          8 0
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          0 ENDBLK
          8 0
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 INSERT
          5 50
          8 0
          2 A
          10 0
          20 0
          30 0
          0 INSERT
          5 51
          8 0
          2 NOWHERE
          10 0
          20 0
          30 0
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The INSERT with handle 51 at line 91 was repaired: it names block \"NOWHERE\", which the file does not define; the block was made empty"}},
  {"a kept object with a point that has no y",
   dxf(R"(0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 MINE
          350 40
          0 SOMECLASS
          5 40
          330 C
          100 AcDbSome
          10 1.5
          40 2.0
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The SOMECLASS with handle 40 at line 13 was repaired: a point of group code 10 without its y was dropped"}},
  {"a block that shows itself twice",
   dxf(R"(0 SECTION
          2 BLOCKS
          0 BLOCK
          5 40
          8 0
          2 S
          70 0
          10 0
          20 0
          30 0
          0 LINE
          5 43
          8 0
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          0 INSERT
          5 41
          8 0
          2 S
          10 1
          20 0
          30 0
          0 INSERT
          5 42
          8 0
          2 S
          10 2
          20 0
          30 0
          0 ENDBLK
          5 44
          8 0
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 INSERT
          5 50
          8 0
          2 S
          10 0
          20 0
          30 0
          0 ENDSEC
          0 EOF)"),
   "CUT\nALL\n\n",
   {"The INSERT with handle 41 at line 39 was left out: it shows block \"S\", which shows it again",
    "The INSERT with handle 42 at line 53 was left out: it shows block \"S\", which shows it again"}},
  {"a viewport record whose point lost its y",
   dxf(R"(0 SECTION
          2 TABLES
          0 TABLE
          2 VPORT
          5 8
          70 1
          0 VPORT
          5 30
          330 8
          100 AcDbSymbolTableRecord
          100 AcDbViewportTableRecord
          2 *Active
          70 0
          10 0.0
          11 1.0
          21 1.0
          0 ENDTAB
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VPORT with handle 30 at line 13 was repaired: a point of group code 10 without its y was dropped"}},
  {"an ellipse without its own marker whose minor axis is the longer",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 ELLIPSE
          5 20
          100 AcDbEntity
          8 0
          10 0
          20 0
          30 0
          11 2
          21 0
          31 0
          40 1.5
          41 0
          42 6.283185307179586
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The ELLIPSE with handle 20 at line 5 was repaired: its minor axis was longer than its major axis; the axes "
    "were swapped"}},
  {"an entity among the objects and an object among the entities",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 DICTIONARYVAR
          5 21
          330 C
          100 DictionaryVariables
          280 0
          1 STANDARD
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          0 ENDBLK
          5 22
          330 1F
          100 AcDbEntity
          8 0
          100 AcDbBlockEnd
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The DICTIONARYVAR with handle 21 at line 5 was left out: it is no entity and stands among the entities",
    "The ENDBLK with handle 22 at line 27 was left out: it is an entity and stands among the objects"}},
  {"a visual style without its marker and a dictionary entry naming a table",
   dxf(R"(0 SECTION
          2 TABLES
          0 TABLE
          2 APPID
          5 9
          70 0
          0 ENDTAB
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_VISUALSTYLE
          350 D
          3 APPS
          350 9
          0 DICTIONARY
          5 D
          330 C
          3 Flat
          350 E
          0 VISUALSTYLE
          5 E
          330 D
          2 Flat
          70 0
          177 3
          291 1
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VISUALSTYLE with handle E at line 43 was left out: its subclass marker AcDbVisualStyle is missing",
    "The DICTIONARY with handle C at line 21 was repaired: its entry \"APPS\" named a table"}},
  {"a note of a column type none knows",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 MTEXT
          5 20
          100 AcDbEntity
          8 0
          100 AcDbMText
          10 0
          20 0
          30 0
          40 2.5
          1 note
          101 Embedded Object
          70 1
          71 -6145
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The MTEXT with handle 20 at line 5 was repaired: its column type -6145 is none known; it has no columns"}},
  {"groups across two spaces or of no entity, and plot styles without Normal",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 LINE
          5 20
          102 {ACAD_REACTORS
          330 E
          102 }
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 LINE
          5 21
          102 {ACAD_REACTORS
          330 E
          102 }
          67 1
          8 0
          10 0
          20 0
          30 0
          11 5
          21 5
          31 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_GROUP
          350 D
          3 ACAD_PLOTSTYLENAME
          350 10
          0 DICTIONARY
          5 D
          330 C
          3 G1
          350 E
          3 G2
          350 F
          0 GROUP
          5 E
          330 D
          100 AcDbGroup
          300 spans
          70 0
          71 1
          340 20
          340 21
          0 GROUP
          5 F
          330 D
          100 AcDbGroup
          300 empty
          70 0
          71 1
          0 DICTIONARY
          5 10
          330 C
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The GROUP with handle E at line 87 was repaired: it lost 21, which lies in another space than its first entity",
    "The GROUP with handle F at line 105 was left out: it holds no entity",
    "The DICTIONARY with handle C at line 61 was repaired: its entry \"ACAD_PLOTSTYLENAME\" named a dictionary without the "
    "plot style \"Normal\""}},
  {"a visual style behind another class's marker and binary data holding a NUL (past where a binary file shows one)",
   dxf(R"(0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_VISUALSTYLE
          350 D
          3 NOTE
          350 F
          0 DICTIONARY
          5 D
          330 C
          3 Flat
          350 E
          0 VISUALSTYLE
          5 E
          100 AcDbSymbolTable
          330 D
          100 AcDbVisualStyle
          2 Flat
          70 0
          177 3
          291 1
          0 XRECORD
          5 F
          330 C
          100 AcDbXrecord
          280 1)") +
     "1\n" + QByteArray(4096, 'x') + "\n" + QByteArray("310\nABCD\0EF\n", 12) + dxf("0 ENDSEC\n0 EOF"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VISUALSTYLE with handle E at line 27 was repaired: the group codes before its subclass marker AcDbVisualStyle "
    "were dropped",
    "The XRECORD with handle F at line 45 was repaired: binary data of group code 310 that is no hexadecimal was dropped"}},
  {"entries naming the root or their own dictionary or nothing, and a view value of another type",
   dxf(R"(0 SECTION
          2 TABLES
          0 TABLE
          2 VPORT
          5 8
          70 1
          0 VPORT
          5 22
          330 8
          100 AcDbSymbolTableRecord
          100 AcDbViewportTableRecord
          2 *Active
          70 0
          112 1
          122 0
          132 1,5
          0 ENDTAB
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_GROUP
          350 D
          3 ACAD_PLOTSTYLENAME
          350 E
          0 DICTIONARY
          5 D
          330 C
          3 SELF
          350 D
          3 ROOT
          350 C
          0 ACDBDICTIONARYWDFLT
          5 E
          330 C
          100 AcDbDictionary
          281 1
          3 Normal
          350 F
          3 Lost
          350 0
          3 View
          350 22
          100 AcDbDictionaryWithDefault
          340 F
          0 ACDBPLACEHOLDER
          5 F
          330 E
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VPORT with handle 22 at line 13 was repaired: the value \"1,5\" of group code 132 was dropped",
    "The DICTIONARY with handle D at line 53 was repaired: its entry \"SELF\" named the dictionary itself",
    "The DICTIONARY with handle D at line 53 was repaired: its entry \"ROOT\" named the root dictionary",
    "The ACDBDICTIONARYWDFLT with handle E at line 67 was repaired: its entry \"Lost\" named no object of the file",
    "The ACDBDICTIONARYWDFLT with handle E at line 67 was repaired: its entry \"View\" named an entity or a table record"}},
  {"an object holding an entity's marker, a visual style holding another class's marker, a mesh without face count, "
   "a layout of no dictionary and no block",
   dxf(R"(0 SECTION
          2 CLASSES
          0 CLASS
          1 CELLSTYLEMAP
          2 AcDbCellStyleMap
          3 ObjectDBX Classes
          90 1152
          280 0
          281 0
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 MESH
          5 40
          100 AcDbEntity
          8 0
          100 AcDbSubDMesh
          71 2
          72 0
          91 0
          92 0
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_VISUALSTYLE
          350 D
          3 MAP
          350 E
          0 DICTIONARY
          5 D
          330 C
          3 Flat
          350 F
          0 VISUALSTYLE
          5 F
          330 D
          100 AcDbVisualStyle
          2 Flat
          100 AcDbBlockTableRecord
          70 0
          291 1
          0 CELLSTYLEMAP
          5 E
          330 C
          100 AcDbCellStyleMap
          90 1
          100 AcDbEntity
          91 0
          0 LAYOUT
          330 C
          100 AcDbDictionary
          281 1
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The MESH with handle 40 at line 25 was left out: its group code 93 is missing",
    "The VISUALSTYLE with handle F at line 71 was repaired: the subclass marker AcDbBlockTableRecord of another class "
    "was dropped",
    "The CELLSTYLEMAP with handle E at line 87 was repaired: the subclass marker AcDbEntity of an entity was dropped"}},
  {"a dimension style naming a line as text style and arrow, a viewport naming a line, a layout with an unclosed list and "
   "an embedded object",
   dxf(R"(0 SECTION
          2 TABLES
          0 TABLE
          2 DIMSTYLE
          5 A
          70 1
          100 AcDbSymbolTable
          0 DIMSTYLE
          105 B
          330 A
          100 AcDbSymbolTableRecord
          100 AcDbDimStyleTableRecord
          2 Standard
          70 0
          340 41
          342 41
          0 ENDTAB
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 LINE
          5 41
          100 AcDbEntity
          8 0
          100 AcDbLine
          10 0
          20 0
          30 0
          11 1
          21 1
          31 0
          0 VIEWPORT
          5 42
          100 AcDbEntity
          67 1
          8 0
          100 AcDbViewport
          10 5
          20 5
          30 0
          40 10
          41 10
          68 1
          69 2
          331 41
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_LAYOUT
          350 1A
          0 DICTIONARY
          5 1A
          330 C
          3 Model
          350 30
          0 LAYOUT
          5 30
          102 {ACAD_REACTORS
          330 1A
          1001 ACAD
          330 1A
          100 AcDbPlotSettings
          70 0
          100 AcDbLayout
          1 Model
          101 Embedded Object
          70 1
          71 0
          1001 ACAD
          1000 kept
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The DIMSTYLE with handle B at line 15 was repaired: its text style names no text style; it takes the standard one",
    "The DIMSTYLE with handle B at line 15 was repaired: its reference of group code 342 named another kind of object; "
    "it names none",
    "The VIEWPORT with handle 42 at line 63 was repaired: it froze 1 layers that were no layers; they were dropped",
    "The LAYOUT with handle 30 at line 115 was repaired: its list \"{ACAD_REACTORS\" lacked its closing brace",
    "The LAYOUT with handle 30 at line 115 was repaired: the value \"Embedded Object\" of group code 101 was dropped"}},
  {"a root after another object, a stray application name amid a visual style's fields, a marker given twice",
   dxf(R"(0 SECTION
          2 OBJECTS
          0 VISUALSTYLE
          5 F
          330 D
          100 AcDbVisualStyle
          2 Flat
          70 0
          291 1
          0 DICTIONARY
          5 C
          3 ACAD_VISUALSTYLE
          350 D
          3 ACAD_PLOTSTYLENAME
          350 E
          0 DICTIONARY
          5 D
          330 C
          3 Flat
          350 10
          0 VISUALSTYLE
          5 10
          330 D
          100 AcDbVisualStyle
          2 Flat
          1001 STRAY
          70 0
          291 1
          0 ACDBDICTIONARYWDFLT
          5 E
          330 C
          100 AcDbDictionary
          100 AcDbDictionary
          281 1
          3 Normal
          350 11
          100 AcDbDictionaryWithDefault
          340 11
          0 ACDBPLACEHOLDER
          5 11
          330 E
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VISUALSTYLE with handle 10 at line 41 was repaired: the value \"STRAY\" of group code 1001 was dropped",
    "The ACDBDICTIONARYWDFLT with handle E at line 57 was repaired: its subclass marker AcDbDictionary given again "
    "was dropped"}},
  {"a multiline vertex without its point and a multiline style the drawing lacks",
   dxf(R"(0 SECTION
          2 ENTITIES
          0 MLINE
          5 40
          100 AcDbEntity
          8 0
          100 AcDbMline
          2 STANDARD
          340 99
          40 1.0
          70 0
          71 1
          72 3
          73 2
          10 0
          20 0
          30 0
          210 0
          220 0
          230 1
          11 0
          21 0
          31 0
          12 1
          22 0
          32 0
          13 0
          23 1
          33 0
          74 2
          41 0.5
          41 0
          75 0
          74 2
          41 -0.5
          41 0
          75 0
          330 41
          21 0
          31 0
          12 1
          22 0
          32 0
          13 0
          23 1
          33 0
          74 2
          41 0.5
          41 0
          75 0
          74 2
          41 -0.5
          41 0
          75 0
          11 10
          21 0
          31 0
          12 1
          22 0
          32 0
          13 0
          23 1
          33 0
          74 2
          41 0.5
          41 0
          75 0
          74 2
          41 -0.5
          41 0
          75 0
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The MLINE with handle 40 at line 5 was repaired: a vertex without its point was dropped",
    "The MLINE with handle 40 at line 5 was repaired: its multiline style named no style of the drawing; it is "
    "\"Standard\""}},
  {"a root naming the multiline styles as groups too, a default naming a record, a style a table owns, a list amid a "
   "viewport's fields",
   dxf(R"(0 SECTION
          2 TABLES
          0 TABLE
          2 DIMSTYLE
          5 A
          70 1
          100 AcDbSymbolTable
          0 DIMSTYLE
          105 B
          330 A
          100 AcDbSymbolTableRecord
          100 AcDbDimStyleTableRecord
          2 Standard
          70 0
          0 ENDTAB
          0 ENDSEC
          0 SECTION
          2 ENTITIES
          0 VIEWPORT
          5 42
          100 AcDbEntity
          67 1
          8 0
          100 AcDbViewport
          10 5
          20 5
          30 0
          40 10
          41 10
          68 1
          102 {ACAD_REACTORS
          69 2
          0 ENDSEC
          0 SECTION
          2 OBJECTS
          0 DICTIONARY
          5 C
          3 ACAD_GROUP
          350 17
          3 ACAD_MLINESTYLE
          350 17
          3 ACAD_PLOTSTYLENAME
          350 E
          3 ACAD_MLEADERSTYLE
          350 A
          0 DICTIONARY
          5 17
          330 C
          3 Standard
          350 18
          0 MLINESTYLE
          5 18
          330 17
          100 AcDbMlineStyle
          2 Standard
          70 0
          3
          62 256
          51 90.0
          52 90.0
          71 2
          49 0.5
          62 256
          6 BYLAYER
          49 -0.5
          62 256
          6 BYLAYER
          0 ACDBDICTIONARYWDFLT
          5 E
          330 C
          100 AcDbDictionary
          281 1
          100 AcDbDictionaryWithDefault
          340 B
          0 MLEADERSTYLE
          5 2C
          330 A
          100 AcDbMLeaderStyle
          170 2
          0 ENDSEC
          0 EOF)"),
   "CLIPBOARDCOPY\nALL\n\n",
   {"The VIEWPORT with handle 42 at line 37 was repaired: the value \"{ACAD_REACTORS\" of group code 102 was dropped",
    "The DICTIONARY with handle C at line 71 was repaired: its entry \"ACAD_MLEADERSTYLE\" named a table",
    "The DICTIONARY with handle C at line 71 was repaired: its entry \"ACAD_GROUP\" named an object another of its "
    "entries names",
    "The ACDBDICTIONARYWDFLT with handle E at line 135 was left out: its default names an entity or a table record",
    "The MLEADERSTYLE with handle 2C at line 149 was left out: it belongs to nothing the drawing holds"}},
};

// Carries one Case as its parameter and has no state of its own. As each case becomes a separate
// test, one that stops early does not keep the others from running, and a single one can be chosen
// by name.
class DamagedDrawing : public ::testing::TestWithParam<Case>
{
};

int timesIn(const QByteArray& text, const char* part)
{
  // Counts the places where part begins, in raw bytes, so a match inside a longer word counts as
  // well.
  int n = 0;
  // The search goes on one byte after the last match, not after its end, so overlapping matches
  // are counted: "aa" is found twice in "aaa".
  for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1))
    ++n;
  return n;
}

// Three judges look at a case in turn. First the program's own output is compared with told, in
// both directions. Then this build reads the saved file back and must have nothing to report,
// which shows that a repair was really written and not just announced. Last comes the outside
// reader, which does not share this code's idea of what is sound. The order matters, as the last
// step may skip the rest of the test.
TEST_P(DamagedDrawing, IsReadRepairedAndWrittenSound)
{
  const Case& c = GetParam();
  // A directory for this case alone, removed with its files when the test ends. It is declared
  // first, so the files opened below are closed before it goes.
  QTemporaryDir dir;
  const QString drawing = dir.filePath("drawing.dxf"), script = dir.filePath("run.scr"), saved = dir.filePath("saved.dxf");
  QFile in(drawing), commands(script);
  // Both must open, or the run would be judged on a missing drawing or script.
  ASSERT_TRUE(in.open(QIODevice::WriteOnly) && commands.open(QIODevice::WriteOnly));
  // Written as a byte array with its length, so a NUL in the drawing reaches the file. The script
  // goes out as a C string and would end at one.
  in.write(c.drawing);
  // Closing empties the buffer to the disk. Without it the program could find the file empty or
  // cut off, as it opens it by path.
  in.close();
  commands.write(c.script);
  commands.close();

  // The script runs between opening and saving, so the saved file shows the drawing after the
  // repairs and after the command. A repair that leaves something a command cannot work on is
  // noticed here as well.
  const VycadRun run = runVycad({drawing, "--script", script, "--save", saved});
  // A refused drawing takes another path: exit code 1, the reason on the error output instead of
  // the normal one, and the path of the drawing in it. No saved file is expected, so the test ends
  // there.
  if (c.refused)
  {
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(drawing)) << run.err.toStdString();
    for (const char* line : c.told)
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(line))) << line << "\n" << run.err.toStdString();
    return;
  }
  // Fatal, since the checks below need a saved file. Both outputs are shown because the reason may
  // stand in either.
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  for (const char* line : c.told)
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
  // Closes the gap the loop above leaves: a repair that was reported but not expected. The
  // polyline case lists three lines, two with "was repaired" and one with "was left out", so the
  // sum has to be 3. This works because a line in told holds one of the two phrases exactly once;
  // a message with neither or both would upset the count.
  EXPECT_EQ(run.out.count("was repaired") + run.out.count("was left out"), int(c.told.size())) << run.out.toStdString();

  QFile written(saved);
  // Opened even if the case looks for no text, so a run that claims success without writing a file
  // fails here with a plain reason.
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Reads the file to its end, which is why the bytes are counted in one go. A null text skips the
  // check; a given text with savedTimes 0 is still counted and must be absent.
  if (c.saved)
    EXPECT_EQ(timesIn(written.readAll(), c.saved), c.savedTimes) << c.saved;
  // A new database, so nothing from an earlier read can hide what the saved file lacks.
  OdDbDatabasePtr back = new OdDbDatabase();
  // Fatal, because the reports of a read that broke off would say nothing about the rest of the
  // file.
  ASSERT_NO_THROW(back->readFile(OdString(saved)));
  // Does not stop at the first report: each adds a failure of its own, so one run shows all that
  // the writer left unsound.
  for (const OdDbReadWarning& w : back->readWarnings())
    ADD_FAILURE() << "read back: " << w.message().toUtf8();
  QString verdict;
  // The result comes back in two parts, a number that is 0 for a file the reader accepts and a
  // text that explains it.
  const int checked = checkDxf(saved, verdict);
  // A machine without the outside reader cannot judge the file, which is not a fault of the
  // drawing. The text has to be looked at before the number, or the missing tool would count as a
  // failure. Skipping leaves the test at once, but the checks above have been made by then and
  // their failures still stand.
  if (verdict.contains("not installed"))
    GTEST_SKIP() << "python3-ezdxf is missing";
  EXPECT_EQ(checked, 0) << verdict.toStdString();
}

// Makes one test of each row of kCases. The function gives it a readable name in place of its
// index, so adding a row in the middle does not rename the others.
INSTANTIATE_TEST_SUITE_P(Drawings, DamagedDrawing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest takes only letters, digits and underscores here and wants
                           // the names to be unique. Signs and blanks are dropped and the first
                           // letter of a word is made large in their place: "an array of -1
                           // columns" becomes AnArrayOf1Columns.
                           std::string name;
                           // A character is made upper case if it opens the name or follows a
                           // blank. The test for an empty name comes first, so p[-1] is not read
                           // at the start of the string, where nothing lies before it. A letter
                           // after another sign stays as it is: the s in "another class's marker"
                           // stays small. The casts to unsigned char are needed because isalnum
                           // and toupper are undefined for negative values, which a plain char may
                           // hold.
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p)))
                               name += !name.empty() && p[-1] != ' ' ? *p : char(std::toupper(static_cast<unsigned char>(*p)));
                           return name;
                         });
} // namespace
