#pragma once
#include "CVyDatabase.h"
#include "CVyString.h"
#include "OdDbBlockTable.h"

#include <memory>

class CVyActionRecorder;
class CVySelectionSet;
class NodeAllocator;
class CVyCommandLine;
class CVyEntityIndex;
class CVyInputPointManager;
class CVyUserIO;
class CVyCommandContext;
class CVyCommandState;
class CVyView;
class CVyWorkingSetWatch;

// One open drawing of the host: its database, its file, its view and its action recorder.
// Documents are made and destroyed by the document manager only.
class CVyDocument
{
public:
  explicit CVyDocument(const CVyString& fileName);
  ~CVyDocument();

  CVyDocument(const CVyDocument&) = delete;
  CVyDocument& operator=(const CVyDocument&) = delete;

  // The drawing's file (the full path of the database's file data); empty for a new drawing
  // that was never saved.
  CVyString GetFileName() const;
  void SetFileName(const CVyString& fileName);
  // The name shown for the document: the file's name, or "Drawing1" style for a new one,
  // which SetTitle gives as the automatic name.
  CVyString GetTitle() const;
  void SetTitle(const CVyString& title);
  // The document's number: 1, 2, ... in the order the session made the documents, never
  // given twice.
  unsigned int GetDocNumber() const { return m_number; }
  void SetDocNumber(unsigned int number) { m_number = number; }

  // The drawing database; a new document starts with a new default drawing.
  CVyDatabase* GetDatabase() const { return m_database.get(); }
  // Replaces the drawing (a drawing just loaded for this document).
  void SetDatabase(CVyDatabasePtr database);
  // False while a document made for "_DOCINIT" waits for its drawing (its database is then
  // an empty default one that nobody asked for).
  bool HasDrawing() const { return m_hasDrawing; }
  void SetHasDrawing(bool has) { m_hasDrawing = has; }

  // The user input of the document, on the command line it was last bound to. It works on the
  // document's drawing: its units, working plane, last point, the entities it picks and snaps.
  CVyUserIO* getUserIO();
  // The user input if one was made, without making one.
  CVyUserIO* ExistingUserIO() const { return m_userIO.get(); }
  // Makes the user input speak through `commandLine` and follow the drawing as it is now
  // (working plane, active space); the host calls it before each command.
  CVyUserIO* BindUserIO(CVyCommandLine* commandLine);
  // The index of the active space's entities that picking and snapping search; follows the
  // drawing by reactors and is rebuilt when the drawing or the active space changes.
  CVyEntityIndex* GetEntityIndex();
  CVyInputPointManager* GetInputPointManager() const { return m_inputPointManager.get(); }

  // The current selection: the entities shown as selected, which the next command that takes
  // a selection made before it starts finds here. The same set through the command context
  // and the user input.
  CVySelectionSet* GetCurrentSelection() const { return m_currentSelection.get(); }
  // The working set: the entities edited in place while an editing session is open.
  CVySelectionSet* GetWorkingSet() const { return m_workingSet.get(); }
  // The space of the open editing session: entities added to it join the working set. A null
  // id when no session is open.
  void SetWorkingSpace(const OdDbObjectId& space);
  OdDbObjectId GetWorkingSpace() const;
  // The nodes of the filter chains made for this document.
  NodeAllocator* GetNodeAllocator() const { return m_nodeAllocator.get(); }

  CVyView* GetActiveView() const { return m_view.get(); }
  // How far the view fades what is outside the working set towards the background, in
  // percent: the in-place editing display value while a session is open, else 0.
  int GetInPlaceFade() const { return m_inPlaceFade; }
  void SetInPlaceFade(int percent) { m_inPlaceFade = percent < 0 ? 0 : percent > 90 ? 90 : percent; }
  CVyActionRecorder* GetActionRecorder() const { return m_recorder.get(); }
  CVyCommandState* GetCommandState() const { return m_state.get(); }
  // Unique among all documents the process ever made: tells a new document from a closed one
  // that had the same address.
  quint64 GetSerial() const { return m_serial; }

private:
  quint64 m_serial;
  unsigned int m_number = 0;
  bool m_hasDrawing = true;
  int m_inPlaceFade = 0;
  CVyDatabasePtr m_database;
  std::unique_ptr<CVyEntityIndex> m_index;
  std::unique_ptr<CVyView> m_view;
  std::unique_ptr<CVyActionRecorder> m_recorder;
  std::unique_ptr<CVyCommandState> m_state;
  std::unique_ptr<CVyInputPointManager> m_inputPointManager;
  std::unique_ptr<CVySelectionSet> m_currentSelection;
  std::unique_ptr<CVySelectionSet> m_workingSet;
  std::unique_ptr<CVyWorkingSetWatch> m_workingSetWatch;
  std::unique_ptr<NodeAllocator> m_nodeAllocator;
  std::unique_ptr<CVyUserIO> m_userIO;
};

// The active view of the document a command runs in; none without a document (the command
// then ends with -5001).
CVyView* GetActiveVyView(CVyCommandContext* context);

// The block table record that new entities go to (model space or the current layout) of the
// document a command runs in, open for write; null without a document.
OdDbBlockTableRecordPtr GetActiveBlockTableRecord(CVyCommandContext* context);
// The database of the document a command runs in, or null.
CVyDatabase* GetActiveVyDatabase(CVyCommandContext* context);
// The text style table of the drawing a command runs in, open for read; null without one.
OdDbSymbolTablePtr GetActiveTextStyleTable(CVyCommandContext* context);
