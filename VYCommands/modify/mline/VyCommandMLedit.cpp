/*
 * Runs multiline editing from the command line: a keyword is read, looked up in the tables below,
 * and its operation is repeated until a prompt ends it. InitExecute has to succeed first, because
 * the operations use the context, database and user-input pointers it sets. The operations get
 * their multilines and points from the Select functions. m_undoCount ties the passes together:
 * OptionLoop raises it after a pass that changed the drawing, and SelectSingleMLine lowers it when
 * the user takes one back.
 */
#include "VyCommandMLedit.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include "VyMlineCalc.h"
#include "VyMlineVect.h"

#include <QCoreApplication>
#include <memory>

namespace
{
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

// The context string is part of the key for finding a translation, so it has to stay the same as
// in VyCommandMLeditOps.cpp.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandMLedit", text, comment));
}

struct KeywordRow
{
  const wchar_t* global;
  const char* local;
  CVyCommandMLedit::Option option;
};

const KeywordRow kShown[] = {
  {L"_T", "open Tee", CVyCommandMLedit::eOpenTee},
  {L"_TE", "closed TEe", CVyCommandMLedit::eClosedTee},
  {L"_TEE", "merged TEE", CVyCommandMLedit::eMergedTee},
  {L"_C", "open Cross", CVyCommandMLedit::eOpenCross},
  {L"_CR", "closed CRoss", CVyCommandMLedit::eClosedCross},
  {L"_CRO", "merged CROss", CVyCommandMLedit::eMergedCross},
  {L"_AD,A", "Add vertex", CVyCommandMLedit::eAddVertex},
  {L"_DE,D", "Delete vertex", CVyCommandMLedit::eDeleteVertex},
  {L"_CO", "COrner joint", CVyCommandMLedit::eCornerJoint},
  {L"_CU", "CUt single", CVyCommandMLedit::eCutSingle},
  {L"_CUT", "CUT all", CVyCommandMLedit::eCutAll},
  {L"_W", "Weld all", CVyCommandMLedit::eWeldAll},
};
// These rows are offered and accepted only while IsDebugHelpersEnabled holds; GetOption checks
// this again.
const KeywordRow kDebug[] = {
  {L"_S", "Simplify", CVyCommandMLedit::eSimplify},
  {L"_I", "Inspect", CVyCommandMLedit::eInspect},
  {L"_MV", "Move vertex", CVyCommandMLedit::eMoveVertex},
};
const KeywordRow kHidden[] = {
  {L"_CC", "CC", CVyCommandMLedit::eClosedCross},   {L"_OC", "OC", CVyCommandMLedit::eOpenCross},
  {L"_MC", "MC", CVyCommandMLedit::eMergedCross},   {L"_CT", "CT", CVyCommandMLedit::eClosedTee},
  {L"_OT", "OT", CVyCommandMLedit::eOpenTee},       {L"_MT", "MT", CVyCommandMLedit::eMergedTee},
  {L"_CJ", "CJ", CVyCommandMLedit::eCornerJoint},   {L"_AV", "AV", CVyCommandMLedit::eAddVertex},
  {L"_DV", "DV", CVyCommandMLedit::eDeleteVertex},  {L"_CS", "CS", CVyCommandMLedit::eCutSingle},
  {L"_CA", "CA", CVyCommandMLedit::eCutAll},        {L"_WA", "WA", CVyCommandMLedit::eWeldAll},
};

// The global keyword as the user-input service reports it: up to its comma.
CVyString reported(const wchar_t* global)
{
  // "_AD,A" gives "_AD"; a keyword without a comma, such as "_CUT", comes back whole.
  const QString text = QString::fromWCharArray(global);
  return CVyString(text.section(',', 0, 0));
}
} // namespace

OdString CVyCommandMLedit::localName() const
{
  return tr("-EDITRICHLINE", "Command Name: Needs to be unique and all uppercase.");
}

