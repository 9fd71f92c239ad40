/*
 * Runs an interactive loop that pairs two picked curves, or takes one polyline, and hands them to
 * the fillet engine. Run repeats Cycle, which asks for a pick or keyword; Picked and Step sort a
 * pick into the engine's slot 0 or 1, and filling slot 1 starts the fillet. m_first says which
 * slot is due, m_continue whether another round follows, and the engine holds the radius and trim
 * mode that the keywords change.
 */
#include "VyCommandFillet.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyFilletEngine.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "OdError.h"
#include "VyCommandUtils.h"
#include "VyEntityGeometry.h"

#include <QCoreApplication>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandFillet", text, comment));
}

// Qt takes this text as the disambiguation, which is part of the lookup, so a change here loses
// the translations of the keywords.
const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kTrimGroup = "[GROUP TRIM] Command Option: Upper- and Lowercase letters are relevant.";
// Must differ from the kVy codes that Cycle returns, because Run takes any other value as the end
// of the command.
constexpr int kGoOn = 0;

// Classes derived from a listed one pass as well. The entity must not be null; Step sees to that.
bool filletable(const OdDbEntity* entity)
{
  for (OdRxClass* kind : {OdDbLine::desc(), OdDbCircle::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                          OdDbSpline::desc(), OdDbEllipse::desc(), OdDbRay::desc()})
    if (entity->isKindOf(kind))
      return true;
  return false;
}

// The centre of the common extents of the set's entities.
OdGePoint3d extentsCentre(const CVySelectionSet* set)
{
  // Starts inverted, so that the first extents replace both corners. If nothing widens the box,
  // the centre is 1e20 + (-2e20) * 0.5 = 0 on each axis, the origin.
  OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  VyEntityGeometry::WidenByExtents(set->Ids(), box);
  const OdGePoint3d& lo = box.minPoint();
  const OdGePoint3d& hi = box.maxPoint();
  return OdGePoint3d(lo.x + (hi.x - lo.x) * 0.5, lo.y + (hi.y - lo.y) * 0.5, lo.z + (hi.z - lo.z) * 0.5);
}

// One run of the command: its prompt cycle and what each answer does.
class FilletRun
{
public:
  FilletRun(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* database, OdDbBlockTableRecord* space)
    : m_context(context), m_io(io), m_database(database), m_engine(context->getDocument(), space),
      m_set1(CreateVySelectionSet(context)), m_set2(CreateVySelectionSet(context))
  {
  }

  int Run()
  {
    const CVyString mode = m_engine.m_trim ? tr("TRIM") : tr("NOTRIM");
    m_io->PrintMessage(CVyString(tr("Mode = %1, Radius = %2")
                                   .toQString()
                                   .arg(mode.toQString(), m_io->DistanceToString(m_engine.m_radius).toQString())));
    // The keywords are added here and not cleared, so Run may be called once for an object.
    m_keywords.push_back(L"_Multiple", tr("Multiple", kMainGroup));
    m_keywords.push_back(L"_Polyline", tr("Polyline", kMainGroup));
    m_keywords.push_back(L"_Radius", tr("Radius", kMainGroup));
    m_keywords.push_back(L"_Trim", tr("Trim mode", kMainGroup));
    m_keywords.push_back(L"_Undo", tr("Undo", kMainGroup));
    for (;;)
    {
      const int ending = Cycle();
      if (ending != kGoOn)
        return ending;
      // m_continue is true until a fillet attempt or the polyline mode sets it to m_multiple, so
      // changed settings and a lone first pick keep the loop going.
      if (!m_continue)
        return kVyNormal;
    }
  }

private:
  int Cycle()
  {
    CVySelectionSet* current = m_first ? m_set1.get() : m_set2.get();
    if (m_first)
    {
      m_selectionMode = !m_io->Preselection().empty();
      m_io->SetInputFlagsAndKeywords(0, m_keywords);
    }
    else
    {
      m_set2->Clear();
      m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    }
    const CVyString prompt = m_io->FormatPrompt(m_first ? tr("Specify first entity") : tr("Specify second entity"));
    // Drops the point of an earlier cycle. A selection brings no picked point, so the centre of
    // its extents stands in for one.
    m_pick = OdGePoint3d(1e20, 1e20, 1e20);
    int result;
    if (m_selectionMode && m_first)
    {
      result = m_io->GetSelection(prompt, current);
      if (result == kVyNormal)
        m_pick = extentsCentre(current);
    }
    else
      result = m_io->GetEntity(prompt, current, m_pick, 0xF7, 0x79);
    if (result == kVyCancel)
      return kVyCancel;
    // Enter at a pick comes back as a failed pick.
    if (result == kVyError)
      return m_first ? kVyNormal : kGoOn;
    if (result == kVyKeyword)
      return m_first ? Keyword(m_io->GetInputKeyword()) : kGoOn;
    if (result == kVyNormal)
      return Picked(current);
    return kGoOn;
  }

