#pragma once
#include "CVyString.h"

// Told about the layouts of the active drawing as they are created, switched and removed.
class CVyLayoutManagerReactor
{
public:
  virtual ~CVyLayoutManagerReactor() = default;
  virtual void LayoutCreated(const CVyString& name) {}
  virtual void LayoutToBeRemoved(const CVyString& name) {}
  virtual void LayoutRemoved(const CVyString& name) {}
  virtual void LayoutRenamed(const CVyString& oldName, const CVyString& newName) {}
  virtual void LayoutSwitched(const CVyString& name) {}
};
