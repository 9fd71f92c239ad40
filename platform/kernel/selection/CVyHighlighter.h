#pragma once
#include "OdDbObjectId.h"

#include <functional>
#include <vector>

class CVyDocument;

// Shows entities of a document as highlighted for as long as it is asked to: each object
// keeps its own ids, so that two selections of the same entity do not switch each other off.
class CVyHighlighter
{
public:
  CVyHighlighter(CVyDocument* document, const std::vector<OdDbObjectId>* ids);
  ~CVyHighlighter();
  CVyHighlighter(const CVyHighlighter&) = delete;
  CVyHighlighter& operator=(const CVyHighlighter&) = delete;

  // On: the ids as they are now are highlighted; off: they are no longer.
  void Highlight(bool on);
  bool IsOn() const { return m_on; }

  // Whether some highlighter of the document shows the entity highlighted.
  static bool IsHighlighted(const CVyDocument* document, OdDbObjectId id);
  // What the highlighters of the document show, each id once, oldest first.
  static std::vector<OdDbObjectId> HighlightedIds(const CVyDocument* document);
  // Called with the document whenever one of its highlighters is switched on or off, so that
  // a window can show what is highlighted; an empty function stops the calls.
  static void SetChangeListener(std::function<void(const CVyDocument*)> listener);

private:
  CVyDocument* m_document;
  const std::vector<OdDbObjectId>* m_ids;
  std::vector<OdDbObjectId> m_shown;
  bool m_on = false;
};
