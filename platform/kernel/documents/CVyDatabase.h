#pragma once
#include "CVyFileData.h"
#include "CVyHistoryStack.h"
#include "CVyNamedDataStore.h"
#include "CVyString.h"
#include "CVyUndoController.h"
#include "CVyUnitsFormatter.h"
#include "OdDbDatabase.h"
#include "OdGeMatrix3d.h"

class OdDbEntity;

#include <map>
#include <memory>

class CVyDatabase;
class OdStreamBuf;
typedef OdSmartPtr<CVyDatabase> CVyDatabasePtr;

// The drawing database of a document, with what the host adds to it: the active space and
// viewport, the working plane (the coordinate system of the active viewport) and loading
// drawings with the host's messages.
class CVyDatabase : public OdDbDatabase
{
public:
  VYRX_DECLARE_MEMBERS(CVyDatabase);
  CVyDatabase();
  explicit CVyDatabase(bool buildDefaultDrawing);
  ~CVyDatabase() override;

  // The drawing in the file, or null. The reason it was refused goes to `error` when given;
  // a code page and password are for drawing formats that have them, DXF has neither.
  // What the drawing was read without (entities that describe nothing) goes to `leftOut`, one
  // message each (the database keeps them too: readWarnings()).
  static CVyDatabasePtr LoadFile(const CVyString& path, const wchar_t* codePage = nullptr,
                                 const CVyString& password = CVyString(), CVyString* error = nullptr,
                                 std::vector<CVyString>* leftOut = nullptr);

  // The drawing a stream holds, read from where it stands; null, with the reason in `error`,
  // when it holds none. `partial` and `password` are for drawing formats that have them.
  static CVyDatabasePtr LoadStream(OdStreamBuf* stream, bool partial = false,
                                   const CVyString& password = CVyString(), CVyString* error = nullptr);

  // The drawing of a damaged file, read as far as it goes: what could not be placed is left
  // out and told in `leftOut`, as the entities LoadFile leaves out.
  static CVyDatabasePtr RecoverFile(const CVyString& path, const wchar_t* codePage = nullptr,
                                    const CVyString& password = CVyString(), CVyString* error = nullptr,
                                    std::vector<CVyString>* leftOut = nullptr);

  // The drawing's file: a drawing read from a file has that file's data; a new one none yet.
  CVyFileData* GetFileData() const { return m_fileData.get(); }

  // Writes the drawing to the target's file in the target's type and version, or with none
  // to its own file. Unless suppressed, the file there is first copied to "<name>.bak"
  // beside it. A failure (reason in `error`) leaves the old file whole and the file data as
  // they were; on success the drawing's file data are the target's and DBMOD is 0.
  bool Save(const CVyFileData* target, bool suppressBackup, CVyString* error = nullptr);
  // The backup file of a drawing file: "<folder>/<name>.bak".
  static CVyString BackupName(const CVyString& path);

  // CMDACTIVE: the command state of the document that holds this drawing (CVyCommandState's
  // word: 0x1 a command runs, 0x4 a script feeds it, 0x8 a modal dialog is open, 0x20 the
  // user has only the command line); 0 for a drawing that no document holds.
  OdInt16 getCMDACTIVE() const;

  // Model space is active while TILEMODE is 1.
  bool IsModelLayoutActive() const;
  // The block table record of the current paper-space layout.
  OdDbObjectId GetActivePaperSpaceBlockId() const { return getPaperSpaceId(); }
  // Whether print styles follow the entity colour (PSTYLEMODE 1) rather than being named.
  bool IsColorDependentPlotStyles() const { return getPSTYLEMODE(); }
  // The block table record that new entities go to: model space or the current layout.
  OdDbObjectId GetActiveBlockId() const;
  // The active viewport: the "*Active" model-space tile. `hint` is a viewport that the caller
  // already has open; it is returned when it is one.
  OdDbObjectId GetActiveViewportId(OdDbObjectId hint = OdDbObjectId::kNull) const;

