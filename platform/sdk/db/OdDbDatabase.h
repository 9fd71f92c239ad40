#pragma once
#include "OdDb.h"
#include "OdDbObject.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <memory>
#include <vector>

class OdCmColor;
class OdDbDatabase;
class OdDbDatabaseImpl;
class OdDbDimStyleTableRecord;
class OdDbHostAppServices;
class OdDbIdMapping;
class OdStreamBuf;
class QByteArray;
class OdGePoint3d;
class OdGePoint2d;
class OdGeMatrix3d;
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;
typedef std::vector<OdDbObjectId> OdDbObjectIdArray;

// Told of what happens to the objects of a database, so that indexes and palettes can follow.
class OdDbDatabaseReactor
{
public:
  virtual ~OdDbDatabaseReactor() = default;
  virtual void objectAppended(const OdDbDatabase* db, const OdDbObject* object) {}
  virtual void objectModified(const OdDbDatabase* db, const OdDbObject* object) {}
  virtual void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) {}
  virtual void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) {}
  virtual void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) {}
  virtual void goingToDeleteObject(const OdDbDatabase* db, const OdDbObject* object) {}
  virtual void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) {}
};

// An entity of a file that was read without it: the file's name for its class, its handle
// (0 when the file gives none), the line where it starts and why it was left out.
struct OdDbReadWarning
{
  OdString className;
  OdUInt64 handle = 0;
  OdUInt32 line = 0;
  OdString reason;
  bool repaired = false; // kept, set right; otherwise left out
  // In plain words, for the person who opened the file.
  OdString message() const;
};

// A drawing: its objects by id and handle, symbol tables, dictionaries, header variables,
// undo history and files.
class OdDbDatabase : public OdRxObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbDatabase);
  // A new drawing with the standard tables, records, dictionaries and layouts.
  OdDbDatabase();
  // buildDefaultDrawing false gives an empty database for a reader to fill.
  explicit OdDbDatabase(bool buildDefaultDrawing);
  ~OdDbDatabase() override;
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;

  // Objects and handles.
  // Makes `object` resident with a new handle (or the given one) and the given owner.
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             OdDbHandle handle = OdDbHandle());
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
  OdDbHandle handseed() const;
  std::size_t numObjects() const;

  // Tables, dictionaries and standard records.
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getNamedObjectsDictionaryId() const;
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getGroupDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = false);
  // CMLSTYLE as the multiline style it names (the header keeps the name): null when the
  // drawing has no style of that name.
  OdDbObjectId getCMLSTYLE() const;
  void setCMLSTYLE(OdDbObjectId style);
  // For each id, the number of hard references the drawing holds to it (counts[i] is added to,
  // so the caller starts at 0): the hard pointers and hard owners of every object that is not
  // erased, each dimension's style, and the header's current styles, layer and linestyle, the
  // current multiline style twice (the header names it and every new multiline takes it).
  void countHardReferences(const OdDbObjectIdArray& ids, std::vector<OdUInt32>& counts) const;
  OdDbObjectId getTableStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMLeaderStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMaterialDictionaryId(bool createIfNotFound = false);
  // The standard materials of the material dictionary; null when the drawing lacks them.
  OdDbObjectId byLayerMaterial() const;
  OdDbObjectId byBlockMaterial() const;
  OdDbObjectId globalMaterial() const;
  OdDbObjectId getVisualStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getScaleListDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLayerDefpointsId(bool createIfNotFound = false);
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  // Loads the definition of a linestyle file (name compared without case) into the linestyle
  // table. duplicateMode 0 adds a new record (eDuplicateKey when the name exists), 1 keeps an
  // existing one, 2 replaces its definition. The file is read as Latin-1 (encoding 0). A
  // missing or bad definition throws OdError(eUndefinedLineType); a file that cannot be read,
  // OdError(eCantOpenFile).
  void loadLineTypeFile(const OdString& name, const OdString& fileName, int duplicateMode = 0, int encoding = 0);
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  OdDbObjectId getRegAppAcadId() const;
  // The registered application of that name, added when missing (undoably).
  OdDbObjectId registerApp(const OdString& appName);

  OdDbHostAppServices* appServices() const;
  void setAppServices(OdDbHostAppServices* services);

  // Header variables by name: unknown names raise OdError(eSystemVariableUnknown), a value
  // of the wrong type OdError(eSystemVariableWrongType). Writes are recorded for undo.
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* value);
  bool hasSysVar(const OdString& name) const;
  std::vector<OdString> sysVarNames() const;
  OdInt32 getSysVarInt(const OdString& name) const;
  double getSysVarDouble(const OdString& name) const;
  OdString getSysVarString(const OdString& name) const;
  OdGePoint3d getSysVarPoint(const OdString& name) const;
  void setSysVarInt(const OdString& name, OdInt32 value);
  void setSysVarDouble(const OdString& name, double value);
  void setSysVarString(const OdString& name, const OdString& value);
  void setSysVarPoint(const OdString& name, const OdGePoint3d& value);

