/*
 * Lets the user change a rectangular or polar associative pattern from the command line. Execute
 * looks for the pattern in the pre-selection, then by a pick, and gives its reference to the loop
 * for its kind. Each round of a loop reads the parameters afresh from CVyAssocPatternUtils, asks
 * for one option and writes the result back at once, so the pattern itself carries the state from
 * round to round. Cancelling therefore ends the command but takes back nothing that earlier
 * prompts have written. The free functions do the prompting and the angle arithmetic.
 */
#include "VyCommandsEditPattern.h"

#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "VyCommandArrayBase.h"
#include "VyEditPatternHelper.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace
{
// Context, text and comment together form Qt's lookup key; a text whose key is not in the
// translation file comes back untranslated.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandsEditPattern", text, comment));
}

// Looks texts up under the array dialog's context, so that the command and the dialog share one
// translation.
CVyString dlgText(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyDlgArray", text));
}

CVyString option(const char* text)
{
  return tr(text, "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.");
}

// Angles are kept in radians; kEpsilon absorbs rounding when one is compared with a full turn.
constexpr double kFullTurn = 6.283185307179586;
constexpr double kEpsilon = 1e-10;

struct Option
{
  // The language-independent keyword that the loops compare with, while local is the source text
  // that option() translates for the prompt.
  const wchar_t* global;
  const char* local;
  bool listed;
};

// The options in the order of the prompt; the hidden ones are accepted but not listed.
const Option kRectangularOptions[] = {
  {L"_Base", "element Base point", true}, {L"_Horizontal", "Horizontal axis", true},
  {L"_Levels", "Levels", true},           {L"_REPlace", "REPlace", true},
  {L"_RESet", "RESet", true},             {L"_Source", "Source", true},
  {L"_veRtical", "veRtical axis", true},  {L"_eXit", "eXit", true},
  {L"_Column", "Column", false},
};
const Option kPolarOptions[] = {
  {L"_Angle", "Angle between", true}, {L"_Base", "element Base point", true}, {L"_Fill", "Fill angle", true},
  {L"_Levels", "Levels", true},       {L"_Orient", "Orient element", true},   {L"_REPlace", "REPlace", true},
  {L"_RESet", "RESet", true},         {L"_Source", "Source", true},           {L"_Total", "Total number", true},
  {L"_eXit", "eXit", true},           {L"_Items", "Items", false},            {L"_ROTate", "ROTate items", false},
};

bool is(const CVyString& keyword, const wchar_t* global)
{
  return keyword.equalNoCase(CVyString(global));
}

// A value prompt: the value, or kVyCancel; anything else asks again.
int askInteger(CVyUserIO* io, const CVyString& text, int current, int& value)
{
  // Setting the flags with an empty keyword list in each round replaces the option keywords that
  // askOption registered. The current value is both shown in the prompt and passed as the default.
  for (;;)
  {
    io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
    const int result = io->GetInteger(io->FormatIntegerPrompt(text, &current), &current, value);
    if (result == kVyNormal || result == kVyCancel)
      return result;
  }
}

int askReal(CVyUserIO* io, const CVyString& text, double current, double& value)
{
  for (;;)
  {
    io->SetInputFlagsAndKeywords(2, CVyKeywordArray());
    const int result = io->GetReal(io->FormatRealPrompt(text, &current), &current, value);
    if (result == kVyNormal || result == kVyCancel)
      return result;
  }
}

// Unlike the number prompts above, this one shows no current value and passes no default.
int askAngle(CVyUserIO* io, const CVyString& text, double& value)
{
  for (;;)
  {
    io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
    const int result = io->GetAngle(io->FormatPrompt(text), nullptr, nullptr, value);
    if (result == kVyNormal || result == kVyCancel)
      return result;
  }
}

