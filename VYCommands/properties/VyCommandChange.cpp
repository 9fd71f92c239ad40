/*
 * Changes the selected entities through questions on the command line. Execute takes the selection
 * and asks for a change point, and the answer chooses the way on: a point or plain Enter starts a
 * pass over the entities, while the Properties keyword hands the set to DoProperties. The pass
 * opens the entities one after another and visit picks the change by type, with a null point
 * standing for the Enter pass. ModifyRun holds what the steps share, and an Answer of kEnds
 * travels back up and stops the pass. Values are written as soon as they are answered, so what was
 * set before a cancel stays set on the entities.
 */
#include "VyCommandChange.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSetImpl.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbTable.h"
#include "OdDbText.h"
#include "OdDbTextStyleTable.h"
#include "OdGePlane.h"
#include "VyElasticCircleTracker.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandChange", text));
}

// A value question after the main prompt: taken, kept (Enter), or the run ends with `code`.
struct Answer
{
  enum Kind
  {
    kTaken,
    kKept,
    kEnds
  } kind;
  // Matters with kEnds, where pass returns it as the result of the command.
  int code;
};

// Sorts a prompt result into the three outcomes. A cancel or a typed keyword ends the run; what is
// left, such as plain Enter, keeps the old value.
Answer judge(CVyUserIO* io, int result)
{
  if (result == kVyNormal)
    return {Answer::kTaken, result};
  if (result == kVyCancel || !io->GetInputKeyword().isEmpty())
    return {Answer::kEnds, result};
  return {Answer::kKept, result};
}

// Holds borrowed pointers: the selection set is owned by Execute, which outlives the pass.
struct ModifyRun
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* db;
  CVySelectionSetImpl* set;
  // Set once an entity of a supported kind has been handled. It stays false when the whole pass
  // found none, and that brings up the closing message.
  bool changed = false;
};

// The moving end of a line goes to the change point, kept on the axes in ortho mode.
void changeLine(ModifyRun& run, OdDbLine* line, const OdGePoint3d& point)
{
  const OdGePoint3d start = line->startPoint(), end = line->endPoint();
  // The nearer end moves, and a tie goes to the end point. For a line from (0,0) to (10,0) and the
  // point (7,3), the distances are about 7.6 and 4.2, so the end point moves to (7,3).
  const bool endMoves = point.distanceTo(end) <= point.distanceTo(start);
  OdGePoint3d place = point;
  OdGeVector3d direction, xAxis, yAxis;
  OdGePoint3d origin, projected;
  // In ortho mode the point is projected relative to the end that stays put. If the view's axes or
  // the projection cannot be had, the point is used as picked.
  if (run.db->getORTHOMODE() && CVyUtils::GetViewCoords(run.document->GetActiveView(), direction, origin, xAxis, yAxis) &&
      CVyUtils::OrthoProject(run.io->GetWorkingPlane(), direction, point, endMoves ? start : end, projected))
    place = projected;
  if (endMoves)
    line->setEndPoint(place);
  else
    line->setStartPoint(place);
}

// "Specify new radius" with the circle following the cursor; zero and negative radii are
// refused, Enter keeps the radius.
Answer askRadius(ModifyRun& run, OdDbCircle* circle)
{
  const OdGePoint3d center = circle->center();
  CVyElasticCircleRadiusTracker tracker(nullptr, run.document, center);
  run.io->SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
  // Starts from the present radius and is written back only when a value was given.
  double radius = circle->radius();
  const Answer answer = judge(run.io, run.io->GetDistance(run.io->FormatPrompt(tr("Specify new radius")), nullptr,
                                                           &center, radius, &tracker));
  if (answer.kind == Answer::kTaken)
    circle->setRadius(radius);
  return answer;
}

// One string question whose non-empty answer goes through `write`.
Answer askText(ModifyRun& run, const char* prompt, const CVyString& offered, bool spaces,
               const std::function<void(const CVyString&)>& write)
{
  run.io->SetInputFlags(0);
  CVyString reply;
  const Answer answer =
    judge(run.io, run.io->GetString(spaces ? 1 : 0, run.io->FormatStringPrompt(tr(prompt), &offered), &offered, reply));
  // An empty reply counts as taken but writes nothing, so a text cannot be blanked by this
  // question.
  if (answer.kind == Answer::kTaken && !reply.isEmpty())
    write(reply);
  return answer;
}

