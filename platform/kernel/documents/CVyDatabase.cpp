/*
 * Extends the drawing database with what the host needs around it: loading and saving with file
 * data, coordinate system access, undo flags, per-object state bits and command records. Loading
 * fills a fresh database and returns null with a message on failure; the file data it attaches is
 * what Save later falls back on for path and format. Coordinate system calls all go through the
 * active viewport, with GetUcs as the base for the normal and the matrices. State bits and command
 * records live in maps beside the drawing.
 */
#include "CVyDatabase.h"
#include "CVyDbExtension.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"

#include "OdAbstractViewPE.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdRxClass.h"
#include "OdStreamBuf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

VYRX_DEFINE_MEMBERS(CVyDatabase, OdDbDatabase)

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDatabase", text);
}

// Gives a null pointer when there is no active viewport; callers must test for it before asking
// for the view extension.
OdDbObjectPtr openActiveViewport(const CVyDatabase* db, OdDb::OpenMode mode)
{
  OdDbObjectId id = db->GetActiveViewportId();
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

OdAbstractViewPEPtr viewExtension(const OdDbObject* view)
{
  return view->x(OdAbstractViewPE::desc());
}
} // namespace

CVyDatabase::CVyDatabase() : CVyDatabase(true) {}

const wchar_t* const CVyDatabase::kAutoSaveEntry = L"AUTOSAVE";

CVyDatabase::CVyDatabase(bool buildDefaultDrawing) : OdDbDatabase(buildDefaultDrawing)
{
  // The watch keeps the address of this entry, so the entry must stay in m_namedData, unmoved,
  // while the reactor is attached.
  m_changeWatch.autoSave = &m_namedData.Add(CVyString(kAutoSaveEntry));
  addReactor(&m_changeWatch);
}

CVyDatabase::~CVyDatabase()
{
  // The watch is a member and is destroyed before the base class, so it has to be detached here,
  // while it still exists.
  removeReactor(&m_changeWatch);
}

// The map keeps ownership, and an unknown name gives null.
CVyHistoryStack* CVyDatabase::GetCommandRecord(const CVyString& name) const
{
  const auto it = m_commandRecords.find(name.toQString());
  return it == m_commandRecords.end() ? nullptr : it->second.get();
}

// Replacing a record destroys the earlier one, so pointers got from GetCommandRecord for that name
// become invalid.
void CVyDatabase::SetCommandRecord(const CVyString& name, std::unique_ptr<CVyHistoryStack> record)
{
  m_commandRecords[name.toQString()] = std::move(record);
}

// The database does not know its document, so it searches the open ones for the one holding it. A
// command run by a script gives 0x1 | 0x4 = 5; a database without a document gives 0.
OdInt16 CVyDatabase::getCMDACTIVE() const
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* documents = services ? services->GetDocumentManager() : nullptr;
  if (!documents)
    return 0;
  for (int i = 0; i < documents->GetDocumentCount(); ++i)
  {
    CVyDocument* document = documents->GetDocument(i);
    if (document && document->GetDatabase() == this)
      return static_cast<OdInt16>(document->GetCommandState()->Word());
  }
  return 0;
}

CVyDatabasePtr CVyDatabase::LoadFile(const CVyString& path, const wchar_t*, const CVyString&, CVyString* error,
                                     std::vector<CVyString>* leftOut)
{
  return Read(path, false, error, leftOut);
}

CVyDatabasePtr CVyDatabase::LoadStream(OdStreamBuf* stream, bool, const CVyString&, CVyString* error)
{
  // Built without the default drawing, since the reader supplies the contents.
  CVyDatabasePtr db(new CVyDatabase(false));
  try
  {
    db->readFile(stream);
  }
  catch (const OdError& e)
  {
    if (error)
      *error = e.description();
    return CVyDatabasePtr();
  }
  // A stream carries no separate path, so its file name serves for the file data.
  const CVyString path(stream->fileName());
  db->m_fileData = CVyFileData::CreateForFile(path, db->originalFileVersion());
  if (CVyDbExtension* extension = GetVyDbExtension())
    extension->CountUnsupportedObjects(db.get());
  return db;
}

CVyDatabasePtr CVyDatabase::RecoverFile(const CVyString& path, const wchar_t*, const CVyString&, CVyString* error,
                                        std::vector<CVyString>* leftOut)
{
  return Read(path, true, error, leftOut);
}