// The current point goes to GetPoint but does not appear in the prompt text.
int askPoint(CVyUserIO* io, const CVyString& text, const OdGePoint3d& current, OdGePoint3d& value)
{
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const int result = io->GetPoint(io->FormatPrompt(text), &current, nullptr, value);
    if (result == kVyNormal || result == kVyCancel)
      return result;
  }
}

// The count is 64 bits wide and callers widen the first factor before multiplying: 50,000 rows by
// 50,000 columns make 2,500,000,000, which would overflow an int before the limit could be
// checked.
bool withinLimit(CVyUserIO* io, qint64 count)
{
  return CVyCommandArrayBase::isInputValid(count, io);
}

OdGeMatrix3d transformOf(const OdDbBlockReference* reference)
{
  return reference ? reference->blockTransform() : OdGeMatrix3d::kIdentity;
}

// The rectangular base point in the world: the pattern block's origin as the reference shows it.
OdGePoint3d worldBasePoint(const OdDbBlockReference* reference)
{
  // The reference is used unchecked here, so it must not be null. A block that cannot be opened
  // counts as having its origin at zero, which leaves the point where the reference's transform
  // puts the zero point.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  return transformOf(reference) * (block.isNull() ? OdGePoint3d::kOrigin : block->origin());
}

// The polar angle rules: what an angle between, a fill angle or a total number makes of the
// three. False when nothing is to be written.
struct Polar
{
  // Both angles are in radians. Over a full turn the last item would fall on the first, so between
  // is fill / count; over less than that both ends carry an item and between is fill / (count -
  // 1).
  double between;
  double fill;
  int count;
};

bool fromAngleBetween(Polar& p, double d)
{
  // A single item has no neighbour, so the angle serves as both between and fill. Whole turns are
  // taken off first: 450 degrees become 90.
  if (p.count == 1)
  {
    while (d > kFullTurn + kEpsilon)
      d -= kFullTurn;
    if (d > kFullTurn)
      return false;
    p.between = p.fill = d;
    return true;
  }
  // More than a full turn between items cannot be laid out, so the items are spread evenly
  // instead: with 4 items, 400 degrees give 90 between and a fill of 360.
  if (d > kFullTurn + kEpsilon)
  {
    p.between = kFullTurn / p.count;
    p.fill = kFullTurn;
    return true;
  }
  // From the first item to the last there are count - 1 gaps. With 5 items, 80 degrees give a fill
  // of 320, while 100 would need 400 and are refused, leaving p untouched.
  const double fill = (p.count - 1) * d;
  if (fill > kFullTurn)
    return false;
  p.between = d;
  p.fill = fill;
  return true;
}

void fromFillAngle(Polar& p, double f)
{
  // Negative angles are turned up into the positive range, so -90 degrees become 270; anything
  // above a full turn is then cut to 360 rather than wrapped.
  while (f < -kEpsilon)
    f += kFullTurn;
  if (f > kFullTurn + kEpsilon)
    f = kFullTurn;
  // Four items over 360 degrees are divided by 4 and stand 90 apart; four over 270 are divided by
  // 3 and stand 90 apart as well.
  int divisor = std::fabs(f - kFullTurn) <= kEpsilon ? p.count : p.count - 1;
  // One item over part of a turn would give a divisor of zero; with 1 instead, between equals the
  // fill angle.
  if (p.count == 1 || divisor < 1)
    divisor = 1;
  p.between = f / divisor;
  p.fill = f;
}