bool CVyCommandMLedit::InitExecute(CVyCommandContext* context)
{
  // The count starts at zero for each run, so that "Undo" cannot reach back past the start of this
  // command.
  m_undoCount = 0;
  m_context = context;
  m_userIO = context ? GetVyUserIO(context) : nullptr;
  CVyDocument* document = context ? context->getDocument() : nullptr;
  m_database = document ? document->GetDatabase() : nullptr;
  return m_context && m_database && m_userIO;
}

int CVyCommandMLedit::Execute(CVyCommandContext* context)
{
  if (!InitExecute(context))
    return kVyError;
  CVyKeywordArray keywords;
  for (const KeywordRow& row : kShown)
    keywords.Add(CVyString(row.global), tr(row.local, kOptionComment));
  if (IsDebugHelpersEnabled())
    for (const KeywordRow& row : kDebug)
      keywords.Add(CVyString(row.global), tr(row.local, kOptionComment));
  m_userIO->SetInputFlagsAndKeywords(0, keywords);
  // The prompt text is built before the compatibility keywords are appended, which is what keeps
  // them out of it.
  const CVyString prompt = m_userIO->FormatOptionsPrompt(CVyString(), tr("Specify editing option"));
  // The compatibility keywords are taken but not shown.
  keywords.Append(GetAcadKeywords());
  m_userIO->SetInputFlagsAndKeywords(0, keywords);
  CVyString keyword;
  const int result = m_userIO->GetKeyword(prompt, CVyString(), keyword);
  if (result != kVyNormal)
    return result;
  Option option;
  // A keyword found in no table ends the command quietly, before an undo block is opened.
  if (!GetOption(keyword, option))
    return kVyNormal;
  return RunInUndoBlock(option);
}

int CVyCommandMLedit::RunInUndoBlock(Option option)
{
  // This pointer is declared before the block, so it is destroyed after it and the database is
  // still held when the block's destructor runs.
  OdDbDatabasePtr database(m_database);
  // The block is closed however the loop ends, also by an error of the drawing.
  struct Block
  {
    OdDbDatabase* db;
    explicit Block(OdDbDatabase* d) : db(d) { db->blockUndoRecording(true); }
    ~Block()
    {
      db->startUndoRecord();
      db->blockUndoRecording(false);
    }
  } block(database.get());
  try
  {
    return OptionLoop(option);
  }
  catch (const OdError& error)
  {
    m_userIO->PrintMessage(CVyString(error.description()));
    return kVyError;
  }
}

CVyKeywordArray CVyCommandMLedit::GetAcadKeywords() const
{
  CVyKeywordArray keywords;
  for (const KeywordRow& row : kHidden)
    keywords.Add(CVyString(row.global), tr(row.local, kOptionComment));
  return keywords;
}

bool CVyCommandMLedit::GetOption(const CVyString& keyword, Option& option) const
{
  // The whole keyword has to match, apart from case, so "_T", "_TE" and "_TEE" stay distinct
  // whatever the order of the rows. The option is written only on a match.
  auto find = [&](const KeywordRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i)
      if (keyword.equalNoCase(reported(rows[i].global)))
      {
        option = rows[i].option;
        return true;
      }
    return false;
  };
  if (find(kShown, sizeof(kShown) / sizeof(kShown[0])) || find(kHidden, sizeof(kHidden) / sizeof(kHidden[0])))
    return true;
  return IsDebugHelpersEnabled() && find(kDebug, sizeof(kDebug) / sizeof(kDebug[0]));
}

int CVyCommandMLedit::OptionLoop(Option option)
{
  int result = kVyNormal;
  while (result == kVyNormal)
  {
    // The options run without gaps from 3 to 17, so two comparisons cover them; a value such as 0
    // ends the loop with an error.
    if (option < eClosedCross || option > eMoveVertex)
    {
      result = kVyError;
      break;
    }
    // Cleared for each pass, because an operation can return normally without changing anything,
    // for example when a pick could not be located. Counting such a pass would let "Undo" take
    // back an earlier one instead.
    m_passStarted = false;
    result = CallOperation(option);
    // Only a pass that started an undo record can be taken back.
    if (result == kVyNormal && m_passStarted)
      ++m_undoCount;
  }
  // A keyword or an empty answer is an ordinary way to leave the loop and counts as success;
  // cancel and errors are passed on.
  return result == kVyKeyword || result == kVyNone ? kVyNormal : result;
}

