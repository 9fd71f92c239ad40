/*
 * Extends the current selection with the entities that share the type and chosen properties of the
 * ones picked. Execute() prompts until it has a selection, then has getFilter() turn each picked
 * entity into a chain of group-code conditions and selects all that meets it. The settings mask
 * decides which conditions join the chain; the entity type is in it whatever the mask. Nodes come
 * from the document's allocator, and Execute() gives each chain back there after use.
 */
#include "VyQtCommandSelectMatching.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVyMainWindow.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbDimension.h"
#include "OdDbGenericDimension.h"
#include "OdDbMText.h"
#include "OdDbMemoryFiler.h"
#include "OdDbRasterImage.h"
#include "OdDbSymbolTable.h"
#include "OdDbText.h"
#include "VyDlgSelectMatching.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <unordered_set>

namespace
{
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyQtCommandSelectMatching", text, comment);
}

// Read anew at each call and not cached, so a change made between two prompts shows in the next
// one and in the filters built later.
int mask()
{
  return GetVySystemServices()->GetApplicationServices()->GetSelectMatchingMask();
}

QString yesNo(int mask, int bit)
{
  return (mask & bit) ? tr("Yes") : tr("No");
}

// The placeholders do not follow bit order: %1 takes bit 64 and %3 takes bit 1. A mask of 3 prints
// Yes for Layer (2) and LineColor (1) and No for the other six.
void printSettings(CVyUserIO* io, int m)
{
  io->PrintMessage(CVyString(tr("Active settings: Entity Style=%1 Layer=%2 LineColor=%3 LineStyle=%4 "
                                "LineScale=%5 LineWeight=%6 Name=%7 PrintStyle=%8")
                               .arg(yesNo(m, 64), yesNo(m, 2), yesNo(m, 1), yesNo(m, 4), yesNo(m, 8), yesNo(m, 16),
                                    yesNo(m, 128), yesNo(m, 32))));
}

// Links nodes behind the last one of a chain.
class ChainBuilder
{
public:
  explicit ChainBuilder(vyt_resbufW* head) : m_head(head), m_tail(head)
  {
    while (m_tail && m_tail->next)
      m_tail = m_tail->next;
  }
  // Null is ignored, so the createNodeFor... helpers can be passed in unchecked. Give it single
  // nodes: the tail becomes `node` itself, so anything linked behind it would be cut off by the
  // next append.
  void append(vyt_resbufW* node)
  {
    if (!node)
      return;
    if (m_tail)
      m_tail->next = node;
    else
      m_head = node;
    m_tail = node;
  }
  vyt_resbufW* head() const { return m_head; }

private:
  vyt_resbufW* m_head;
  vyt_resbufW* m_tail;
};

// The plot style type the entity writes (380): 0 by layer, 1 by block, 2 the dictionary
// default, 3 by object.
int plotStyleType(const OdDbEntity* entity)
{
  // The entity writes its DXF fields into a memory buffer, from which the first integer tag 380 is
  // taken. Without such a tag the result is -1, which getFilter() treats as no condition.
  OdDbTagBuffer buffer;
  OdDbMemoryFiler filer(buffer, entity->database(), OdDbDxfFiler::kCopyFiler);
  entity->dxfOutFields(&filer);
  for (const OdDbTagBuffer::Tag& tag : buffer.tags)
    if (tag.code == 380 && tag.kind == OdDbTagBuffer::kInt)
      return static_cast<int>(tag.i);
  return -1;
}

OdString dimensionKindName(const OdDbDimension* dimension)
{
  if (const OdDbGenericDimension* generic = OdDbGenericDimension::cast(dimension))
    return generic->kindClassName();
  return dimension->isA()->name();
}

// Dimensions get two conditions, the class name (100) and the style (3), because the kinds of
// dimension share one DXF type name. Texts and multiline texts get their text style (7); other
// entities add nothing.
void appendEntityStyle(ChainBuilder& chain, NodeAllocator* nodes, CVyDocument* document, const OdDbEntity* entity)
{
  if (const OdDbDimension* dimension = OdDbDimension::cast(entity))
  {
    chain.append(nodes->newTextNode(100, dimensionKindName(dimension).c_str()));
    chain.append(CVyQtCommandSelectMatching::createNodeForDimensionStyle(document, dimension->dimensionStyle()));
  }
  else if (const OdDbText* text = OdDbText::cast(entity))
    chain.append(CVyQtCommandSelectMatching::createNodeForTextStyle(document, text->textStyle()));
  else if (const OdDbMText* note = OdDbMText::cast(entity))
    chain.append(CVyQtCommandSelectMatching::createNodeForTextStyle(document, note->textStyle()));
}