void fromTotal(Polar& p, int m)
{
  // The fill angle stays as it is and only the gap changes. Six items over a full turn come to 60
  // degrees apart, seven over 180 to 30. One item gives a divisor of at least 1, so nothing is
  // divided by zero. The full turn is recognised in degrees, with a tolerance for the conversion.
  const bool fullTurn = std::fabs(p.fill * 180.0 / M_PI - 360.0) <= 1e-10;
  const int divisor = std::max(1, fullTurn ? m : m - 1);
  p.between = p.fill / divisor;
  p.count = m;
}
// Shows the listed options and asks for one; kVyNormal with the chosen global keyword.
int askOption(CVyUserIO* io, const Option* options, size_t count, const wchar_t* defaultKeyword, CVyString& chosen)
{
  // Only the listed options go in at first, and the default's translated text is picked up on the
  // way, since the prompt shows that and not the global keyword.
  CVyKeywordArray keywords;
  CVyString defaultLocal;
  for (size_t i = 0; i < count; ++i)
    if (options[i].listed)
    {
      keywords.push_back(CVyString(options[i].global), option(options[i].local));
      if (is(CVyString(options[i].global), defaultKeyword))
        defaultLocal = option(options[i].local);
    }
  // The prompt is formatted while just the listed keywords are registered. The hidden ones are
  // added afterwards and the whole set is registered again, so they can be typed without being
  // shown; moving them up would risk listing them.
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(
    defaultLocal, CVyString(QCoreApplication::translate("CVyQtCommandZrender", "Specify option")));
  for (size_t i = 0; i < count; ++i)
    if (!options[i].listed)
      keywords.push_back(CVyString(options[i].global), option(options[i].local));
  io->SetInputFlagsAndKeywords(0, keywords);
  const int result = io->GetKeyword(prompt, CVyString(defaultKeyword), chosen);
  // An empty keyword stands for the default. Callers then need to test for kVyNormal alone, as
  // kVyKeyword is turned into it below; other results pass through.
  if (result == kVyKeyword && chosen.isEmpty())
    chosen = CVyString(defaultKeyword);
  return result == kVyKeyword ? kVyNormal : result;
}

// Levels, then their spacing, each written at once.
int levelsOption(CVyUserIO* io, const OdDbObjectId& id, int levels, double levelSpacing, int rows, double rowSpacing,
                 double fifth, qint64 perLevel)
{
  // The parameter levels is the value offered and also receives the answer.
  if (askInteger(io, dlgText("Specify number of levels"), levels, levels) == kVyCancel)
    return kVyCancel;
  // perLevel is the number of items on one level, so 20 items on 5 levels are checked as 100. A
  // refusal returns kVyNormal, which sends the caller back to its options with nothing written and
  // no spacing asked.
  if (!withinLimit(io, perLevel * levels))
    return kVyNormal;
  // The setter takes levels and rows together, so the row values and fifth are passed back as they
  // were read. This write comes before the next prompt; cancelling there keeps the new number of
  // levels.
  CVyAssocPatternUtils::Get()->SetLevelsAndRows(id, levels, rows, levelSpacing, rowSpacing, fifth);
  if (askReal(io, dlgText("Specify spacing between levels"), levelSpacing, levelSpacing) == kVyCancel)
    return kVyCancel;
  CVyAssocPatternUtils::Get()->SetLevelsAndRows(id, levels, rows, levelSpacing, rowSpacing, fifth);
  return kVyNormal;
}

} // namespace

CVyCommandsEditPattern::CVyCommandsEditPattern()
{
  AddFlags(2);
}

OdString CVyCommandsEditPattern::localName() const
{
  return tr("-EDITPATTERN", "Command Name: Needs to be unique and all uppercase.");
}

// The user IO is used unchecked, so callers have to make sure first that the context has one, as
// Execute does.
OdDbObjectId CVyCommandsEditPattern::getPreselectedAssocID(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  OdDbObjectId found;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->SetInputFlags(0);
  if (set && io->GetSelection(2, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x80) == kVyNormal &&
      !set->IsEmpty())
  {
    const OdDbObjectId first = set->FirstId();
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(first.openObject().get());
    CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
    if (reference && service && service->IsAssocPattern(reference.get()))
      found = first;
  }
  // The id has been copied into found by now, so clearing the document's selection cannot lose it.
  if (CVyDocument* document = context->getDocument())
    if (CVySelectionSet* current = document->GetCurrentSelection())
      current->Clear();
  return found;
}

