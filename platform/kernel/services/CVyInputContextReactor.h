#pragma once
#include "OdRxObject.h"

class CVyInputPointManager;
class CVyUserIO;
class OdGePoint3d;

// Told about the end of every point request of the user-input service, whatever its result.
class CVyInputContextReactor : public OdRxObject
{
public:
  virtual ~CVyInputContextReactor() = default;
  virtual void EndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point) {}

  // The input point manager the reactor was added to; set and cleared by the manager.
  CVyInputPointManager* GetInputPointManager() const { return m_inputPointManager; }
  void SetInputPointManager(CVyInputPointManager* manager) { m_inputPointManager = manager; }

private:
  CVyInputPointManager* m_inputPointManager = nullptr;
};
