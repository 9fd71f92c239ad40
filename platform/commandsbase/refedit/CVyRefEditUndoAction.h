#pragma once
#include "CVyString.h"
#include "OdDbDatabase.h"

class CVyDocument;

// The undo step of an editing session opened or closed (the component-edit record): undoing
// the opening ends the session, undoing the closing opens it again with its names, its record
// and its working set; redo does it once more.
class CVyRefEditUndoAction : public OdDbDatabase::UndoAction
{
public:
  static const int kTag = 4686;

  CVyRefEditUndoAction(CVyDocument* document, bool opening, const CVyString& componentName,
                       const CVyString& blockEditName, const OdDbObjectIdArray& workingSet);

  void undo(OdDbDatabase* database) override;
  void redo(OdDbDatabase* database) override;

  // Writes the step into the drawing's undo (nothing while undo is not recording).
  static void Record(CVyDocument* document, bool opening, const CVyString& componentName,
                     const CVyString& blockEditName, const OdDbObjectIdArray& workingSet);

private:
  void open(OdDbDatabase* database, const wchar_t* fromKey);
  void close(OdDbDatabase* database, const wchar_t* toKey);

  CVyDocument* m_document;
  bool m_opening;
  CVyString m_componentName;
  CVyString m_blockEditName;
  OdDbObjectIdArray m_workingSet;
};