int CVyCommandsEditPattern::Execute(CVyCommandContext* context)
{
  // Without the pattern service the command ends silently. The loops call Get() and use the result
  // unchecked, relying on this test.
  if (!CVyAssocPatternUtils::Get())
    return kVyNormal;
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  if (!app->GetRefEditName().isEmpty())
  {
    io->PrintMessage(tr("EditComponent already active."));
    return kVyNormal;
  }
  if (!app->GetBlockEditingName().isEmpty())
  {
    GetVySystemServices()->Print(tr("** EDITCOMPONENT command not allowed in block editor. **"), 0);
    return kVyNormal;
  }
  // This value is returned when a pre-selected pattern turns out to be neither rectangular nor
  // polar; after a pick, kVyNormal has taken its place.
  int result = kVyError;
  OdDbObjectId pattern = getPreselectedAssocID(context);
  if (pattern.isNull())
  {
    result = pickPattern(context, io, pattern);
    if (result != kVyNormal || pattern.isNull())
      return result;
  }
  // The reference stays open for read while the service writes the pattern.
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(pattern.openObject().get());
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  if (reference && service->IsRectangularPattern(reference.get()))
    return rectangularLoop(context, io, reference.get());
  if (reference && service->IsPolarPattern(reference.get()))
    return polarLoop(context, io, reference.get());
  return result;
}

// Asks until an editable pattern is picked. Cancel ends it with kVyCancel, and an empty selection
// with kVyNormal and pattern left null, which is why the caller tests both the result and the id.
int CVyCommandsEditPattern::pickPattern(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId& pattern)
{
  const CVyString prompt = dlgText("Specify pattern");
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->PrintMessage(CVyString(L"\n"));
  for (;;)
  {
    // The set is reused from round to round; without clearing, FirstId could still name the entity
    // refused before.
    set->Clear();
    io->SetInputFlags(0);
    OdGePoint3d pick;
    const int result = io->GetEntity(io->FormatPrompt(prompt), set.get(), pick, 0x40002, 0x79);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      continue;
    if (set->IsEmpty())
      return kVyNormal;
    const OdDbObjectId id = set->FirstId();
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
    CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
    // A path pattern is associative too, but there is no loop for it, so it gets the same message
    // as an ordinary entity and the prompt comes again.
    if (reference && service && service->IsAssocPattern(reference.get()) && !service->IsPathPattern(reference.get()))
    {
      pattern = id;
      return kVyNormal;
    }
    io->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandEditPattern",
                                                           "Selected entity is not an associative array.\n")));
  }
}

// The helper lives only for the call, and both loops return its result, so choosing Source or
// Replace ends this command.
int CVyCommandsEditPattern::handOver(CVyCommandContext* context, const OdDbObjectId& pattern, bool source)
{
  CVyEditPatternHelper helper;
  return source ? helper.ExecuteEditPatternHelper(context, pattern, false)
                : helper.ExecuteReplacePatternHelper(context, pattern, false);
}

