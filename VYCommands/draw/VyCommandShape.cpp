/*
 * Places one shape from the drawing's loaded shape files, or lists shape names by pattern. Execute
 * asks for a name until it gets a usable answer: "?" hands over to list, while a typed name goes
 * through findShape, which yields the style to use and the file's own spelling, and then to place.
 * Both the search and the listing walk the text style table through forEachShapeFile, so they see
 * the same files in the same order. The drawing changes at one point, the append at the end of
 * place.
 */
#include "VyCommandShape.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbShape.h"
#include "OdDbShapeFile.h"
#include "OdDbTextStyleTable.h"
#include "OdWildcard.h"

#include <functional>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandShape", text, comment));
}

// Every shape-file style of the drawing whose file can be read, in table order, with its font.
void forEachShapeFile(OdDbDatabase* database,
                      const std::function<void(const OdDbTextStyleTableRecord*, const OdShxFont*)>& visit)
{
  OdDbTextStyleTablePtr styles = database->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step())
  {
    // The cast shares ownership with the iterator's record; a plain text style is passed over
    // here, because shape files live in the same table as text styles.
    OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::cast(it->getRecord().get());
    if (!style || !style->isShapeFile())
      continue;
    // A style whose shape file cannot be found has no shapes to offer.
    if (OdShxFontPtr font = odDbShapeFileOf(style, database))
      visit(style, font);
  }
}

// Gives one name per character code, in the order the font reports the codes.
std::vector<OdString> shapeNames(const OdShxFont* font)
{
  std::vector<std::uint16_t> codes;
  font->getAvailableChars(codes);
  std::vector<OdString> names;
  for (std::uint16_t code : codes)
    names.push_back(font->getShapeName(code));
  return names;
}

// The style of the last shape file that holds the name; the name as that file writes it.
OdDbObjectId findShape(OdDbDatabase* database, CVyString& name)
{
  // Both stay unset until a match, so a null id is the sign for "not found" and the caller's name
  // is then left as typed.
  OdDbObjectId found;
  CVyString written;
  // The walk does not stop at a hit, so a later file overwrites an earlier one. If the first and
  // third files both hold BOX, typing "box" gives the third file's style and the spelling "BOX".
  forEachShapeFile(database, [&](const OdDbTextStyleTableRecord* style, const OdShxFont* font) {
    for (const OdString& shape : shapeNames(font))
      if (CVyString(shape).equalNoCase(name))
      {
        found = style->objectId();
        written = CVyString(shape);
        // Leaves this file's names only; the next file is still searched.
        break;
      }
  });
  if (!found.isNull())
    name = written;
  return found;
}

// Asks for a wildcard pattern and prints the matching names file by file. A cancel or an error
// goes back to the caller before anything is printed.
int list(CVyUserIO* io, OdDbDatabase* database)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"*"), tr("* to list all,*", "Command Option: Upper- and Lowercase letters are relevant."));
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString all(L"*");
  const CVyString prompt = io->FormatStringPrompt(tr("Specify name(s)"), &all);
  io->SetInputFlags(0);
  CVyString pattern(L"*");
  const int result = io->GetString(1, prompt, &all, pattern);
  if (result == kVyCancel || result == kVyError)
    return result;
  // An empty answer counts as "*", so it lists everything instead of matching nothing.
  if (pattern.isEmpty())
    pattern = all;
  CVySystemServices* services = GetVySystemServices();
  // The history is opened before the names are printed, as the list can run over many lines.
  if (!services->IsCommandHistoryShown())
    services->ShowCommandHistory();
  // The matches are gathered first so that the heading with the file name appears only above a
  // file that has some.
  forEachShapeFile(database, [&](const OdDbTextStyleTableRecord* style, const OdShxFont* font) {
    std::vector<OdString> matched;
    for (const OdString& shape : shapeNames(font))
      if (odutWcMatchNoCase(shape, pattern))
        matched.push_back(shape);
    if (matched.empty())
    {
      io->PrintMessage(tr("No matching shapes found"));
      // Ends the visit of this file, not the listing, so the message can appear once for each file
      // without a match.
      return;
    }
    io->PrintMessage(CVyString(tr("Available shapes: \nFile: %1 \n").toQString().arg(CVyString(style->fileName()).toQString())));
    for (const OdString& shape : matched)
      io->PrintMessage(CVyString(shape));
  });
  return kVyNormal;
}

// Collects position, height and rotation, then fills the shape and appends it. Nothing reaches the
// drawing before the last prompt is answered, so a cancel at any of the three leaves it unchanged.
int place(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId style, const CVyString& name)
{
  CVyDatabase* database = context->getDocument()->GetDatabase();
  OdDbShapePtr shape = OdDbShape::createObject();
  io->SetInputFlags(0);
  OdGePoint3d position(0, 0, 0);
  if (io->GetPoint(io->FormatPrompt(tr("Specify position")), nullptr, nullptr, position) == kVyCancel)
    return kVyCancel;
  const double defaultHeight = 1.0;
  double height = defaultHeight;
  for (;;)
  {
    io->SetInputFlags(0);
    // The position serves as base point here and for the angle, so both can be shown by a second
    // point.
    if (io->GetDistance(io->FormatDistancePrompt(tr("Specify height"), &defaultHeight), &defaultHeight, &position,
                        height) == kVyCancel)
      return kVyCancel;
    if (height > 0.0)
      break;
    // A shape has a positive size.
    io->PrintMessage(tr("Value must be positive and nonzero."));
    // Puts back the default before asking again: after an entry of -2 the next round starts from
    // 1.0, not from the refused value.
    height = defaultHeight;
  }
  const double defaultRotation = 0.0;
  double rotation = defaultRotation;
  io->SetInputFlags(0);
  if (io->GetAngle(io->FormatAnglePrompt(tr("Specify rotation angle"), &defaultRotation, 0), &defaultRotation,
                   &position, rotation) == kVyCancel)
    return kVyCancel;
  // The database defaults go in first; set later they could overwrite the values given below.
  shape->setDatabaseDefaults(database, true);
  shape->setThickness(database->getTHICKNESS());
  shape->setStyleId(style);
  shape->setName(name);
  shape->setPosition(position);
  shape->setSize(height);
  shape->setRotation(rotation);
  GetActiveBlockTableRecord(context)->appendOdDbEntity(shape);
  return kVyNormal;
}
} // namespace

OdString CVyCommandShape::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandShape", "INSERTSHAPE", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandShape::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !context->getDocument())
    return kVyError;
  CVyDatabase* database = context->getDocument()->GetDatabase();
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_?,?"), CVyString(L"? to list,?"));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(1, keywords);
    CVyString name;
    const int result = io->GetString(0, io->FormatStringPrompt(tr("Specify name"), nullptr), nullptr, name);
    if (result == kVyCancel || result == kVyError)
      return result;
    if (result == kVyKeyword && io->GetInputKeyword().equalNoCase(CVyString(L"_?")))
      return list(io, database);
    // Any other answer without a name asks again.
    if (result != kVyNormal)
      continue;
    const CVyString typed = name;
    const OdDbObjectId style = findShape(database, name);
    if (style.isNull())
    {
      io->PrintMessage(CVyString(tr("Shape %1 not found.").toQString().arg(typed.toQString())));
      continue;
    }
    return place(context, io, style, name);
  }
}