int CVyCommandMLedit::CallOperation(Option option)
{
  switch (option)
  {
  case eClosedCross: return DoCross(eClosed);
  case eOpenCross: return DoCross(eOpen);
  case eMergedCross: return DoCross(eMerged);
  case eClosedTee: return DoTee(eClosed);
  case eOpenTee: return DoTee(eOpen);
  case eMergedTee: return DoTee(eMerged);
  case eCornerJoint: return DoCornerJoint();
  case eAddVertex: return DoAddVertex();
  case eDeleteVertex: return DoDeleteVertex();
  case eCutSingle: return DoCut(true);
  case eCutAll: return DoCut(false);
  case eWeldAll: return DoWeldAll();
  case eSimplify: return DoSimplify();
  case eInspect: return DoInspect();
  case eMoveVertex: return DoMoveVertex();
  }
  return kVyError;
}

void CVyCommandMLedit::StartPass()
{
  // One undo() is matched with one count, so an operation that returns normally may start no more
  // than one record per pass.
  m_database->startUndoRecord();
  m_passStarted = true;
}

// Asks until it has a multiline or a reason to stop. The output arguments are set only with
// kVyNormal; an empty answer gives kVyNone, cancel gives kVyCancel, and a keyword other than
// "Undo" gives kVyKeyword. "Undo" is handled inside the loop, which then asks again, so callers
// never see it.
int CVyCommandMLedit::SelectSingleMLine(OdDbMlinePtr& mline, const CVyString& prompt, OdGePoint3d& point,
                                        bool undoAllowed)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(m_context));
  for (;;)
  {
    // The keywords are rebuilt on each turn, since an undo further down may have brought the count
    // to zero and "Undo" must then no longer be offered.
    CVyKeywordArray keywords;
    if (undoAllowed && m_undoCount >= 1)
      keywords.Add(CVyString(L"_Undo"),
                   tr("Undo", "[GROUP LINE] Command Option: Upper- and Lowercase letters are relevant."));
    m_userIO->SetInputFlagsAndKeywords(0, keywords);
    const CVyString formatted = m_userIO->FormatPrompt(prompt);
    OdGePoint3d pick;
    const int result = m_userIO->GetEntity(formatted, set.get(), pick, 2, 121);
    if (result == kVyNormal)
    {
      if (set->IsEmpty())
        continue;
      OdDbMlinePtr found = OdDbMline::cast(set->FirstId().openObject().get());
      if (!found)
      {
        m_userIO->PrintMessage(tr("Specify RichLines only."));
        // The set is emptied before the next turn, so that FirstId cannot give the rejected entity
        // again.
        set->Clear();
        continue;
      }
      mline = found;
      // The pick itself may lie beside the multiline; callers get the nearest point on it, without
      // extending it and leaving its caps out.
      point = found->getClosestPointTo(pick, found->normal(), false, true);
      return kVyNormal;
    }
    if (result == kVyCancel)
      return kVyCancel;
    // The service answers Enter at a pick as kVyError (the set is never missing here).
    if (result == kVyError)
      return kVyNone;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = m_userIO->GetInputKeyword();
    if (keyword.isEmpty())
      return kVyNone;
    if (!keyword.equalNoCase(CVyString(L"_UNDO")))
      return kVyKeyword;
    if (m_undoCount > 0)
    {
      m_database->undo();
      --m_undoCount;
    }
  }
}

