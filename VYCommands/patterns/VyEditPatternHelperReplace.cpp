// Replacing items of an associative pattern.
#include "AssocEditPatternFilter.h"
#include "VyEditPatternHelper.h"

#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbFullSubentPath.h"
#include "OdEdCommandStack.h"

#include <QCoreApplication>
#include <memory>

namespace
{
CVyString dlgText(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyDlgArray", text));
}

// Shared by the two places in the item loop that turn a pick down.
CVyString notAPattern()
{
  return CVyString(
    QCoreApplication::translate("CVyCommandEditPattern", "Selected entity is not an associative array.\n"));
}

// Accepts a null document and a document without a current selection; both leave nothing to clear.
void clearCurrentSelection(CVyDocument* document)
{
  if (CVySelectionSet* current = document ? document->GetCurrentSelection() : nullptr)
    current->Clear();
}

// The regeneration after a replacement: the command when there is one; the view follows the
// drawing's change anyway.
void regenerate(CVyCommandContext* context)
{
  if (OdEdCommandPtr regen = odedRegCmds()->lookupCmd(L"REGEN"))
    regen->execute(context);
}
} // namespace

// Keeps the pattern out of its own replacement: its id is the one value refused.
bool AssocEditPatternFilter::IsValidObjectId(const OdDbObjectId& id) const
{
  return id != m_pattern;
}

bool AssocEditPatternFilter::IsValid(const OdDbObjectId& id, const OdGeMatrix3d&, const CVySelectionData&) const
{
  return IsValidObjectId(id);
}

// Judges a nested pick by its last id alone. With pattern P the path {P} is refused, while {P, L}
// passes because L is a different object. An empty path passes too.
bool AssocEditPatternFilter::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d&,
                                     const CVySelectionData&) const
{
  const OdDbObjectIdArray& ids = path.objectIds();
  return ids.empty() || IsValidObjectId(ids.back());
}

// Collects three answers in turn: the replacement entities, their base point and the items to
// replace. The drawing is left alone until ReplaceItems at the end, so cancelling at an earlier
// question needs no rollback.
int CVyEditPatternHelper::ExecuteReplacePatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  if (!io || !document)
    return kVyError;
  clearCurrentSelection(document);
  std::unique_ptr<CVySelectionSet> replacements(CreateVySelectionSet(context));
  replacements->Clear();
  // The pattern is kept out in two ways: by this chain, built for its id, and by the keepOut
  // filter on the selection set.
  vyt_resbufW* filter = getFilter(pattern);
  AssocEditPatternFilter keepOut;
  keepOut.m_pattern = pattern;
  replacements->SetSelectionFilter(&keepOut);
  // Must run on both ways out of the selection loop, since the chain belongs to this method. The
  // variable is captured by reference and set to null, so a second call would release nothing.
  auto releaseFilter = [&] {
    if (filter && document->GetNodeAllocator())
      document->GetNodeAllocator()->releaseChain(filter);
    filter = nullptr;
  };

  // The replacement entities.
  io->SetInputFlags(0);
  const CVyString selectPrompt = io->FormatPrompt(dlgText("Specify the replacement element"));
  std::vector<OdDbObjectId> ids;
  for (;;)
  {
    const int result = io->DoSSGet(1, replacements.get(), 0x7f1ff, selectPrompt, CVyString(), filter, nullptr, false, 0x79);
    if (result == kVyCancel)
    {
      releaseFilter();
      return kVyCancel;
    }
    // An empty answer does not end this question: without a replacement there is nothing to go on
    // with, so the user is told and asked again.
    if (result == kVyError || result == kVyNone)
      io->PrintMessage(dlgText("No objects found.\n"));
    if (result == kVyNormal && !replacements->IsEmpty())
    {
      // The ids are taken out of the set here, and the later steps work from this list.
      ids = replacements->Ids();
      break;
    }
  }
  releaseFilter();

  // The base point, drawn from the pattern's own.
  OdGePoint3d reference;
  // The pattern's block origin, carried through its reference, is the point the next prompt
  // measures from. If the pattern does not open as a block reference, the default point stays.
  if (OdDbBlockReferencePtr ref = OdDbBlockReference::cast(pattern.openObject().get()))
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ref->blockTableRecord().openObject().get());
    reference = ref->blockTransform() * (block.isNull() ? OdGePoint3d::kOrigin : block->origin());
  }
  OdGePoint3d basePoint;
  io->SetInputFlags(0);
  // Ends with a point or a cancel; other results ask again, so basePoint is set whenever the code
  // goes on.
  for (;;)
  {
    const int result =
      io->GetPoint(io->FormatPrompt(dlgText("Specify the base point for the replacement element")), &reference, basePoint);
    if (result == kVyNormal)
      break;
    if (result == kVyCancel)
      return kVyCancel;
  }

  // The items, one pick each; Enter ends the picks.
  std::vector<OdDbObjectId> items;
  // Cleared again so that the selection made for the replacement does not mix with the item picks.
  clearCurrentSelection(document);
  std::unique_ptr<CVySelectionSet> picks(CreateVySelectionSet(context));
  picks->Clear();
  io->SetInputFlags(0);
  CVyString prompt = dlgText("Specify the elements in the pattern to be replaced");
  for (;;)
  {
    OdGePoint3d pick;
    OdGeMatrix3d xform;
    std::vector<OdDbObjectId> path;
    const int result = io->GetNestedEntity(io->FormatPrompt(prompt), picks.get(), pick, xform, path);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyError) // Enter
      break;
    if (result != kVyNormal)
      continue;
    picks->Clear();
    // The outermost reference of the pick decides.
    OdDbBlockReferencePtr outer;
    size_t at = 0;
    // The increment runs after the match, so the index ends one past the outermost reference. For
    // {P, I, L} the loop finds P at 0 and leaves 1, the place of the item I.
    for (; at < path.size() && outer.isNull(); ++at)
      outer = OdDbBlockReference::cast(path[at].openObject().get());
    if (outer.isNull())
    {
      io->PrintMessage(notAPattern());
      continue;
    }
    if (outer->objectId() == pattern)
    {
      // A pick that stops at the pattern has no further entry, hence the range check; it then
      // counts as no item.
      OdDbBlockReferencePtr item = at < path.size() ? OdDbBlockReference::cast(path[at].openObject().get())
                                                    : OdDbBlockReferencePtr();
      OdDbBlockTableRecordPtr block =
        item.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecord::cast(item->blockTableRecord().openObject().get());
      // Only a reference to an anonymous block is taken as an item. Other content of the pattern
      // is passed over without a message.
      if (block && block->isAnonymous())
      {
        items.push_back(item->objectId());
        // From the first accepted item on, the prompt also says that Enter continues.
        prompt = CVyString(QCoreApplication::translate(
          "CVyEditPatternHelper", "Specify the next elements in the pattern to be replaced or enter to continue."));
      }
      continue;
    }
    CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
    // A pick on a different pattern is ignored silently; the message is for entities that are no
    // pattern at all.
    if (!service || !service->IsAssocPattern(outer.get()))
      io->PrintMessage(notAPattern());
  }

  // Enter before an item was accepted ends the command normally, with nothing replaced.
  if (items.empty())
    return kVyNormal;
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  if (!service)
    return kVyError;
  // A failed replacement returns before the regeneration.
  if (!service->ReplaceItems(pattern, document->GetDatabase(), ids, items, basePoint))
    return kVyError;
  regenerate(context);
  return kVyNormal;
}