// Shared by LoadFile and RecoverFile, which differ only in the recover flag. Reader errors arrive
// as OdError and are turned into a message and a null result.
CVyDatabasePtr CVyDatabase::Read(const CVyString& path, bool recover, CVyString* error, std::vector<CVyString>* leftOut)
{
  auto fail = [&](const QString& message) {
    if (error)
      *error = CVyString(message);
    return CVyDatabasePtr();
  };
  const QFileInfo info(path.toQString());
  if (!info.exists())
    return fail(tr("The drawing %1 does not exist.").arg(path.toQString()));
  if (!info.isFile())
    return fail(tr("%1 is not a drawing file.").arg(path.toQString()));

  // A fresh, empty database is filled by the reader; the caller's drawing is never touched.
  CVyDatabasePtr db(new CVyDatabase(false));
  try
  {
    if (recover)
      db->recoverFile(path);
    else
      db->readFile(path);
  }
  catch (const OdError& e)
  {
    return fail(e.description().toQString());
  }
  // Warnings are appended, so entries the caller already has in the list stay.
  if (leftOut)
    for (const OdDbReadWarning& w : db->readWarnings())
      leftOut->push_back(CVyString(w.message()));
  db->m_fileData = CVyFileData::CreateForFile(path, db->originalFileVersion());
  if (CVyDbExtension* extension = GetVyDbExtension())
    extension->CountUnsupportedObjects(db.get());
  return db;
}

// Only the last suffix is replaced: plan.v2.dwg becomes plan.v2.bak in the same folder.
CVyString CVyDatabase::BackupName(const CVyString& path)
{
  const QFileInfo info(path.toQString());
  return CVyString(info.dir().filePath(info.completeBaseName() + QStringLiteral(".bak")));
}

// Writes to the target, or to the drawing's own file when none is given. The order matters:
// backup, write, then bookkeeping, so a failed step returns before the drawing's file data or its
// modified mark change.
bool CVyDatabase::Save(const CVyFileData* target, bool suppressBackup, CVyString* error)
{
  const CVyFileData& to = target ? *target : *m_fileData;
  auto fail = [&](const QString& message) {
    if (error)
      *error = CVyString(message);
    return false;
  };
  const QString path = to.GetFullPath().toQString();
  if (path.isEmpty())
    return fail(tr("The drawing has no file name."));
  if (!suppressBackup && QFileInfo(path).isFile())
  {
    const QString backup = BackupName(to.GetFullPath()).toQString();
    // QFile::copy does not overwrite an existing file, so the previous backup has to go first.
    QFile::remove(backup);
    if (!QFile::copy(path, backup))
      return fail(tr("Cannot write the backup file %1.").arg(backup));
  }
  // Every type other than DXF is written as DWG.
  const OdDb::SaveType type = to.GetFileType() == CVyFileData::kDxf ? OdDb::kDxf : OdDb::kDwg;
  try
  {
    writeFile(OdString(path), type, to.GetDwgVersion());
  }
  catch (const OdError& e)
  {
    return fail(e.description().toQString());
  }
  // Adopted only after the write succeeded, so a failed save to another file leaves the drawing
  // tied to its old one.
  if (target)
    m_fileData->Copy(*target);
  m_fileData->SetFullPath(CVyString(path));
  m_fileData->SetDwgVersion(writtenVersion(to.GetDwgVersion()));
  m_fileData->SetReadOnly(false);
  // Marks the drawing as unmodified, now that the file matches it.
  setDBMOD(0);
  return true;
}

// Takes a snapshot of the header variables; a formatter obtained earlier does not follow later
// changes. A nonzero ANGDIR means clockwise angles.
CVyUnitsFormatter CVyDatabase::GetUnitsFormatter() const
{
  CVyUnitsFormatter units;
  units.SetLinearUnits(getLUNITS(), getLUPREC());
  units.SetAngularUnits(getAUNITS(), getAUPREC());
  units.SetAngleBase(getANGBASE(), getANGDIR() != 0);
  return units;
}

bool CVyDatabase::IsModelLayoutActive() const
{
  return getTILEMODE();
}

OdDbObjectId CVyDatabase::GetActiveBlockId() const
{
  return IsModelLayoutActive() ? getModelSpaceId() : getPaperSpaceId();
}

// The hint wins only if it opens as a viewport table record. Anything else, a paper space viewport
// entity included, falls through to the record named *Active.
OdDbObjectId CVyDatabase::GetActiveViewportId(OdDbObjectId hint) const
{
  if (!hint.isNull())
  {
    OdDbObjectPtr hinted = hint.openObject();
    if (hinted && hinted->isKindOf(OdDbViewportTableRecord::desc()))
      return hint;
  }
  OdDbObjectPtr table = getViewportTableId().openObject();
  auto* viewports = dynamic_cast<OdDbViewportTable*>(table.get());
  return viewports ? viewports->getAt(L"*Active") : OdDbObjectId::kNull;
}