// Does not use judge, because there is no kept outcome here: a result other than a point ends the
// run. Callers that go on can therefore rely on the position being set.
Answer askPosition(ModifyRun& run, const OdGePoint3d* offered, OdGePoint3d& position, const char* prompt)
{
  run.io->SetInputFlags(0);
  const CVyString noChange = tr("no change");
  // Where a point is offered, the prompt shows "no change" in place of its coordinates.
  const CVyString shown =
    offered ? run.io->FormatStringPrompt(tr(prompt), &noChange) : run.io->FormatPrompt(tr(prompt));
  const int result = run.io->GetPoint(shown, offered, nullptr, position);
  return result == kVyNormal ? Answer{Answer::kTaken, result} : Answer{Answer::kEnds, result};
}

// The tag, prompt and default value of an attribute definition (tags are upper case).
Answer askAttributeTexts(ModifyRun& run, OdDbAttributeDefinition* definition, bool enterPass)
{
  // The two passes ask the same three questions in different words. Each answer is written before
  // the next question, so ending at the prompt text still leaves the new tag in place.
  Answer a = askText(run, enterPass ? "Specify new tag" : "Specify new name", CVyString(definition->tag()), false,
                     [&](const CVyString& tag) { definition->setTag(tag.toQString().toUpper()); });
  if (a.kind == Answer::kEnds)
    return a;
  a = askText(run, enterPass ? "Specify new prompt" : "Specify new caption", CVyString(definition->prompt()), true,
              [&](const CVyString& prompt) { definition->setPrompt(prompt); });
  if (a.kind == Answer::kEnds)
    return a;
  return askText(run, "Specify new default value", CVyString(definition->textString()), true,
                 [&](const CVyString& value) { definition->setTextString(value); });
}

Answer askBlockRotation(ModifyRun& run, OdDbBlockReference* reference, const OdGePoint3d& position)
{
  run.io->SetInputFlags(0);
  double rotation = reference->rotation();
  // A separate copy for the prompt, since the variable above receives the answer.
  const double offered = rotation;
  const Answer answer = judge(run.io, run.io->GetAngle(run.io->FormatAnglePrompt(tr("Specify new Block rotation angle"),
                                                                                  &offered, 1),
                                                        &offered, &position, rotation));
  if (answer.kind == Answer::kTaken)
    reference->setRotation(rotation);
  return answer;
}

// With a change point the block goes straight there; without one its position is asked for. The
// move is made before the rotation question, so cancelling that question leaves the block moved.
Answer changeBlock(ModifyRun& run, OdDbBlockReference* reference, const OdGePoint3d* changePoint)
{
  OdGePoint3d position;
  if (changePoint)
    position = *changePoint;
  else
  {
    const Answer a = askPosition(run, nullptr, position, "Specify new Block Position");
    if (a.kind == Answer::kEnds)
      return a;
  }
  reference->setPosition(position);
  return askBlockRotation(run, reference, position);
}

// Wraps the pointer for DoTextChanges, which takes a smart pointer; the entity stays held by pass
// as well.
int textSteps(CVyCommandChange& command, ModifyRun& run, OdDbText* text, OdGePoint3d& position)
{
  return command.DoTextChanges(run.context, run.io, run.set, OdSmartPtr<OdDbText>(text), position);
}

// A text or attribute definition in the change-point pass.
Answer changeTextAtPoint(CVyCommandChange& command, ModifyRun& run, OdDbText* text, const OdGePoint3d& point)
{
  OdGePoint3d position = point;
  // One point cannot serve several entities without stacking the texts on each other, so with more
  // than one selected each text is asked for its own position.
  if (run.set->Count() > 1)
  {
    run.io->PrintMessage(tr("Change point ignored"));
    const Answer a = askPosition(run, nullptr, position, "Specify new text position");
    if (a.kind == Answer::kEnds)
      return a;
  }
  const int steps = textSteps(command, run, text, position);
  if (steps != kVyNormal)
    return {Answer::kEnds, steps};
  // An attribute definition is also a text, so it has to be recognized before the plain text
  // question.
  if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(text))
    return askAttributeTexts(run, definition, false);
  return askText(run, "Enter new text", CVyString(text->textString()), true,
                 [&](const CVyString& value) { text->setTextString(value); });
}

