#pragma once
#include "CVyHighlightSettings.h"
#include "CVyHighlighter.h"

#include <memory>
#include <vector>

class CVyCommandContext;

// The entities COPYNESTED has taken in one run, shown through the document's highlight
// settings, which are in nested-entity mode while it lives and as they were afterwards.
class CVyNestedEntitySelection
{
public:
  explicit CVyNestedEntitySelection(CVyCommandContext* context);
  ~CVyNestedEntitySelection();
  CVyNestedEntitySelection(const CVyNestedEntitySelection&) = delete;
  CVyNestedEntitySelection& operator=(const CVyNestedEntitySelection&) = delete;

  // Adds the entity's path unless it is there already.
  void AddSelectedObject(OdDbObjectId id);
  // The current selection, in the order of first addition.
  std::vector<OdDbFullSubentPath> GetResult() const;
  void clearSelection();
  // How many states the selection went through.
  size_t HistorySize() const { return m_history.size(); }

private:
  class SelectedEntityCallback : public CVyHighlightSettings::ISelectionCallback
  {
  public:
    explicit SelectedEntityCallback(const CVyNestedEntitySelection* owner) : m_owner(owner) {}
    std::vector<OdDbFullSubentPath> GetSelectedPaths() const override
    {
      return m_owner ? m_owner->GetResult() : std::vector<OdDbFullSubentPath>();
    }

  private:
    const CVyNestedEntitySelection* m_owner;
  };

  CVyCommandContext* m_context;
  // Each state shares what it keeps of the one before.
  std::vector<std::shared_ptr<const std::vector<OdDbFullSubentPath>>> m_history;
  std::unique_ptr<SelectedEntityCallback> m_callback;
  std::unique_ptr<CVyHighlightSettings::SaveState> m_saved;
  // The picked entities, shown highlighted in the window while the selection lives.
  std::vector<OdDbObjectId> m_ids;
  std::unique_ptr<CVyHighlighter> m_highlighter;
};
