/*
 * Keeps each state of a growing selection as its own constant list and hands the newest one to the
 * highlight settings through a callback. The constructor saves those settings before changing
 * them, and the destructor puts them back.
 */
#include "VyNestedEntitySelection.h"

#include "CVyCommandContext.h"

#include <algorithm>

CVyNestedEntitySelection::CVyNestedEntitySelection(CVyCommandContext* context)
  : m_context(context), m_callback(new SelectedEntityCallback(this)),
    m_highlighter(new CVyHighlighter(context ? context->getDocument() : nullptr, &m_ids))
{
  CVyHighlightSettings* settings = CVyHighlightSettings::GetInstance(context ? context->getDocument() : nullptr);
  m_saved.reset(new CVyHighlightSettings::SaveState(settings));
  if (!settings)
    return;
  settings->m_modeFlags |= CVyHighlightSettings::kNestedEntities;
  m_saved->SetSelectionCallback(m_callback.get());
}

CVyNestedEntitySelection::~CVyNestedEntitySelection()
{
  // Goes first because it was given a pointer to m_ids.
  m_highlighter.reset();
  // The settings hold the callback until they are put back.
  m_saved.reset();
  m_callback.reset();
}

std::vector<OdDbFullSubentPath> CVyNestedEntitySelection::GetResult() const
{
  return m_history.empty() ? std::vector<OdDbFullSubentPath>() : *m_history.back();
}

void CVyNestedEntitySelection::AddSelectedObject(OdDbObjectId id)
{
  // A repeated path adds no state: adding A, B, A leaves the lists {A} and {A, B}, so HistorySize
  // is 2.
  const OdDbFullSubentPath path(id);
  std::vector<OdDbFullSubentPath> next = GetResult();
  if (std::find(next.begin(), next.end(), path) != next.end())
    return;
  next.push_back(path);
  m_history.push_back(std::make_shared<const std::vector<OdDbFullSubentPath>>(std::move(next)));
  m_ids.push_back(id);
  m_highlighter->Highlight(true);
}

void CVyNestedEntitySelection::clearSelection()
{
  m_history.clear();
  m_ids.clear();
  m_highlighter->Highlight(false);
}