int CVyCommandsEditPattern::rectangularLoop(CVyCommandContext* context, CVyUserIO* io,
                                            const OdDbBlockReference* reference)
{
  const OdDbObjectId id = reference->objectId();
  // The variables are declared inside the loop and read again in each round, so a number that was
  // refused leaves no trace and a reset shows up in the next prompts.
  for (;;)
  {
    CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
    int rows = 1, columns = 1, levels = 1;
    double rowSpacing = 0, columnSpacing = 0, angle = 0, levelSpacing = 0, fifth = 0;
    OdGePoint3d base;
    service->GetRectangularParams(id, rows, rowSpacing, columns, columnSpacing, angle, base);
    // Rows and their spacing are handed to both getters; what this later call stores in them is
    // what the options below work with.
    service->GetLevelsAndRows(id, levels, levelSpacing, rows, rowSpacing, fifth);
    CVyString keyword;
    int result = askOption(io, kRectangularOptions, std::size(kRectangularOptions), L"_veRtical", keyword);
    if (result != kVyNormal)
      return result;
    if (is(keyword, L"_eXit"))
      return kVyNormal;
    if (is(keyword, L"_REPlace") || is(keyword, L"_Source"))
      return handOver(context, id, is(keyword, L"_Source"));
    if (is(keyword, L"_RESet"))
    {
      service->ResetPattern(id);
      continue;
    }
    if (is(keyword, L"_Base"))
    {
      OdGePoint3d point;
      // The point offered and the one written are both in world coordinates here, while the polar
      // loop converts to those of the block.
      if (askPoint(io, dlgText("Specify pattern base point"), worldBasePoint(reference), point) == kVyCancel)
        return kVyCancel;
      CVyAssocPatternUtils::Get()->SetBasePoint(id, point);
      continue;
    }
    const bool vertical = is(keyword, L"_veRtical");
    const bool horizontal = is(keyword, L"_Horizontal") || is(keyword, L"_Column");
    if (vertical || horizontal)
    {
      int value = vertical ? rows : columns;
      // Vertical counts rows and horizontal counts columns; the hidden Column keyword is a second
      // name for horizontal. The untouched count keeps the value just read, since the setter below
      // takes both.
      if (askInteger(io, dlgText(vertical ? "Specify number of elements on vertical axis"
                                          : "Specify number of elements on horizontal axis"),
                     value, value) == kVyCancel)
        return kVyCancel;
      (vertical ? rows : columns) = value;
      // The limit applies to the whole pattern: 10 rows, 20 columns and 3 levels count as 600.
      // Past it, the new number is dropped before anything is written.
      if (!withinLimit(io, qint64(rows) * columns * levels))
        continue;
      // The count is written before the spacing is asked for, so cancelling the next prompt leaves
      // the new count in place.
      CVyAssocPatternUtils::Get()->SetRectangularParams(id, rows, columns, rowSpacing, columnSpacing, angle, base);
      // A reference, so that the answer lands in the row or column variable that the second write
      // passes on.
      double& spacing = vertical ? rowSpacing : columnSpacing;
      if (askReal(io, dlgText(vertical ? "Specify vertical spacing between elements or pick cell size"
                                       : "Specify horizontal spacing between elements"),
                  spacing, spacing) == kVyCancel)
        return kVyCancel;
      CVyAssocPatternUtils::Get()->SetRectangularParams(id, rows, columns, rowSpacing, columnSpacing, angle, base);
      continue;
    }
    // Only a cancel leaves the loop here; after a refused number of levels, or a keyword no branch
    // knows, the options are asked again.
    if (is(keyword, L"_Levels") && levelsOption(io, id, levels, levelSpacing, rows, rowSpacing, fifth,
                                                qint64(rows) * columns) == kVyCancel)
      return kVyCancel;
  }
}

