#include "CVyDocument.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCustomActionData.h"
#include "CVyView.h"

#include <QFileInfo>

CVyDocument::CVyDocument(const CVyString& fileName)
  : m_fileName(fileName),
    m_title(QFileInfo(fileName.toQString()).fileName()),
    m_database(new CVyDatabase()),
    m_view(std::make_unique<CVyView>()),
    m_recorder(std::make_unique<CVyActionRecorder>()),
    m_state(std::make_unique<CVyCommandState>())
{
}

CVyDocument::~CVyDocument() = default;

void CVyDocument::SetDatabase(CVyDatabasePtr database)
{
  if (database)
    m_database = database;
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

OdDbBlockTableRecordPtr GetActiveBlockTableRecord(CVyCommandContext* context)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!db)
    return OdDbBlockTableRecordPtr();
  return db->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
}