// Both points have to lie on one multiline. A second pick on another one is refused with a message
// and asked for again, while the first pick is kept.
int CVyCommandMLedit::SelectMLineAndPoint(OdDbMlinePtr& mline, OdGePoint3d& first, OdGePoint3d& second)
{
  int result = SelectSingleMLine(mline, tr("Specify RichLine"), first, m_undoCount >= 1);
  if (result != kVyNormal)
    return result;
  for (;;)
  {
    OdDbMlinePtr other;
    // No "Undo" at this pick: taking back a pass now could change the multiline on which the first
    // point was already fixed.
    result = SelectSingleMLine(other, tr("Specify second point"), second, false);
    if (result != kVyNormal)
      return result;
    if (other->objectId() == mline->objectId())
      return kVyNormal;
    m_userIO->PrintMessage(tr("Please specify the same RichLine."));
  }
}

namespace
{
// The debug line of a located cut point.
CVyString located(const char* ordinal, const char* how, const OdGePoint3d& p, const CVyPointOnMline& record)
{
  return CVyString(QString("%1 point (%2; %3) %4: vert = %5, elem = %6\n")
                     .arg(QLatin1String(ordinal))
                     .arg(p.x, 0, 'g')
                     .arg(p.y, 0, 'g')
                     .arg(QLatin1String(how))
                     .arg(record.m_seg)
                     .arg(record.m_elem));
}
} // namespace

// Gives two points on the same element of one multiline. It also returns kVyNormal when a point
// could not be located, so callers test m_mline of both points before they use them.
int CVyCommandMLedit::SelectCutPoints(CVyPointOnMline& first, CVyPointOnMline& second)
{
  OdDbMlinePtr mline;
  OdGePoint3d p1, p2;
  const int result = SelectMLineAndPoint(mline, p1, p2);
  if (result != kVyNormal)
    return result;
  if (!VyMlineVect::FindPointOnMLine(mline, p1, first) || !VyMlineVect::FindPointOnMLine(mline, p2, second))
    return kVyNormal;
  const bool debug = IsDebugHelpersEnabled();
  if (debug)
  {
    m_userIO->PrintMessage(located("First", "found", p1, first));
    m_userIO->PrintMessage(located("Second", "found", p2, second));
  }
  // A cut runs along one element. With the first point on element 0 and the second on element 2,
  // the second is recalculated for element 0, so the first pick decides which element is meant.
  if (first.m_elem != second.m_elem)
  {
    second = VyMlineCalc::CalculateCutPointAtElement(second, first.m_elem);
    if (debug)
      m_userIO->PrintMessage(located("Second", "calculated", second.m_point, second));
  }
  return kVyNormal;
}

// Tells whether two located points may be joined. Points on different multilines pass; on one
// multiline the segments must not be the same or neighbours, since neighbours already meet at
// their common vertex.
bool CVyCommandMLedit::ValidatePickPointsForSelfOp(const CVyPointOnMline& a, const CVyPointOnMline& b)
{
  // Two pointers can be compared by object id only if the id is not null; otherwise two multilines
  // outside a database would both have the null id and pass for one.
  const bool same = a.m_mline && b.m_mline &&
                    (a.m_mline.get() == b.m_mline.get() ||
                     (!a.m_mline->objectId().isNull() && a.m_mline->objectId() == b.m_mline->objectId()));
  if (!same)
    return true;
  const int d = std::abs(a.m_seg - b.m_seg);
  if (d < 2)
    return false;
  // In a closed multiline the last segment touches the first. With 5 vertices the segments are 0
  // to 4, so 0 and 4 differ by 4 = 5 - 1 and are refused, while 0 and 2 are accepted.
  return !(a.m_mline->closedMline() && d == a.m_mline->numVertices() - 1);
}

bool CVyCommandMLedit::IsDebugHelpersEnabled()
{
  // Without the services the helpers count as switched off.
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* application = services ? services->GetApplicationServices() : nullptr;
  return application && (application->GetDiagnosticFlags() & 0x20000000u) != 0;
}