Answer changeTextOnEnter(CVyCommandChange& command, ModifyRun& run, OdDbText* text)
{
  OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(text);
  // The offered point is the one the answer is compared with below, and its source differs: the
  // insertion position for an attribute definition, the alignment point for a text.
  const OdGePoint3d offered = definition ? text->position() : text->alignmentPoint();
  OdGePoint3d position;
  const Answer a = askPosition(run, &offered, position, "Specify new text position");
  if (a.kind == Answer::kEnds)
    return a;
  // An attribute definition always gets its style questions; a text only when it moves.
  if (definition || !position.isEqualTo(offered))
  {
    const int steps = textSteps(command, run, text, position);
    if (steps != kVyNormal)
      return {Answer::kEnds, steps};
  }
  if (definition)
    return askAttributeTexts(run, definition, true);
  return askText(run, "Specify new text", CVyString(text->textString()), true,
                 [&](const CVyString& value) { text->setTextString(value); });
}

// Visits one entity; kKept when the entity is of no kind the pass changes.
Answer visit(CVyCommandChange& command, ModifyRun& run, OdDbEntity* entity, const OdGePoint3d* point)
{
  const bool enterPass = point == nullptr;
  if (OdDbLine* line = OdDbLine::cast(entity))
  {
    // A line has nothing to ask for without a point, so the Enter pass leaves it as it is.
    if (enterPass)
      return {Answer::kKept, kVyNormal};
    changeLine(run, line, *point);
  }
  else if (OdDbCircle* circle = OdDbCircle::cast(entity))
  {
    // A single circle is drawn through the change point: center (0,0) and point (3,4) give radius
    // 5. With several selected, or on Enter, each circle is asked for its radius.
    if (!enterPass && run.set->Count() == 1)
    {
      const double radius = circle->center().distanceTo(*point);
      // A point on the center would give a circle without size, so a distance this small keeps the
      // old radius.
      if (radius > 1e-10)
        circle->setRadius(radius);
      else
        run.io->PrintMessage(tr("The change point lies on the center: the radius is kept."));
    }
    else
    {
      const Answer a = askRadius(run, circle);
      if (a.kind == Answer::kEnds)
        return a;
    }
  }
  else if (OdDbText* text = OdDbText::cast(entity))
  {
    const Answer a = enterPass ? changeTextOnEnter(command, run, text) : changeTextAtPoint(command, run, text, *point);
    if (a.kind == Answer::kEnds)
      return a;
  }
  else if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity))
  {
    // A table is a kind of block reference and would be caught by this branch. It is skipped when
    // a point was given, but treated like a block on Enter.
    if (!enterPass && OdDbTable::cast(entity))
      return {Answer::kKept, kVyNormal};
    // The point is handed on for a single selected entity; otherwise null makes changeBlock ask
    // for each position.
    const Answer a = changeBlock(run, reference, enterPass || run.set->Count() > 1 ? nullptr : point);
    if (a.kind == Answer::kEnds)
      return a;
  }
  else
    return {Answer::kKept, kVyNormal};
  // Reached even if the answers kept the old values, so it says that a changeable entity was met,
  // not that a value differs.
  run.changed = true;
  return {Answer::kTaken, kVyNormal};
}

// Visits the entities in the order of the set. The first answer that ends the run returns its code
// at once, leaving the later entities unvisited.
int pass(CVyCommandChange& command, ModifyRun& run, const OdGePoint3d* point)
{
  // Loops over a copy of the ids, so changes to the set during the questions cannot disturb the
  // loop.
  for (OdDbObjectId id : std::vector<OdDbObjectId>(run.set->Ids()))
  {
    // An entity erased meanwhile is passed over.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!entity)
      continue;
    const Answer a = visit(command, run, entity.get(), point);
    if (a.kind == Answer::kEnds)
      return a.code;
  }
  if (!run.changed)
    run.io->PrintMessage(tr("No changeable Entity selected"));
  return kVyNormal;
}
} // namespace