  int Keyword(const CVyString& keyword)
  {
    if (keyword.isEmpty())
      return kVyNormal;
    if (keyword.equalNoCase(CVyString(L"_UNDO")))
      UndoOne();
    else if (keyword.equalNoCase(CVyString(L"_POLYLINE")))
      return PolylineMode();
    else if (keyword.equalNoCase(CVyString(L"_RADIUS")))
      return Radius();
    else if (keyword.equalNoCase(CVyString(L"_TRIM")))
      return TrimMode();
    else if (keyword.equalNoCase(CVyString(L"_MULTIPLE")))
      m_multiple = true;
    return kGoOn;
  }

  void UndoOne()
  {
    // m_count holds the fillets that succeeded, raised in Step and PolylineMode, so a failed
    // attempt is no step to undo.
    VyCommandUtils::UndoCountedStep(m_database, m_count, m_io, tr("Command has been completely undone."));
  }


  int Radius()
  {
    m_io->SetInputFlags(4);
    const double current = m_engine.m_radius;
    const CVyString prompt = m_io->FormatDistancePrompt(tr("Specify radius"), &current);
    double value = current;
    const int result = m_io->GetDistance(prompt, &current, nullptr, value);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      m_engine.m_radius = value;
    m_database->setFILLETRAD(m_engine.m_radius);
    // With bit 0x20 set, as in CMDACTIVE = 0x21, the radius prompt ends the command; with 0x01 it
    // leads back to the first pick.
    return (m_database->getCMDACTIVE() & 0x20) ? kVyNormal : kGoOn;
  }

  int TrimMode()
  {
    CVyKeywordArray modes;
    modes.push_back(L"_No trim", tr("No trim", kTrimGroup));
    modes.push_back(L"_Trim", tr("Trim", kTrimGroup));
    // Follows the order of the two push_back calls: false gives 0, No trim, and true gives 1,
    // Trim. Swapping them would offer the wrong default.
    const int index = m_engine.m_trim ? 1 : 0;
    m_io->SetInputFlagsAndKeywords(0, modes);
    const CVyString prompt = m_io->FormatOptionsPrompt(modes.At(index).local, tr("Specify trim mode"));
    CVyString answer;
    const int result = m_io->GetKeyword(prompt, modes.At(index).global, answer);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      return kGoOn;
    CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
    if (answer.equalNoCase(CVyString(L"_TRIM")))
    {
      settings->SetFilletTrimMode(1);
      m_engine.m_trim = true;
    }
    else if (answer.equalNoCase(CVyString(L"_NO")))
    {
      settings->SetFilletTrimMode(0);
      m_engine.m_trim = false;
    }
    return kGoOn;
  }