  // A formatter of distances and angles in the drawing's units (LUNITS, LUPREC, AUNITS,
  // AUPREC, ANGBASE, ANGDIR as they are now).
  CVyUnitsFormatter GetUnitsFormatter() const;

  // The working plane: the coordinate system of the active viewport.
  void GetUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void SetUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  OdGeVector3d GetUcsNormal() const;
  // From working-plane coordinates to world coordinates.
  OdGeMatrix3d GetUcsToWorld() const;
  OdGeMatrix3d GetWorldToUcs() const;

  // Whether views draw the frames of masks: the drawing's mask setting, handed over by whoever
  // changes it so that the display follows at once.
  void SetWipeoutFrame(bool show) { m_wipeoutFrame = show; }
  bool IsWipeoutFrameShown() const { return m_wipeoutFrame; }

  // Temporary hiding of an entity opened for write: hide true (show false) hides it, hide
  // false with show true shows it again. A hidden entity is not drawn, picked or snapped.
  // The flag is kHiddenSource, the mark of the sources of a pattern while a copy stands in.
  static const OdUInt32 kHiddenSource = 1;
  void HideEntity(OdDbEntity* entity, bool hide, bool show);

  // The modes chosen for multi-function grips, by entity and grip index, kept while the
  // drawing is open (never written to its file).
  std::map<std::pair<OdDbStub*, int>, unsigned int>& GripModes() { return m_gripModes; }

  // The undo control flags (UNDOCTL): 1 undo enabled, 2 one step only, 4 auto, 16 zoom and
  // pan combined, 32 layer dialog operations combined. Setting them is no step of undo.
  OdInt16 GetUndoControlFlags() const;
  void SetUndoControlFlags(OdInt16 flags);
  CVyUndoController& UndoController() { return m_undoController; }

  // Records that commands keep with the drawing by name while it is open (never written to its
  // file): null when there is none under the name. Setting one replaces the old record.
  CVyHistoryStack* GetCommandRecord(const CVyString& name) const;
  void SetCommandRecord(const CVyString& name, std::unique_ptr<CVyHistoryStack> record);

  // The records services keep with the drawing by name. The "AUTOSAVE" entry is always there:
  // the automatic save stores its record in it after a copy, and every change of an object or
  // header variable empties it again, so that an empty entry tells a drawing changed since.
  CVyNamedDataStore& GetNamedDataStore() { return m_namedData; }

  // Marks that sessions keep on objects while the drawing is open (8: the block edited in
  // place, 1: the reference whose items are edited): set and cleared by mask, never filed.
  void SetObjectState(const OdDbObjectId& id, OdUInt32 setMask, OdUInt32 clearMask);
  OdUInt32 GetObjectState(const OdDbObjectId& id) const;
  // Drops the in-place editing mark (8) from every object.
  void ResetObjectStates();
  static const wchar_t* const kAutoSaveEntry;

private:
  CVyNamedDataStore m_namedData;
  struct ChangeWatch : OdDbDatabaseReactor
  {
    void objectAppended(const OdDbDatabase*, const OdDbObject*) override { changed(); }
    void objectModified(const OdDbDatabase*, const OdDbObject*) override { changed(); }
    void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override { changed(); }
    void headerSysVarChanged(const OdDbDatabase*, const OdString&) override { changed(); }
    void changed() { autoSave->Clear(); }
    CVyNamedDataEntry* autoSave = nullptr;
  } m_changeWatch;
  static CVyDatabasePtr Read(const CVyString& path, bool recover, CVyString* error, std::vector<CVyString>* leftOut);
  CVyUndoController m_undoController;
  bool m_wipeoutFrame = true;
  CVyFileDataPtr m_fileData = CVyFileData::Create(CVyString());
  std::map<QString, std::unique_ptr<CVyHistoryStack>> m_commandRecords;
  std::map<OdDbStub*, OdUInt32> m_objectStates;
  std::map<std::pair<OdDbStub*, int>, unsigned int> m_gripModes;
};