// Without an active viewport the result is the world coordinate system, so reading always yields
// usable axes, whereas SetUcs throws.
void CVyDatabase::GetUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  OdDbObjectPtr vp = openActiveViewport(this, OdDb::kForRead);
  if (!vp)
  {
    origin = OdGePoint3d::kOrigin;
    xAxis = OdGeVector3d::kXAxis;
    yAxis = OdGeVector3d::kYAxis;
    return;
  }
  viewExtension(vp)->getUcs(vp, origin, xAxis, yAxis);
}

void CVyDatabase::SetUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  OdDbObjectPtr vp = openActiveViewport(this, OdDb::kForWrite);
  // Thrown before anything is written, so the header and the viewport cannot drift apart here.
  if (!vp)
    throw OdError(eKeyNotFound, L"The drawing has no active viewport");
  viewExtension(vp)->setUcs(vp, origin, xAxis, yAxis);
  // The header keeps the model-space coordinate system as well; files carry it there.
  setUCSORG(origin);
  // The header stores directions as points, hence the conversion.
  setUCSXDIR(OdGePoint3d(xAxis.x, xAxis.y, xAxis.z));
  setUCSYDIR(OdGePoint3d(yAxis.x, yAxis.y, yAxis.z));
}

OdGeVector3d CVyDatabase::GetUcsNormal() const
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
  GetUcs(origin, x, y);
  return x.crossProduct(y).normal();
}

// Axes are normalized so the matrix carries no scale. With origin (10,0,0), x (0,1,0) and y
// (-1,0,0), the UCS point (1,0,0) maps to world (10,1,0).
OdGeMatrix3d CVyDatabase::GetUcsToWorld() const
{
  OdGePoint3d origin;
  OdGeVector3d x, y;
  GetUcs(origin, x, y);
  OdGeMatrix3d m;
  m.setCoordSystem(origin, x.normal(), y.normal(), x.crossProduct(y).normal());
  return m;
}

OdGeMatrix3d CVyDatabase::GetWorldToUcs() const
{
  return GetUcsToWorld().inverse();
}

OdInt16 CVyDatabase::GetUndoControlFlags() const
{
  return OdInt16(getSysVarInt(L"UNDOCTL"));
}

void CVyDatabase::SetUndoControlFlags(OdInt16 flags)
{
  // Recording is switched off so that changing the flags is not itself an undo step. The earlier
  // state is restored rather than plain "on", because the caller may already have disabled it.
  const bool off = isUndoRecordingDisabled();
  disableUndoRecording(true);
  setSysVarInt(L"UNDOCTL", flags);
  disableUndoRecording(off);
}

// Hide takes precedence when both flags are set, and with neither the entity stays as it is. Only
// the kHiddenSource flag is touched, so other reasons for hiding remain.
void CVyDatabase::HideEntity(OdDbEntity* entity, bool hide, bool show)
{
  if (!entity)
    return;
  if (hide)
    entity->setTempHiddenFlags(kHiddenSource, true);
  else if (show)
    entity->setTempHiddenFlags(kHiddenSource, false);
}

void CVyDatabase::SetObjectState(const OdDbObjectId& id, OdUInt32 setMask, OdUInt32 clearMask)
{
  if (id.isNull())
    return;
  OdUInt32& state = m_objectStates[id.stub()];
  // Clearing comes first, so a bit in both masks ends up set: state 8 with clear 8 and set 9 gives
  // 9.
  state = (state & ~clearMask) | setMask;
  // Zero states are not kept, which limits the map to objects that have a bit set; GetObjectState
  // reports 0 for absent ones.
  if (state == 0)
    m_objectStates.erase(id.stub());
}

OdUInt32 CVyDatabase::GetObjectState(const OdDbObjectId& id) const
{
  const auto it = m_objectStates.find(id.stub());
  return it == m_objectStates.end() ? 0 : it->second;
}

// Clears bit 8 on every object and keeps the others: 12 becomes 4, while a plain 8 becomes 0 and
// its entry goes.
void CVyDatabase::ResetObjectStates()
{
  for (auto it = m_objectStates.begin(); it != m_objectStates.end();)
  {
    it->second &= ~OdUInt32(8);
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    it = it->second == 0 ? m_objectStates.erase(it) : std::next(it);
  }
}
