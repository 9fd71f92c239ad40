#pragma once
#include "CVyString.h"

#include <memory>

class CVyActionRecorder;
class CVyCommandContext;
class CVyCommandState;
class CVyView;

// One open drawing of the host: its database, its file, its view and its action recorder.
// Documents are made and destroyed by the document manager only.
class CVyDocument
{
public:
  explicit CVyDocument(const CVyString& fileName);
  ~CVyDocument();

  CVyDocument(const CVyDocument&) = delete;
  CVyDocument& operator=(const CVyDocument&) = delete;

  // The drawing's file; empty for a new drawing that was never saved.
  CVyString GetFileName() const { return m_fileName; }
  void SetFileName(const CVyString& fileName) { m_fileName = fileName; }
  // The name shown for the document: the file's name, or "Drawing1" style for a new one.
  CVyString GetTitle() const { return m_title; }
  void SetTitle(const CVyString& title) { m_title = title; }

  CVyView* GetActiveView() const { return m_view.get(); }
  CVyActionRecorder* GetActionRecorder() const { return m_recorder.get(); }
  CVyCommandState* GetCommandState() const { return m_state.get(); }

private:
  CVyString m_fileName;
  CVyString m_title;
  std::unique_ptr<CVyView> m_view;
  std::unique_ptr<CVyActionRecorder> m_recorder;
  std::unique_ptr<CVyCommandState> m_state;
};

// The active view of the document a command runs in; none without a document (the command
// then ends with -5001).
CVyView* GetActiveVyView(CVyCommandContext* context);