#define VYDB_SYSVAR_INT(N)                                     \
  OdInt16 get##N() const { return OdInt16(getSysVarInt(L## #N)); } \
  void set##N(OdInt16 v) { setSysVarInt(L## #N, v); }
#define VYDB_SYSVAR_BOOL(N)                                 \
  bool get##N() const { return getSysVarInt(L## #N) != 0; } \
  void set##N(bool v) { setSysVarInt(L## #N, v ? 1 : 0); }
#define VYDB_SYSVAR_DOUBLE(N)                                 \
  double get##N() const { return getSysVarDouble(L## #N); } \
  void set##N(double v) { setSysVarDouble(L## #N, v); }
#define VYDB_SYSVAR_POINT(N)                                       \
  OdGePoint3d get##N() const { return getSysVarPoint(L## #N); } \
  void set##N(const OdGePoint3d& v) { setSysVarPoint(L## #N, v); }
#define VYDB_SYSVAR_STRING(N)                                   \
  OdString get##N() const { return getSysVarString(L## #N); } \
  void set##N(const OdString& v) { setSysVarString(L## #N, v); }
  VYDB_SYSVAR_INT(LUNITS) VYDB_SYSVAR_INT(LUPREC) VYDB_SYSVAR_INT(AUNITS) VYDB_SYSVAR_INT(AUPREC)
  VYDB_SYSVAR_INT(PDMODE) VYDB_SYSVAR_INT(ANGDIR) VYDB_SYSVAR_INT(INSUNITS) VYDB_SYSVAR_INT(OSMODE)
  VYDB_SYSVAR_INT(SPLINETYPE) VYDB_SYSVAR_INT(SPLINESEGS) VYDB_SYSVAR_INT(SURFTAB1) VYDB_SYSVAR_INT(SURFTAB2)
  VYDB_SYSVAR_INT(ISOLINES) VYDB_SYSVAR_INT(MEASUREMENT) VYDB_SYSVAR_INT(ATTMODE) VYDB_SYSVAR_INT(UCSICON)
  VYDB_SYSVAR_INT(PSLTSCALE) VYDB_SYSVAR_INT(CMLJUST) VYDB_SYSVAR_INT(PLINETYPE) VYDB_SYSVAR_INT(DIMASSOC)
  VYDB_SYSVAR_INT(DIMZIN) VYDB_SYSVAR_INT(UNITMODE) VYDB_SYSVAR_INT(MIRRHATCH)
  VYDB_SYSVAR_INT(QAFLAGS)
  VYDB_SYSVAR_BOOL(TILEMODE) VYDB_SYSVAR_BOOL(MIRRTEXT) VYDB_SYSVAR_BOOL(PLINEGEN) VYDB_SYSVAR_BOOL(ORTHOMODE)
  VYDB_SYSVAR_BOOL(FILLMODE) VYDB_SYSVAR_BOOL(QTEXTMODE) VYDB_SYSVAR_BOOL(REGENMODE) VYDB_SYSVAR_BOOL(LIMCHECK)
  VYDB_SYSVAR_BOOL(PELLIPSE) VYDB_SYSVAR_BOOL(USRTIMER) VYDB_SYSVAR_BOOL(VISRETAIN) VYDB_SYSVAR_BOOL(PSTYLEMODE)
  VYDB_SYSVAR_BOOL(LWDISPLAY)
  VYDB_SYSVAR_DOUBLE(THICKNESS) VYDB_SYSVAR_DOUBLE(ELEVATION) VYDB_SYSVAR_DOUBLE(PLINEWID)
  VYDB_SYSVAR_DOUBLE(ANGBASE) VYDB_SYSVAR_DOUBLE(PDSIZE) VYDB_SYSVAR_DOUBLE(TEXTSIZE)
  VYDB_SYSVAR_DOUBLE(FILLETRAD) VYDB_SYSVAR_DOUBLE(OFFSETDIST) VYDB_SYSVAR_DOUBLE(CHAMFERA) VYDB_SYSVAR_DOUBLE(CHAMFERB)
  VYDB_SYSVAR_DOUBLE(CHAMFERC) VYDB_SYSVAR_DOUBLE(CHAMFERD) VYDB_SYSVAR_DOUBLE(LTSCALE)
  VYDB_SYSVAR_DOUBLE(CELTSCALE) VYDB_SYSVAR_DOUBLE(TRACEWID) VYDB_SYSVAR_DOUBLE(SKETCHINC)
  VYDB_SYSVAR_DOUBLE(CMLSCALE) VYDB_SYSVAR_DOUBLE(DIMSCALE) VYDB_SYSVAR_DOUBLE(CIRCLERAD)
  VYDB_SYSVAR_DOUBLE(DONUTID) VYDB_SYSVAR_DOUBLE(DONUTOD) VYDB_SYSVAR_DOUBLE(PERIMETER)
  VYDB_SYSVAR_DOUBLE(LASTANGLE) VYDB_SYSVAR_DOUBLE(CANNOSCALEVALUE) VYDB_SYSVAR_DOUBLE(FACETRES)
  VYDB_SYSVAR_POINT(INSBASE) VYDB_SYSVAR_POINT(EXTMIN) VYDB_SYSVAR_POINT(EXTMAX) VYDB_SYSVAR_POINT(LASTPOINT)
  VYDB_SYSVAR_POINT(LIMMIN) VYDB_SYSVAR_POINT(LIMMAX) VYDB_SYSVAR_POINT(UCSORG) VYDB_SYSVAR_POINT(UCSXDIR)
  VYDB_SYSVAR_POINT(UCSYDIR)
  VYDB_SYSVAR_STRING(MENU) VYDB_SYSVAR_STRING(DWGCODEPAGE) VYDB_SYSVAR_STRING(PROJECTNAME)
  VYDB_SYSVAR_STRING(HYPERLINKBASE)