void appendName(ChainBuilder& chain, NodeAllocator* nodes, CVyDocument* document, const OdDbEntity* entity)
{
  if (const OdDbRasterImage* image = OdDbRasterImage::cast(entity))
  {
    // An image is matched by the id of its definition, a block reference below by the name of its
    // block. Other types add no condition.
    if (!image->imageDefId().isNull())
      chain.append(CVyQtCommandSelectMatching::createNodeForXRef(document, image->imageDefId()));
  }
  else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity))
    chain.append(nodes->newTextNode(2, OdDbSymbolTableRecord::nameOf(reference->blockTableRecord()).c_str()));
}
} // namespace

OdString CVyQtCommandSelectMatching::localName() const
{
  return CVyString(tr("SELECTMATCHING", "Command Name: Needs to be unique and all uppercase."));
}

vyt_resbufW* CVyQtCommandSelectMatching::createNodeForDimensionStyle(CVyDocument* document, OdDbObjectId styleId)
{
  if (!document || styleId.isNull())
    return nullptr;
  return document->GetNodeAllocator()->newTextNode(3, OdDbSymbolTableRecord::nameOf(styleId).c_str());
}

vyt_resbufW* CVyQtCommandSelectMatching::createNodeForTextStyle(CVyDocument* document, OdDbObjectId styleId)
{
  if (!document || styleId.isNull())
    return nullptr;
  return document->GetNodeAllocator()->newTextNode(7, OdDbSymbolTableRecord::nameOf(styleId).c_str());
}

vyt_resbufW* CVyQtCommandSelectMatching::createNodeForXRef(CVyDocument* document, OdDbObjectId definitionId)
{
  if (!document || definitionId.isNull())
    return nullptr;
  // The node is made as 5006, the code for an entity name, and relabelled 340 so that the filter
  // compares it with the reference to the definition.
  vyt_resbufW* node = document->GetNodeAllocator()->newNode(5006);
  node->groupCode = 340;
  odVyObjectIdToName(definitionId, node->value.name);
  return node;
}

vyt_resbufW* CVyQtCommandSelectMatching::getFilter(CVyDocument* document, OdDbObjectId id)
{
  if (!document || id.isNull())
    return nullptr;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (!entity)
    return nullptr;
  NodeAllocator* nodes = document->GetNodeAllocator();
  // The type condition heads the chain, so with a mask of 0 entities match by type alone.
  ChainBuilder chain(nodes->buildList(5020, entity->isA()->dxfName().c_str(), 0));
  const int m = mask();
  if (m & CVyDlgSelectMatching::kLineColor)
  {
    // Indexed colours, including by-block and by-layer, are compared through group 62: red gives
    // 1, by-layer gives 256. A true colour has no index and goes to group 420 instead. A colour of
    // another kind adds no condition.
    const OdCmColor color = entity->color();
    if (color.isByACI() || color.isByBlock() || color.isByLayer())
    {
      vyt_resbufW* node = nodes->newNode(62);
      node->value.shortValue = static_cast<std::int16_t>(color.colorIndex());
      chain.append(node);
    }
    else if (color.isByColor())
    {
      vyt_resbufW* node = nodes->newNode(420);
      node->value.int32Value = static_cast<std::int32_t>(color.color());
      chain.append(node);
    }
  }
  if (m & CVyDlgSelectMatching::kLayer)
    chain.append(nodes->newTextNode(8, entity->layer().c_str()));
  if (m & CVyDlgSelectMatching::kLineStyle)
  {
    // The by-layer name is brought to the one spelling "BYLAYER" however the entity spells it;
    // other names pass unchanged.
    const OdString name = entity->linetype();
    chain.append(nodes->newTextNode(6, name.iCompare(L"ByLayer") == 0 ? L"BYLAYER" : name.c_str()));
  }
  if (m & CVyDlgSelectMatching::kLineScale)
  {
    vyt_resbufW* node = nodes->newNode(48);
    node->value.real = entity->linetypeScale();
    chain.append(node);
  }
  if (m & CVyDlgSelectMatching::kLineWeight)
  {
    vyt_resbufW* node = nodes->newNode(370);
    // The enumeration value itself is compared: 0.25 mm is 25, and by-layer is the negative value
    // -1, hence the signed type.
    node->value.shortValue = static_cast<std::int16_t>(entity->lineWeight());
    chain.append(node);
  }
  // Applies where PSTYLEMODE is 0, that is, in drawings with named plot styles. Types 0 to 2 are
  // fully described by the number; type 3 would also need the style's identity, so it adds no
  // condition.
  if ((m & CVyDlgSelectMatching::kPrintStyle) && !document->GetDatabase()->getPSTYLEMODE())
  {
    const int type = plotStyleType(entity.get());
    if (type >= 0 && type <= 2)
    {
      vyt_resbufW* node = nodes->newNode(380);
      node->value.shortValue = static_cast<std::int16_t>(type);
      chain.append(node);
    }
  }
  if (m & CVyDlgSelectMatching::kEntityStyle)
    appendEntityStyle(chain, nodes, document, entity.get());
  if (m & CVyDlgSelectMatching::kName)
    appendName(chain, nodes, document, entity.get());
  return chain.head();
}

