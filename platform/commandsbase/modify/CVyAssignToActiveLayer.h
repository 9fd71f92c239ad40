#pragma once

class CVyCommandContext;

// Mixin of commands that make copies: whether the copies go onto the drawing's current layer
// instead of their originals' layers. The setting lives as long as the command object.
class CVyAssignToActiveLayer
{
public:
  virtual ~CVyAssignToActiveLayer() = default;

  // Asks "Copy on active layer [Yes/No] <current>" and keeps the answer; the answer's code.
  virtual int PromptAssignToActiveLayer(CVyCommandContext* context);
  virtual bool IsActiveLayerFeatureEnabled() const { return true; }

  bool GetAssignToActiveLayer() const { return m_assign; }
  void SetAssignToActiveLayer(bool assign) { m_assign = assign; }

private:
  bool m_assign = false;
};
