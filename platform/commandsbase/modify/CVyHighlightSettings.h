#pragma once
#include "OdDbFullSubentPath.h"

#include <vector>

class CVyDocument;

// How a document shows what a command has selected: a byte of mode flags (bit 1: entities
// picked inside block references are shown by their paths) and the callback that names the
// selected paths while a command keeps its own selection.
class CVyHighlightSettings
{
public:
  // Asked for the selected paths whenever the highlighting needs them.
  class ISelectionCallback
  {
  public:
    virtual std::vector<OdDbFullSubentPath> GetSelectedPaths() const = 0;

  protected:
    ~ISelectionCallback() = default;
  };

  // Records the settings when built and puts them back, callback included, when destroyed.
  class SaveState
  {
  public:
    explicit SaveState(CVyHighlightSettings* settings);
    ~SaveState();
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;
    void SetSelectionCallback(ISelectionCallback* callback);

  private:
    CVyHighlightSettings* m_settings;
    unsigned char m_modeFlags = 0;
    ISelectionCallback* m_callback = nullptr;
  };

  static const unsigned char kNestedEntities = 1;

  // The settings of the document; null for none.
  static CVyHighlightSettings* GetInstance(const CVyDocument* document);

  unsigned char m_modeFlags = 0;

  ISelectionCallback* SelectionCallback() const { return m_callback; }
  // The entities the callback names (the last id of each path); none without a callback.
  std::vector<OdDbObjectId> SelectedEntities() const;

private:
  ISelectionCallback* m_callback = nullptr;
};