  // Asks until a polyline has been filleted, Enter is given or the user cancels; a polyline that
  // the engine does not fillet leads to the same question. Leaving by break sets m_continue, so
  // without Multiple the command ends even after a mere Enter.
  int PolylineMode()
  {
    for (;;)
    {
      m_set1->Clear();
      m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
      const int result = m_io->GetEntity(m_io->FormatPrompt(tr("Specify polyline")), m_set1.get(), m_pick, 0xF7, 0x79);
      if (result == kVyCancel)
        return kVyCancel;
      if (result == kVyError || (result == kVyKeyword && m_io->GetInputKeyword().isEmpty()))
        break;
      if (result == kVyNormal && !m_set1->IsEmpty())
      {
        m_engine.m_polyline = m_set1->FirstId();
        if (m_engine.FilletPolyline())
        {
          ++m_count;
          break;
        }
      }
    }
    m_continue = m_multiple;
    return kGoOn;
  }

  // A single pick goes straight to Step. Two or more entities at the first prompt serve as the
  // pair at once: index 0 becomes the first and clears m_first, so index 1 is filleted with it,
  // both with the centre as pick point. If index 0 is not filletable, index 1 becomes the first
  // instead.
  int Picked(CVySelectionSet* current)
  {
    m_attempted = false;
    const int n = current->Count();
    bool goOn = true;
    if (n == 1)
      goOn = Step(current, 0);
    else if (n >= 2 && m_first)
    {
      m_pick = extentsCentre(current);
      goOn = Step(current, 0) && Step(current, 1);
    }
    else if (n >= 2)
      goOn = Step(current, 0);
    if (!goOn)
      return kVyNormal;
    // Only an attempt starts over with a new first entity. A refused second pick leaves m_first
    // false, and the first entity stays in slot 0 for another try.
    if (!m_first && m_attempted)
    {
      m_set1->Clear();
      m_set2->Clear();
      m_continue = m_multiple;
      m_first = true;
    }
    return kGoOn;
  }

  // One picked entity: kept as the first, or filleted with the first.
  bool Step(CVySelectionSet* current, int index)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(current->At(index).openObject().get());
    if (!entity)
      return true;
    if (!filletable(entity.get()))
    {
      if (!m_first)
        m_io->PrintMessage(tr("Cannot fillet between these two entities."));
      else if (entity->isKindOf(OdDb3dPolyline::desc()))
        m_io->PrintMessage(tr("Fillet cannot be applied on a 3D Polyline."));
      else
        m_io->PrintMessage(tr("Fillet requires 2 lines, arcs, circles or polylines."));
      return true;
    }
    const int slot = m_first ? 0 : 1;
    m_engine.m_entities[slot] = entity->objectId();
    m_engine.m_pickPoints[slot] = m_pick;
    if (m_first)
    {
      m_first = false;
      return true;
    }
    // Set before the engine is asked, so a fillet that fails also uses up the pair.
    m_attempted = true;
    if (m_engine.FilletEntities())
      ++m_count;
    return true;
  }

  CVyCommandContext* m_context;
  CVyUserIO* m_io;
  CVyDatabase* m_database;
  CVyFilletEngine m_engine;
  std::unique_ptr<CVySelectionSet> m_set1, m_set2;
  CVyKeywordArray m_keywords;
  OdGePoint3d m_pick;
  bool m_first = true, m_multiple = false, m_continue = true, m_attempted = false, m_selectionMode = false;
  int m_count = 0;
};

} // namespace

CVyCommandFillet::CVyCommandFillet()
{
  AddFlags(2);
}

OdString CVyCommandFillet::localName() const
{
  return tr("FILLET", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandFillet::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!database)
    return kVyError;
  // Locals go in reverse order: the run with its engine first, then the undo block, then this
  // record, so the pointer given to the engine stays valid throughout.
  OdDbBlockTableRecordPtr space = database->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  VyCommandUtils::UndoBlock block(database);
  FilletRun run(context, io, database, space.get());
  return run.Run();
}
