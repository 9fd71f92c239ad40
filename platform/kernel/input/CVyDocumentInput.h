#pragma once
#include "OdDbObjectId.h"

#include <memory>
#include <vector>

class CVyDocument;
class CVyEntityIndex;
class CVyInputPointManager;

// What a document keeps for the requests of its commands from one command to the next: the
// input point manager (snap settings and its reactors), the entity index of its active space,
// the current selection that the next selection request takes, and the last selection made.
// Made on first use and dropped when the document is destroyed.
class CVyDocumentInput
{
public:
  explicit CVyDocumentInput(CVyDocument* document);
  ~CVyDocumentInput();

  // The input of the document; null for none.
  static CVyDocumentInput* Get(CVyDocument* document);

  CVyInputPointManager* GetInputPointManager() const { return m_manager.get(); }
  // The index of the space that new entities go to; made anew when that space changed.
  CVyEntityIndex* GetEntityIndex();
  std::vector<OdDbObjectId>& CurrentSelection() { return m_current; }
  std::vector<OdDbObjectId>& PreviousSelection() { return m_previous; }

private:
  CVyDocument* m_document;
  std::unique_ptr<CVyInputPointManager> m_manager;
  std::unique_ptr<CVyEntityIndex> m_index;
  std::vector<OdDbObjectId> m_current;
  std::vector<OdDbObjectId> m_previous;
};
