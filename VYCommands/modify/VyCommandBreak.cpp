/*
 * Asks for a curve and two points, then has VySplitCurve do the cut. The point that picks the
 * curve serves as the first split point unless the keyword _FIRST asks for both points anew. The
 * SPLIT@POINT variant runs through the same prompts but answers two of them itself with queued
 * input.
 */
#include "VyCommandBreak.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdResBuf.h"
#include "VyCurveSplit.h"

#include <QCoreApplication>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandBreak", text, comment));
}

void answerNextPrompt(const wchar_t* text)
{
  // Must run before the prompt it is meant for, because the text waits in the input queue until
  // something reads it.
  if (CVySystemServices* services = GetVySystemServices())
    services->QueueTypedInput(0, OdResBuf::newRb(OdResBuf::kRtString, OdString(text)).get());
}

CVyKeywordArray firstPointKeyword()
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_First point"),
                     tr("First point", "Command Option: Upper- and Lowercase letters are relevant."));
  return keywords;
}

bool refused(const OdDbEntity* entity)
{
  // Leaders are curves by class, so they are turned away by name; the comparison takes the exact
  // class and ignores case.
  const OdString name = entity->isA()->name();
  return !dynamic_cast<const OdDbCurve*>(entity) || name.iCompare(L"OdDbLeader") == 0 ||
         name.iCompare(L"CENTERLINE") == 0;
}

// A point with no keywords; cancel gives kVyCancel, anything else is taken as the point.
int askPlainPoint(CVyUserIO* io, const CVyString& text, OdGePoint3d& point)
{
  io->SetInputFlagsAndKeywords(1, CVyKeywordArray());
  // On a result other than cancel the point is whatever GetPoint left in it, so callers fill it
  // with a usable value first.
  return io->GetPoint(io->FormatPrompt(text), nullptr, nullptr, point, nullptr, CVyString()) == kVyCancel
           ? kVyCancel
           : kVyNormal;
}
} // namespace

OdString CVyCommandBreak::localName() const
{
  return tr("SPLIT", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandBreak::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!set || !space || !database)
    return kVyError;

  OdDbCurvePtr curve;
  OdGePoint3d pick;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(1, CVyKeywordArray());
    const int result = io->GetEntity(io->FormatPrompt(tr("Specify entity")), set.get(), pick, 0xe7, 0x79);
    if (result == kVyCancel)
    {
      set->Clear();
      return kVyCancel;
    }
    // The service answers Enter at a pick as kVyError.
    if ((result == kVyError || result == kVyKeyword) && set->IsEmpty())
      return kVyNormal;
    if (result != kVyNormal)
      continue;
    if (set->IsEmpty())
    {
      io->PrintMessage(tr("No entity found."));
      continue;
    }
    OdDbEntityPtr entity = set->FirstId().openObject();
    if (!entity || refused(entity.get()))
    {
      set->Clear();
      io->PrintMessage(tr("The selected entity cannot be split."));
      continue;
    }
    curve = OdDbCurve::cast(entity.get());
    break;
  }

  // The pick is the first split point.
  OdGePoint3d first = pick, second = pick;
  // Makes the pick the point that a typed @ refers to at the next prompt.
  database->setLASTPOINT(first);
  for (;;)
  {
    // In the one-point variant the keyword is queued again on each pass, since each pass asks
    // anew.
    if (IsAtPoint())
      answerNextPrompt(L"_FIRST");
    io->SetInputFlagsAndKeywords(1, firstPointKeyword());
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify second split point")), nullptr, nullptr, second,
                                    nullptr, CVyString());
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      if (keyword.isEmpty())
      {
        io->PrintMessage(tr("Point or option keyword required."));
        continue;
      }
      if (keyword.equalNoCase(CVyString(L"_FIRST")))
      {
        if (askPlainPoint(io, tr("Specify first split point"), first) == kVyCancel)
          return kVyCancel;
        // The queued @ answers the second prompt with the last point, so the user is asked for one
        // point only.
        if (IsAtPoint())
          answerNextPrompt(L"@");
        // The first point is the fallback where the prompt gives no new one; equal points cut the
        // curve in two without dropping a part.
        second = first;
        if (askPlainPoint(io, tr("Specify second split point"), second) == kVyCancel)
          return kVyCancel;
      }
    }
    break;
  }
  const int split = VySplitCurve(curve.get(), first, second, space.get(), io);
  set->Clear();
  return split;
}