OdString CVyCommandChange::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandChange", "MODIFY",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// An empty selection ends the command normally before the point question is reached. Selection
// results other than kVyNormal and kVyNone are returned as they are.
int CVyCommandChange::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  std::unique_ptr<CVySelectionSet> owned(CreateVySelectionSet(context));
  // The cast is unchecked: it relies on CreateVySelectionSet making a CVySelectionSetImpl, the
  // type that the passes and DoTextChanges take.
  CVySelectionSetImpl* set = static_cast<CVySelectionSetImpl*>(owned.get());
  io->SetInputFlags(0);
  int result = io->GetSelection(CVyString(), set);
  if (result == kVyNone || (result == kVyNormal && set->IsEmpty()))
    return kVyNormal;
  if (result != kVyNormal)
    return result;

  CVyKeywordArray keywords;
  keywords.Add(CVyString(L"_Properties"),
               CVyString(QCoreApplication::translate("CVyCommandChange", "Properties",
                                                     "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.")));
  io->SetInputFlagsAndKeywords(0, keywords);
  OdGePoint3d point;
  result = io->GetPoint(io->FormatPrompt(tr("Specify new point")), nullptr, nullptr, point);
  ModifyRun run{context, io, document, document->GetDatabase(), set};
  if (result == kVyNormal)
    return pass(*this, run, &point);
  if (result == kVyCancel)
    return kVyCancel;
  const CVyString global = io->GetInputKeyword();
  // Plain Enter arrives as a keyword or none result with no keyword text, and starts the pass
  // without a point.
  if (global.isEmpty() && (result == kVyKeyword || result == kVyNone))
    return pass(*this, run, nullptr);
  // Compares the global keyword regardless of case, so the translated word shown to the user does
  // not matter here.
  if (result == kVyKeyword && global.equalNoCase(CVyString(L"_PROPERTIES")))
    return DoProperties(context, io, set);
  return result;
}

// Moves the text to the point, then asks for style, height and rotation. Enter keeps a value and
// goes on; a cancel or a keyword returns at once, with the move and the earlier answers already
// written. Callers treat a result other than kVyNormal as the end of the run.
int CVyCommandChange::DoTextChanges(CVyCommandContext* context, CVyUserIO* userIO, CVySelectionSetImpl*,
                                    OdSmartPtr<OdDbText> text, OdGePoint3d& point)
{
  OdDbTextStyleTableRecordPtr style = OdDbObjectPtr(text->textStyle().openObject());
  // A text that names no style is drawn in the standard one.
  if (!style && text->database())
    style = OdDbObjectPtr(text->database()->getTextStyleStandardId().openObject());
  const CVyString styleName = style ? CVyString(style->getName()) : CVyString();
  // Height and rotation are read before the style can change and are written back on Enter, so a
  // new style does not alter them unasked.
  const double height = text->height();
  const double rotation = text->rotation();
  // Both points are set because the justification decides which of them places the text.
  text->setAlignmentPoint(point);
  text->setPosition(point);

  userIO->SetInputFlags(0);
  CVyString reply;
  int result = userIO->GetString(1, userIO->FormatStringPrompt(tr("Specify new style"), &styleName), &styleName, reply);
  if (result == kVyCancel || (result != kVyNormal && !userIO->GetInputKeyword().isEmpty()))
    return result;
  if (result == kVyNormal && !reply.isEmpty())
  {
    OdDbSymbolTablePtr styles = GetActiveTextStyleTable(context);
    // An unknown style name leaves a null id: the user is told, the old style stays and the
    // questions go on with the height.
    const OdDbObjectId id = styles ? styles->getAt(reply) : OdDbObjectId();
    if (!id.isNull())
      text->setTextStyle(id);
    else
      userIO->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandChange",
                                                                 "TextStyle \"%1\" not defined - use TEXTSTYLE command.")
                                       .arg(reply.toQString())));
  }

  // A height of zero or below would make the text vanish: refused at the prompt.
  userIO->SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
  double newHeight = height;
  // The height can also be shown as a distance from the new text position, which serves as the
  // base point.
  result = userIO->GetDistance(userIO->FormatDistancePrompt(tr("Specify new height"), &height), nullptr, &point,
                               newHeight);
  if (result == kVyCancel || (result != kVyNormal && !userIO->GetInputKeyword().isEmpty()))
    return result;
  text->setHeight(result == kVyNormal ? newHeight : height);

  userIO->SetInputFlags(0);
  double newRotation = rotation;
  // The direction is taken from the text's new position, with the old rotation offered as the
  // default.
  result = userIO->GetDirectionAngle(userIO->FormatAnglePrompt(tr("Specify new rotation angle"), &rotation, 0),
                                     &rotation, &point, newRotation);
  if (result == kVyCancel || (result != kVyNormal && !userIO->GetInputKeyword().isEmpty()))
    return result;
  text->setRotation(result == kVyNormal ? newRotation : rotation);
  return kVyNormal;
}