int CVyQtCommandSelectMatching::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  if (!document || !document->GetDatabase())
    return kVyNormal;
  CVyKeywordArray keywords;
  keywords.Add(CVyString(L"_SEttings"),
                  CVyString(tr("SEttings", "Command Option: Upper- and Lowercase letters are relevant.")));
  keywords.Add(CVyString(L"_SIngle"),
                  CVyString(tr("SIngle", "!!! MUST BE IN SYNC WITH CVYUSERIOIMPL TRANSLATION !!! Command Option: "
                                         "Upper- and Lowercase letters are relevant.")));
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  // Kept across the loop: once "Single" is chosen, later prompts stay in that mode, also after a
  // visit to the settings.
  int mode = CVyUserIO::kSelectAsk;
  for (;;)
  {
    const int m = mask();
    io->SetInputFlagsAndKeywords(0, keywords);
    printSettings(io, m);
    const int result =
      io->DoSSGet(mode, set.get(), 0x7F1FF, CVyString(), CVyString(), nullptr, nullptr, false, 121, nullptr);
    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      if (keyword.EqualsNoCase(L"_SEttings"))
      {
        CVyMainWindow* main = GetVySystemServices()->GetMainWindow(false);
        CVyDlgSelectMatching dialog(main);
        dialog.init();
        dialog.exec();
      }
      else if (keyword.EqualsNoCase(L"_SIngle"))
        mode = CVyUserIO::kSelectSingle;
      continue;
    }
    // Cancel is passed on to the caller; other results without a selection end the command
    // normally. Neither changes the current selection.
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      return kVyNormal;
    break;
  }

  std::vector<OdDbObjectId> ids = set->Ids();
  // Sorting makes the order of the searches independent of the order of picking.
  std::sort(ids.begin(), ids.end());
  std::unique_ptr<CVySelectionSet> matches(CreateVySelectionSet(context));
  const int flags = matches->GetSelectionFlags();
  matches->SetSelectionFlags(flags | CVySelectionSet::kSelectAllFlags);
  std::vector<OdDbObjectId> found;
  std::unordered_set<OdDbStub*> seen;
  NodeAllocator* nodes = document->GetNodeAllocator();
  for (OdDbObjectId id : ids)
  {
    // `seen` holds matches, not picks. An entity found by an earlier filter has the same type and
    // chosen values, so its own filter would find the same set: of three alike lines picked, the
    // first one's search covers the other two.
    if (seen.count(id.stub()))
      continue;
    vyt_resbufW* chain = getFilter(document, id);
    matches->SelectAll(chain);
    // Filters of different picks can overlap, so an entity enters `found` on its first match
    // alone.
    for (OdDbObjectId match : matches->Ids())
      if (seen.insert(match.stub()).second)
        found.push_back(match);
    matches->Clear();
    nodes->releaseChain(chain);
  }
  matches->SetSelectionFlags(flags);
  CVySelectionSet* current = document->GetCurrentSelection();
  current->AddIds(found);
  // The count is that of the whole current selection, so it includes entities that were selected
  // before the command added its matches.
  io->PrintMessage(CVyString(tr("%1 item(s) selected").arg(current->Count())));
  matches->ClearAndUnhighlight();
  return kVyNormal;
}
