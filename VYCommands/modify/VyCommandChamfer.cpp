/*
 * Chamfers pairs of lines or whole polylines in a prompt cycle. Execute builds a ChamferRun,
 * prints the active values and runs the cycle inside an undo block. Each cycle asks for one pick:
 * the first goes to slot 0 of the engine, the second to slot 1 and sets off the chamfer, while
 * keywords at the first pick change values or mode. The engine holds the current method,
 * distances, angle and picks; new values are also written to the drawing or the application
 * settings.
 */
#include "VyCommandChamfer.h"

#include "CVyApplicationServices.h"
#include "CVyChamferEngine.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdError.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandChamfer", text, comment));
}

const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kTrimGroup = "[GROUP TRIM] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMethodGroup = "[GROUP METHOD] Command Option: Upper- and Lowercase letters are relevant.";
// Cycle and the keyword handlers return this to be called again; any other value ends the run and
// becomes the command's result, so no kVy code used there may equal it.
constexpr int kGoOn = 0;

bool chamferable(const OdDbEntity* entity)
{
  // isKindOf accepts derived classes too. Meshes and 3D polylines are not in the list and get
  // messages of their own in Picked.
  for (OdRxClass* kind : {OdDbLine::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDbRay::desc()})
    if (entity->isKindOf(kind))
      return true;
  return false;
}

CVyApplicationServices* settings()
{
  return GetVySystemServices()->GetApplicationServices();
}

// One run of the command: its prompt cycle and what each answer does.
class ChamferRun
{
public:
  ChamferRun(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* database, OdDbBlockTableRecord* space)
    : m_io(io), m_database(database), m_engine(context->getDocument(), space),
      m_set1(CreateVySelectionSet(context)), m_set2(CreateVySelectionSet(context))
  {
    m_keywords.push_back(L"_Angle", tr("Angle", kMainGroup));
    m_keywords.push_back(L"_Distance", tr("Distance", kMainGroup));
    m_keywords.push_back(L"_mEthod", tr("mEthod", kMainGroup));
    m_keywords.push_back(L"_Multiple", tr("Multiple", kMainGroup));
    m_keywords.push_back(L"_Polyline", tr("Polyline", kMainGroup));
    m_keywords.push_back(L"_Trim", tr("Trim mode", kMainGroup));
    m_keywords.push_back(L"_Undo", tr("Undo", kMainGroup));
  }

  // The start message; false for a method the engine does not know.
  bool Greet()
  {
    const QString mode = (settings()->GetFilletTrimMode() ? tr("Trim") : tr("No trim")).toQString();
    // The method number picks the pair of values to show: 1 length and angle, 0 two distances.
    // Other numbers make Execute fail before an undo block is opened.
    if (m_engine.m_method == 1)
      m_io->PrintMessage(CVyString(tr("(%1 mode) Active chamfer Length = %2, Angle = %3")
                                     .toQString()
                                     .arg(mode, m_io->DistanceToString(m_engine.m_length).toQString(),
                                          m_io->AngleToString(m_engine.m_angle).toQString())));
    else if (m_engine.m_method == 0)
      m_io->PrintMessage(CVyString(tr("(%1 mode) Active chamfer Dist1 = %2, Dist2 = %3")
                                     .toQString()
                                     .arg(mode, m_io->DistanceToString(m_engine.m_distance1).toQString(),
                                          m_io->DistanceToString(m_engine.m_distance2).toQString())));
    else
      return false;
    return true;
  }

  int Run()
  {
    // m_continue drops after a pair or a finished polyline prompt unless Multiple is on; the run
    // then ends as kVyNormal.
    while (m_continue)
    {
      const int ending = Cycle();
      if (ending != kGoOn)
        return ending;
    }
    return kVyNormal;
  }

private:
  int Cycle()
  {
    if (m_first)
    {
      m_set1->Clear();
      m_set2->Clear();
      m_io->SetInputFlagsAndKeywords(0, m_keywords);
    }
    else
    {
      // Only the second set is emptied, as the first still holds the line picked before. No
      // keywords are offered between the two picks.
      m_set2->Clear();
      m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    }
    CVySelectionSet* current = m_first ? m_set1.get() : m_set2.get();
    const CVyString prompt = m_io->FormatPrompt(m_first ? tr("Specify first line") : tr("Specify second line"));
    m_pick = OdGePoint3d();
    const int result = m_io->GetEntity(prompt, current, m_pick, 2, 0x79);
    if (result == kVyCancel)
      return kVyCancel;
    // Enter at a pick comes back as a failed pick.
    if (result == kVyError)
      return m_first ? kVyNormal : kGoOn;
    // A keyword result at the second pick is ignored and the second line is asked for again.
    if (result == kVyKeyword)
      return m_first ? Keyword(m_io->GetInputKeyword()) : kGoOn;
    // Anything but exactly one entity repeats the same prompt.
    if (result == kVyNormal && current->Count() == 1)
      Picked(current->FirstId());
    return kGoOn;
  }

