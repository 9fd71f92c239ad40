#pragma once
#include "CVyHighlighter.h"

#include <memory>
#include <vector>

// An array of entities of a document that stay highlighted while it lives: a command fills
// the ids, switches the highlight on, and the highlight goes when the array goes.
template <class T>
class CVyHighlightArray_template
{
public:
  explicit CVyHighlightArray_template(CVyDocument* document)
    : m_document(document), m_highlighter(new CVyHighlighter(document, &m_ids))
  {
  }
  ~CVyHighlightArray_template()
  {
    m_highlighter->Highlight(false);
    m_highlighter.reset();
  }
  CVyHighlightArray_template(const CVyHighlightArray_template&) = delete;
  CVyHighlightArray_template& operator=(const CVyHighlightArray_template&) = delete;

  std::vector<T>& ids() { return m_ids; }
  const std::vector<T>& ids() const { return m_ids; }
  bool isEmpty() const { return m_ids.empty(); }
  int length() const { return static_cast<int>(m_ids.size()); }
  CVyHighlighter* highlighter() const { return m_highlighter.get(); }
  CVyDocument* document() const { return m_document; }

private:
  CVyDocument* m_document;
  std::vector<T> m_ids;
  std::unique_ptr<CVyHighlighter> m_highlighter;
};

typedef CVyHighlightArray_template<OdDbObjectId> CVyHighlightIdArray;
