/*
 * Keeps the state of a TRIM or EXTEND run: the context, the edges, the undo steps and the two
 * modes. Init must come first, as it ties the container to the document and picks its projection
 * item; Clear drops everything but those items, which lets each document keep its projection for
 * the next run. Edge changes go to the boundary and to the selection set together, so that the two
 * agree.
 */
#include "VyTrimExtendContainer.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"

CVyTrimExtendContainer& CVyTrimExtendContainer::operator=(const CVyTrimExtendContainer& other)
{
  if (this == &other)
    return *this;
  m_pContext = other.m_pContext;
  m_projectionType = other.m_projectionType;
  m_undoCounter = other.m_undoCounter;
  m_undoSnapshots = other.m_undoSnapshots;
  m_boundary = other.m_boundary;
  m_pBoundarySelectionSet = other.m_pBoundarySelectionSet;
  m_projectionItems = other.m_projectionItems;
  // The other object's pointer leads into its own map, and the old one here into entries just
  // replaced; Init sets it again.
  m_currentProjectionItem = nullptr;
  m_bExtendBoundaries = other.m_bExtendBoundaries;
  return *this;
}

bool CVyTrimExtendContainer::Init(int by, CVyCommandContext* context, bool extend)
{
  m_pContext = context;
  m_undoCounter = 0;
  m_pBoundarySelectionSet = nullptr;
  m_undoSnapshots.clear();
  m_boundary.Clear();
  CVyDocument* document = context ? context->getDocument() : nullptr;
  const std::pair<CVyDocument*, quint64> key(document, document ? document->GetSerial() : 0);
  // Items of documents that have gone are dropped as soon as their address is met again.
  for (auto it = m_projectionItems.begin(); it != m_projectionItems.end();)
    it = it->first.first == document && it->first != key ? m_projectionItems.erase(it) : std::next(it);
  // The map creates a default item for a new document. Its entries do not move when others are
  // added, so the pointer holds until this entry is erased or the map is assigned.
  m_currentProjectionItem = &m_projectionItems[key];
  m_projectionType = m_currentProjectionItem->Value();
  m_bExtendBoundaries = extend;
  return by == kTrim || by == kExtend;
}

void CVyTrimExtendContainer::Clear()
{
  m_pBoundarySelectionSet = nullptr;
  m_projectionType = Projection::kNone;
  m_undoCounter = 0;
  m_pContext = nullptr;
  m_undoSnapshots.clear();
  m_boundary.Clear();
  m_currentProjectionItem = nullptr;
  m_bExtendBoundaries = false;
}

CVyView* CVyTrimExtendContainer::getView() const
{
  return m_pContext ? GetActiveVyView(m_pContext) : nullptr;
}

int CVyTrimExtendContainer::decUndoCounter()
{
  // The counter stops at 0, which isUndoAvailable reads as nothing to undo.
  if (m_undoCounter >= 1)
    --m_undoCounter;
  return m_undoCounter;
}

void CVyTrimExtendContainer::startUndoRecord()
{
  CVyDocument* document = m_pContext ? m_pContext->getDocument() : nullptr;
  // Without a document neither the counter nor the snapshots change.
  if (!document)
    return;
  ++m_undoCounter;
  document->GetDatabase()->startUndoRecord();
  // The snapshot is a copy of the edges as they stand now, so this must be called before a step
  // changes them.
  m_undoSnapshots.push_back(*m_boundary.GetBoundaryEntities());
}

void CVyTrimExtendContainer::insertBoundarySubentPaths(const OdDbObjectId& id, const OdGeTol&)
{
  m_boundary.InsertPath(id);
  if (m_pBoundarySelectionSet)
    m_pBoundarySelectionSet->Add(id);
}

void CVyTrimExtendContainer::removeBoundarySubentPaths(const OdDbObjectId& id)
{
  m_boundary.RemovePath(id);
  if (m_pBoundarySelectionSet)
    m_pBoundarySelectionSet->Remove(id);
}

void CVyTrimExtendContainer::updateBoundarySubentRxPaths(const OdDbObjectId& id, const OdGeTol& tol)
{
  // Removing first drops paths that no longer fit the changed entity; inserting then derives them
  // anew.
  removeBoundarySubentPaths(id);
  insertBoundarySubentPaths(id, tol);
}

void CVyTrimExtendContainer::updateBoundarySubentRxPaths(const std::vector<OdDbObjectId>& ids, const OdGeTol& tol)
{
  for (const OdDbObjectId& id : ids)
    updateBoundarySubentRxPaths(id, tol);
}

void CVyTrimExtendContainer::setExtendBoundaries(bool extend)
{
  // The flag lasts until Clear, while the application setting keeps the choice beyond the run.
  m_bExtendBoundaries = extend;
  if (CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices())
    settings->SetInt(EdgeModeSetting(), extend ? 1 : 0);
}