  int Keyword(const CVyString& keyword)
  {
    // An empty keyword ends the command. The comparisons ignore case, so _mEthod from the list
    // matches _METHOD.
    if (keyword.isEmpty())
      return kVyNormal;
    if (keyword.equalNoCase(CVyString(L"_UNDO")))
      UndoOne();
    else if (keyword.equalNoCase(CVyString(L"_POLYLINE")))
      return PolylineMode();
    else if (keyword.equalNoCase(CVyString(L"_METHOD")))
      return Method();
    else if (keyword.equalNoCase(CVyString(L"_DISTANCE")))
      return Distances();
    else if (keyword.equalNoCase(CVyString(L"_ANGLE")))
      return LengthAndAngle();
    else if (keyword.equalNoCase(CVyString(L"_TRIM")))
      return TrimMode();
    else if (keyword.equalNoCase(CVyString(L"_MULTIPLE")))
      m_multiple = true;
    return kGoOn;
  }

  void UndoOne()
  {
    VyCommandUtils::UndoCountedStep(m_database, m_count, m_io, tr("Command has been completely undone."));
  }


  // A keyword from a list of two; -1 for no choice, 0 or 1 for the entry, kVyCancel.
  int Choose(const CVyKeywordArray& choices, int index, const CVyString& text)
  {
    m_io->SetInputFlagsAndKeywords(0, choices);
    const CVyString prompt = m_io->FormatOptionsPrompt(choices.At(index).local, text);
    CVyString answer;
    const int result = m_io->GetKeyword(prompt, choices.At(index).global, answer);
    if (result == kVyCancel)
      return kVyCancel;
    // The position in the list is the answer, so the order of the entries matters to the callers.
    // kVyCancel travels in the same int, so they test for it before they use the index.
    for (int i = 0; i < 2 && result == kVyNormal; ++i)
      if (answer.equalNoCase(CVyKeywordArray::ReportedWord(choices.At(i))))
        return i;
    return -1;
  }

  int Method()
  {
    CVyKeywordArray methods;
    methods.push_back(L"_Distance", tr("Distance", kMethodGroup));
    methods.push_back(L"_Angle", tr("Angle", kMethodGroup));
    // The entries stand in the order of the method numbers: Angle is entry 1 and is stored as
    // method 1 unchanged.
    const int chosen = Choose(methods, m_engine.m_method == 0 ? 0 : 1, tr("Specify method"));
    if (chosen == kVyCancel)
      return kVyCancel;
    if (chosen >= 0)
    {
      settings()->SetChamferMethod(chosen);
      m_engine.m_method = chosen;
    }
    return kGoOn;
  }

  int TrimMode()
  {
    CVyKeywordArray modes;
    modes.push_back(L"_No trim", tr("No trim", kTrimGroup));
    modes.push_back(L"_Trim", tr("Trim", kTrimGroup));
    // Entry 0 is No trim and entry 1 Trim, so the index goes straight into the flag.
    const int chosen = Choose(modes, m_engine.m_trim ? 1 : 0, tr("Specify trim mode"));
    if (chosen == kVyCancel)
      return kVyCancel;
    if (chosen >= 0)
    {
      settings()->SetFilletTrimMode(chosen);
      m_engine.m_trim = chosen;
    }
    return kGoOn;
  }

  // A distance with the current value as default; kVyCancel or kVyNormal.
  int AskDistance(const CVyString& text, double& value)
  {
    m_io->SetInputFlags(4);
    // The current value is both the default shown and what remains when no new distance comes
    // back.
    const double current = value;
    const CVyString prompt = m_io->FormatDistancePrompt(text, &current);
    double answer = current;
    const int result = m_io->GetDistance(prompt, &current, nullptr, answer);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      value = answer;
    return kVyNormal;
  }

  // With bit 0x20 of CMDACTIVE set the command ends once values are entered, without a pick;
  // otherwise it returns to the first line.
  int EndOrGoOn() const { return (m_database->getCMDACTIVE() & 0x20) ? kVyNormal : kGoOn; }