#undef VYDB_SYSVAR_INT
#undef VYDB_SYSVAR_BOOL
#undef VYDB_SYSVAR_DOUBLE
#undef VYDB_SYSVAR_POINT
#undef VYDB_SYSVAR_STRING

  // Current properties that new entities take (stored by name, as the file header does).
  OdDbObjectId getCLAYER() const;
  void setCLAYER(OdDbObjectId layer);
  OdDbObjectId getCELTYPE() const;
  void setCELTYPE(OdDbObjectId linetype);
  // The material of new entities, an entry of the material dictionary; null when the
  // dictionary has no entry of that name.
  OdDbObjectId getCMATERIAL() const;
  void setCMATERIAL(OdDbObjectId material);
  OdDbObjectId getTEXTSTYLE() const;
  void setTEXTSTYLE(OdDbObjectId style);
  OdDbObjectId getDIMSTYLE() const;
  void setDIMSTYLE(OdDbObjectId style);
  // The current dimension variables as a style record holds them. getDimstyleData fills the
  // record (open for write) from the header, whose references are names: a name the drawing
  // lacks gives the null id (DIMTXSTY: the standard text style). setDimstyleData writes the
  // record's values into the header (a null reference as an empty name); DIMSTYLE stays.
  void getDimstyleData(OdDbDimStyleTableRecord* record) const;
  void setDimstyleData(const OdDbDimStyleTableRecord* record);
  void setDimstyleData(OdDbObjectId style);
  OdCmColor getCECOLOR() const;
  void setCECOLOR(const OdCmColor& color);
  OdDb::LineWeight getCELWEIGHT() const;
  void setCELWEIGHT(OdDb::LineWeight weight);
  OdInt32 getCETRANSPARENCY() const;
  void setCETRANSPARENCY(OdInt32 transparency);

  // Undo and redo. Every startUndoRecord opens one step, even one that records nothing; undo
  // reverts the newest step (an empty one changes nothing) and redo brings back the newest
  // undone one. A change after an undo clears the redo list. An undo or redo that cannot be
  // applied raises its error and leaves the drawing and both lists as they were.
  void startUndoRecord();
  bool hasUndo() const;
  void undo();
  bool hasRedo() const;
  void redo();
  void clearUndo();
  // true opens a block (at the record just started, when nothing is in it yet), false closes
  // the newest one. While a block is open its steps undo one
  // at a time, and undo raises OdError(eUndoGroupStart), 290, at its start; once closed, its
  // steps are one step, inside the block or command group around it if there is one.
  void blockUndoRecording(bool begin);
  bool isUndoBlockStarted() const;
  void setUndoMark();
  int getUNDOMARKS() const;
  // Undoes back to and including the newest marked record.
  void undoBack();
  void disableUndoRecording(bool disable);
  bool isUndoRecordingDisabled() const;
  int numUndoRecords() const;
  // A record of its own for work that must leave no trace in the history (a copy written
  // while the user works): rollbackOwnUndoRecord reverts what was recorded since
  // beginOwnUndoRecord, drops the record and leaves the redo list and the recording state as
  // they were before. They do not nest.
  void beginOwnUndoRecord();
  void rollbackOwnUndoRecord();

  // A step of the host's own state (an editing session opened or closed) kept in the current
  // undo record: undo calls its undo(), redo its redo(), in the order of the record's changes.
  class UndoAction
  {
  public:
    virtual ~UndoAction() = default;
    virtual void undo(OdDbDatabase* database) = 0;
    virtual void redo(OdDbDatabase* database) = 0;
  };
  // Nothing is kept while undo is not recording.
  void recordUndoAction(std::shared_ptr<UndoAction> action);

  // The host's group around one command: a block of its own, closed by endCommandUndo with the
  // blocks the command left open, so that the whole command is one step. With revert, all the
  // command changed is reverted and leaves no step. Once the outermost group has ended, changes
  // are not recorded until the next startUndoRecord: they belong to no command. Blocks are not
  // command groups: isUndoBlockStarted and blockUndoRecording(false) do not see them.
  void beginCommandUndo();
  void endCommandUndo(bool revert);

  // The erased-objects record: the objects that the latest command group which erased
  // anything erased, in the order erased (what UNDELETE brings back). Undo and redo add
  // nothing to it, nor do erasures while its recording is off (a command rebuilding the
  // contents of a block as an internal step).
  const std::vector<OdDbObjectId>& erasedObjects() const;
  void setErasedObjectsRecording(bool on);
  bool isErasedObjectsRecording() const;

  // Transactions: abortTransaction gives back the objects and header variables as they were
  // at the start of the newest open transaction. They are apart from undo: the undo record
  // still holds the change, and undoing it after an abort changes nothing.
  void startTransaction();
  void endTransaction();
  void abortTransaction();
  int numActiveTransactions() const;

  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);

  // Files. readFile replaces the contents of this database with the drawing in the file, or
  // raises OdError naming the file (and the line for a damaged file) and leaves it unchanged.
  // An entity whose values describe nothing (a circle without radius, a polyline without
  // vertices) does not refuse the file: it is left out and reported in readWarnings().
  void readFile(const OdString& path);
  // The same from a stream, read from where it stands to its end; the drawing takes the
  // stream's file name.
  void readFile(OdStreamBuf* stream);
  // The same for a damaged file: what stands outside the sections, or after a section that
  // never ends, is left out and reported in readWarnings() instead of refusing the file.
  void recoverFile(const OdString& path);
  // What the last readFile left out, in the order of the file.
  const std::vector<OdDbReadWarning>& readWarnings() const;
  // Writes a DXF file through a temporary file renamed over the target, so that a failure
  // leaves the old file whole; the drawing then has that file name. The file names the
  // version given from R2007 on (they share one DXF form); older ones are written as R2018.
  void writeFile(const OdString& path, OdDb::SaveType type = OdDb::kDxf,
                 OdDb::DwgVersion version = OdDb::kDHL_CURRENT);
  // The same without taking the file's name: an exported copy.
  void writeCopy(const OdString& path, OdDb::SaveType type = OdDb::kDxf,
                 OdDb::DwgVersion version = OdDb::kDHL_CURRENT);
  // The drawing into a stream at its position, in the form writeCopy gives a file: the drawing
  // keeps its file name and DBMOD. A thumbnail is never written; the precision is that of the
  // file form. Raises OdError(eFileWriteError) when the stream takes the bytes not.
  void writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail = false,
                 int precision = 16);
  // The version writeFile gives a file asked to be in `version`.
  static OdDb::DwgVersion writtenVersion(OdDb::DwgVersion version);
  // The modification state (DBMOD): bit 1 after a change of an object, bit 4 after a change of
  // a header variable; 0 for a drawing just made, read or saved.
  OdUInt16 getDBMOD() const;
  void setDBMOD(OdUInt16 value);
  OdString getFilename() const;
  void setFilename(const OdString& path);
  OdDb::DwgVersion originalFileVersion() const;

  // Cloning. Every object in `ids` is cloned with what it owns and appended to `owner`;
  // references among the clones are translated through `mapping`.
  void deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                        bool deferXlation = false);
  void wblockCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                          OdDb::DuplicateRecordCloning drc, bool deferXlation = false);
  // The mapping's destination defaults to the owner's database. wblockCloneObjects maps the
  // origin's tables, layer 0 and the spaces onto the destination's and takes along what the
  // clones use: records of the same name follow `drc` (ignore: the destination's record is
  // used; replace: it takes the source's contents; mangle: the clone gets a new name).
  // A new drawing (header of this one) with the entities in model space and what they use;
  // their coordinates stay and INSBASE is basePoint.
  OdDbDatabasePtr wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint);
  // An exact copy of the whole drawing, handles included.
  OdDbDatabasePtr wblock();
  // Adds the model space of `source` as a new block definition whose base point is the
  // source's INSBASE and gives its id. When a block `blockName` exists already it stays as it
  // is and the new definition is named "blockName_1" (the next free number). Records of the
  // same name in this drawing are used for the source's.
  OdDbObjectId insert(const OdString& blockName, OdDbDatabase* source, bool preserveSourceDatabase = true);
  // Adds the entities of the source's model space to model space, transformed by xform.
  void insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool preserveSourceDatabase = true);

  // Recomputes EXTMIN and EXTMAX from the entities of model space.
  void updateExt(bool exact = false);

  OdDbDatabaseImpl* impl() const { return m_impl.get(); }

private:
  void buildDefault();
  void readDxf(const OdString& path, bool recover);
  void readDxfData(const QByteArray& data, const OdString& path, bool recover);
  std::unique_ptr<OdDbDatabaseImpl> m_impl;
};

// Registers the run-time classes of the database (done by the first database); a file's
// object names find their classes through these registrations.
void odDbInitClasses();

// Settings of the application that a drawing asks for.
class OdDbHostAppServices
{
public:
  virtual ~OdDbHostAppServices() = default;
  // 0: new polylines are the old 2D polyline; otherwise lightweight polylines.
  virtual OdInt16 getPLINETYPE() const { return m_plineType; }
  virtual void setPLINETYPE(OdInt16 value) { m_plineType = value; }
  // Whether commands that make entities from others erase the entities they were made from.
  virtual bool getDELOBJ() const { return m_delObj; }
  virtual void setDELOBJ(bool value) { m_delObj = value; }

private:
  OdInt16 m_plineType = 2;
  bool m_delObj = true;
};