int CVyCommandsEditPattern::polarLoop(CVyCommandContext* context, CVyUserIO* io, const OdDbBlockReference* reference)
{
  const OdDbObjectId id = reference->objectId();
  // As in the rectangular loop, the parameters are read anew in each round, so the next prompt
  // starts from what the last one wrote.
  for (;;)
  {
    CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
    int levels = 1, rows = 1, count = 1;
    double levelSpacing = 0, rowSpacing = 0, fifth = 0, between = 0, fill = 0;
    bool rotate = true, clockwise = false;
    OdGePoint3d base, centre;
    service->GetLevelsAndRows(id, levels, levelSpacing, rows, rowSpacing, fifth);
    service->GetRotateItems(id, rotate);
    service->GetPolarParams(id, clockwise, between, fill, count, base, centre);
    CVyString keyword;
    const int result = askOption(io, kPolarOptions, std::size(kPolarOptions), L"_Total", keyword);
    if (result != kVyNormal)
      return result;
    if (is(keyword, L"_eXit"))
      return kVyNormal;
    if (is(keyword, L"_REPlace") || is(keyword, L"_Source"))
      return handOver(context, id, is(keyword, L"_Source"));
    if (is(keyword, L"_RESet"))
    {
      service->ResetPattern(id);
      continue;
    }
    if (is(keyword, L"_Levels"))
    {
      if (levelsOption(io, id, levels, levelSpacing, rows, rowSpacing, fifth, qint64(rows) * count) == kVyCancel)
        return kVyCancel;
      continue;
    }
    if (is(keyword, L"_Base"))
    {
      // base is held in the block's coordinates: it is transformed for display, and the picked
      // point goes back through the inverse. Storing the picked point directly would misplace it
      // as soon as the reference is moved or rotated.
      const OdGeMatrix3d toWorld = transformOf(reference);
      OdGePoint3d point;
      if (askPoint(io, dlgText("Specify pattern base point"), toWorld * base, point) == kVyCancel)
        return kVyCancel;
      CVyAssocPatternUtils::Get()->SetBasePoint(id, toWorld.inverse() * point);
      continue;
    }
    if (is(keyword, L"_Orient") || is(keyword, L"_ROTate"))
    {
      CVyKeywordArray yesNo;
      yesNo.push_back(CVyString(L"_Yes"), tr("Yes", "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant."));
      yesNo.push_back(CVyString(L"_No"), tr("No", "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant."));
      const CVyString defaultKeyword(rotate ? L"_Yes" : L"_No");
      // The index relies on Yes having been added first and No second; changing that order would
      // show the wrong default.
      const CVyString defaultLocal = CVyKeywordArray::DisplayWord(yesNo.At(rotate ? 0 : 1));
      CVyString answer;
      for (;;)
      {
        io->SetInputFlagsAndKeywords(0, yesNo);
        const int asked =
          io->GetKeyword(io->FormatYesNoPrompt(dlgText("Orient elements about axis?"), defaultLocal), defaultKeyword, answer);
        if (asked == kVyCancel)
          return kVyCancel;
        if (asked == kVyNormal || asked == kVyKeyword)
          break;
      }
      // An empty answer means the default was accepted, which leaves the rotation as it was.
      if (answer.isEmpty())
        answer = defaultKeyword;
      CVyAssocPatternUtils::Get()->SetRotateItems(id, is(answer, L"_Yes"));
      continue;
    }
    // The three options below work on this copy, so that between, fill and count are changed
    // together and reach the pattern in a single write.
    Polar polar{between, fill, count};
    bool write = true;
    if (is(keyword, L"_Angle"))
    {
      double d = 0;
      if (askAngle(io, tr("Specify angle between elements"), d) == kVyCancel)
        return kVyCancel;
      // False when the angle does not fit the number of items; the pattern is then left alone and
      // the options come again.
      write = fromAngleBetween(polar, d);
    }
    else if (is(keyword, L"_Fill"))
    {
      double f = 0;
      if (askAngle(io, dlgText("Specify fill angle"), f) == kVyCancel)
        return kVyCancel;
      fromFillAngle(polar, f);
    }
    else if (is(keyword, L"_Total") || is(keyword, L"_Items"))
    {
      int m = count;
      if (askInteger(io, dlgText("Specify total number of elements"), count, m) == kVyCancel)
        return kVyCancel;
      // Checked before fromTotal, so a number over the limit changes neither the count nor the
      // angle.
      if (!withinLimit(io, qint64(rows) * levels * m))
        continue;
      fromTotal(polar, m);
    }
    else
      continue;
    // Direction, base and centre go back as they were read, since the setter replaces the whole
    // set of polar parameters.
    if (write)
      CVyAssocPatternUtils::Get()->SetPolarParams(id, clockwise, polar.count, false, polar.between, polar.fill, base,
                                                  centre);
  }
}