  int Distances()
  {
    // With 5 and 3 active, answering 8 makes 8 the second default, so Enter gives 8 and 8.
    // Answering 5 leaves 3 as the second default.
    double first = m_engine.m_distance1;
    if (AskDistance(tr("Specify first distance"), first) == kVyCancel)
      return kVyCancel;
    // A new first distance is the second one's default too.
    if (first != m_engine.m_distance1)
      m_engine.m_distance2 = first;
    m_engine.m_distance1 = first;
    if (AskDistance(tr("Specify second distance"), m_engine.m_distance2) == kVyCancel)
      return kVyCancel;
    // Written only after both answers, so a cancel at either prompt leaves the drawing's values as
    // they were. Entering distances also switches the method to 0.
    m_database->setCHAMFERA(m_engine.m_distance1);
    m_database->setCHAMFERB(m_engine.m_distance2);
    settings()->SetChamferMethod(0);
    m_engine.m_method = 0;
    return EndOrGoOn();
  }

  int LengthAndAngle()
  {
    if (AskDistance(tr("Specify length on first line"), m_engine.m_length) == kVyCancel)
      return kVyCancel;
    m_io->SetInputFlags(4);
    const double current = m_engine.m_angle;
    const CVyString prompt = m_io->FormatAnglePrompt(tr("Specify angle from first line"), &current, 0);
    double answer = current;
    const int result = m_io->GetAngle(prompt, &current, nullptr, answer);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      m_engine.m_angle = answer;
    // As with the distances, both values are stored together and the method follows, here to 1.
    m_database->setCHAMFERC(m_engine.m_length);
    m_database->setCHAMFERD(m_engine.m_angle);
    settings()->SetChamferMethod(1);
    m_engine.m_method = 1;
    return EndOrGoOn();
  }

  int PolylineMode()
  {
    for (;;)
    {
      m_set1->Clear();
      m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
      const int result = m_io->GetEntity(m_io->FormatPrompt(tr("Specify polyline")), m_set1.get(), m_pick, 2, 0x79);
      if (result == kVyCancel)
        return kVyCancel;
      // Enter gives up the polyline prompt; a pick the engine does not chamfer brings the prompt
      // back.
      if (result == kVyError || (result == kVyKeyword && m_io->GetInputKeyword().isEmpty()))
        break;
      if (result == kVyNormal && m_set1->Count() == 1)
      {
        m_engine.m_polyline = m_set1->FirstId();
        const bool done = m_engine.ChamferPolyline();
        m_count += done ? 1 : 0;
        if (done)
          break;
      }
    }
    // Reached after a chamfer and after Enter alike: without Multiple both end the command.
    m_continue = m_multiple;
    return kGoOn;
  }

  void Picked(OdDbObjectId id)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      return;
    // A refused entity leaves m_first alone, so the same pick is asked for again.
    if (!chamferable(entity.get()))
    {
      if (entity->isKindOf(OdDbPolygonMesh::desc()))
        m_io->PrintMessage(tr("Polygon Mesh entities may not be chamfered."));
      else if (entity->isKindOf(OdDb3dPolyline::desc()))
        m_io->PrintMessage(tr("3D Polyline entities may not be chamfered."));
      else
        m_io->PrintMessage(tr("Chamfer requires 2 lines, or polylines."));
      return;
    }
    const int slot = m_first ? 0 : 1;
    m_engine.m_entities[slot] = id;
    m_engine.m_pickPoints[slot] = m_pick;
    if (m_first)
    {
      m_first = false;
      return;
    }
    // Unlike a failed polyline, a failed pair does not hold the user at the prompt: it is not
    // counted, and without Multiple the run ends.
    m_count += m_engine.ChamferEntities() ? 1 : 0;
    m_continue = m_multiple;
    m_first = true;
  }

  CVyUserIO* m_io;
  CVyDatabase* m_database;
  CVyChamferEngine m_engine;
  std::unique_ptr<CVySelectionSet> m_set1, m_set2;
  CVyKeywordArray m_keywords;
  OdGePoint3d m_pick;
  // m_first tells which line the next pick is. m_multiple is never switched off again within a
  // run.
  bool m_first = true, m_multiple = false, m_continue = true;
  // Counts the chamfers the engine reported as done; UndoOne passes it to UndoCountedStep.
  int m_count = 0;
};

} // namespace

OdString CVyCommandChamfer::localName() const
{
  return tr("CHAMFER", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandChamfer::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!database)
    return kVyError;
  // safeOpenObject throws where the block cannot be opened, so space needs no test.
  OdDbBlockTableRecordPtr space = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  ChamferRun run(context, io, database, space.get());
  if (!run.Greet())
    return kVyError;
  // A local, so it spans the whole run and ends on each way out of it.
  VyCommandUtils::UndoBlock block(database);
  return run.Run();
}
