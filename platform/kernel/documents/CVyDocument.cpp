/*
 * Ties one drawing database to the objects that work on it: view, selections, entity index and
 * user input. The index and user input are made when first asked for, and BindUserIO hands the
 * user input the database, selection, working plane and index as they stand at that moment.
 * SetDatabase swaps the drawing and first drops what was built on the old one. The free functions
 * at the end go from a command context to its document and give null when either is missing.
 */
#include "CVyDocument.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCustomActionData.h"
#include "CVyCommandLine.h"
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "CVyWorkingSetWatch.h"

#include "OdDbEntity.h"
#include "OdGeExtents3d.h"
#include "VyLayerStates.h"

#include <QFileInfo>
#include <atomic>

namespace
{
// Incremented before use, so the first document gets 1 and 0 is never a document's serial.
std::atomic<quint64> g_lastSerial{0};

// The union of the boxes of all entities on layers that are not frozen: boxes (0,0)-(10,5) and
// (20,0)-(30,8) give (0,0)-(30,8). With no such entity the result stays in its initial, invalid
// state.
OdGeExtents3d activeSpaceExtents(CVyDatabase* database)
{
  OdGeExtents3d extents;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->GetActiveBlockId().openObject().get());
  if (!space)
    return extents;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdGeExtents3d one;
    OdDbEntityPtr entity = it->entity();
    // An entity may fail to open, or have no extents or invalid ones; it is passed over so that it
    // cannot spoil the union.
    if (entity && !VyLayerStates::IsOnFrozenLayer(entity.get()) && entity->getGeomExtents(one) == eOk &&
        one.isValidExtents())
      extents.addExt(one);
  }
  return extents;
}
} // namespace

CVyDocument::CVyDocument(const CVyString& fileName)
  : m_serial(++g_lastSerial),
    m_database(new CVyDatabase()),
    m_view(std::make_unique<CVyView>()),
    m_recorder(std::make_unique<CVyActionRecorder>()),
    m_state(std::make_unique<CVyCommandState>()),
    m_inputPointManager(std::make_unique<CVyInputPointManager>()),
    m_currentSelection(std::make_unique<CVySelectionSet>()),
    m_nodeAllocator(std::make_unique<NodeAllocator>())
{
  m_currentSelection->SetDocument(this);
  m_workingSet = std::make_unique<CVySelectionSet>();
  m_workingSet->SetDocument(this);
  m_workingSet->SetLockedLayersAllowed(true);
  // What the user selected is kept as selected; a command that changes entities refuses
  // those on locked layers when it takes them.
  m_currentSelection->SetLockedLayersAllowed(true);
  if (!fileName.isEmpty())
    SetFileName(fileName);
}

// The path is kept in the database's file data, not in the document, so SetDatabase replaces it
// along with the drawing. The title goes the same way.
CVyString CVyDocument::GetFileName() const
{
  return m_database->GetFileData()->GetFullPath();
}

void CVyDocument::SetFileName(const CVyString& fileName)
{
  m_database->GetFileData()->SetFullPath(fileName);
}

CVyString CVyDocument::GetTitle() const
{
  return m_database->GetFileData()->GetDisplayName();
}

void CVyDocument::SetTitle(const CVyString& title)
{
  m_database->GetFileData()->SetAutoName(title);
}

// The user input and the index refer to the drawing: they go before it.
CVyDocument::~CVyDocument()
{
  // The user input goes before the selection and index because BindUserIO gave it plain pointers
  // to both.
  m_workingSetWatch.reset();
  m_userIO.reset();
  m_currentSelection.reset();
  m_index.reset();
}

// A null database is ignored and the present drawing stays.
void CVyDocument::SetDatabase(CVyDatabasePtr database)
{
  if (!database)
    return;
  // Both were built on the old database's address, and the assignment below may release its last
  // reference.
  m_index.reset();
  m_workingSetWatch.reset();
  // The entities selected belong to the drawing that goes.
  m_currentSelection->ClearAndUnhighlight();
  m_database = database;
  m_hasDrawing = true;
  if (m_userIO)
    m_userIO->SetDatabase(m_database.get());
  // Also without a window the view shows the drawing just loaded, so that pick boxes and
  // apertures mean what they mean on screen.
  m_view->ZoomExtents(activeSpaceExtents(m_database.get()));
}

// The old watch ends before a new one starts, so two never feed the working set at once. Entities
// already in the set are not touched here.
void CVyDocument::SetWorkingSpace(const OdDbObjectId& space)
{
  m_workingSetWatch.reset();
  if (!space.isNull())
    m_workingSetWatch = std::make_unique<CVyWorkingSetWatch>(m_database.get(), space, m_workingSet.get());
}

OdDbObjectId CVyDocument::GetWorkingSpace() const
{
  return m_workingSetWatch ? m_workingSetWatch->space() : OdDbObjectId();
}

// Switching from model space to a layout makes the next call rebuild the index, after which
// pointers returned earlier are no longer valid.
CVyEntityIndex* CVyDocument::GetEntityIndex()
{
  const OdDbObjectId space = m_database->GetActiveBlockId();
  if (!m_index || m_index->database() != m_database.get() || m_index->space() != space)
  {
    m_index.reset();
    m_index = std::make_unique<CVyEntityIndex>(m_database.get(), space);
  }
  return m_index.get();
}

// An existing user input is returned as last bound, its plane and index not refreshed; BindUserIO
// does that.
CVyUserIO* CVyDocument::getUserIO()
{
  if (!m_userIO)
    return BindUserIO(CVyCommandLine::Current());
  return m_userIO.get();
}

CVyUserIO* CVyDocument::BindUserIO(CVyCommandLine* commandLine)
{
  if (!m_userIO || m_userIO->CommandLine() != commandLine)
  {
    // Built apart from the old one, whose last point must be read before it is replaced.
    auto userIO = std::make_unique<CVyUserIO>(commandLine);
    if (m_userIO)
      userIO->SetLastPoint(m_userIO->GetLastPoint());
    m_userIO = std::move(userIO);
  }
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  m_database->GetUcs(origin, xAxis, yAxis);
  m_userIO->SetDatabase(m_database.get());
  m_userIO->SetCurrentSelection(m_currentSelection.get());
  m_userIO->SetUcs(origin, xAxis, yAxis);
  // Fetched at each binding because this call may replace the index; the input point manager and
  // the user input must share the same one.
  CVyEntityIndex* index = GetEntityIndex();
  m_inputPointManager->SetIndex(index);
  m_userIO->SetInputPointManager(m_inputPointManager.get());
  m_userIO->SetEntityIndex(index);
  return m_userIO.get();
}

CVyView* GetActiveVyView(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  return document ? document->GetActiveView() : nullptr;
}

CVyDatabase* GetActiveVyDatabase(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

OdDbSymbolTablePtr GetActiveTextStyleTable(CVyCommandContext* context)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  return db ? OdDbSymbolTablePtr(db->getTextStyleTableId().openObject()) : OdDbSymbolTablePtr();
}

OdDbBlockTableRecordPtr GetActiveBlockTableRecord(CVyCommandContext* context)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!db)
    return OdDbBlockTableRecordPtr();
  // A failed open throws here, so null means only that there is no document.
  return db->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
}
