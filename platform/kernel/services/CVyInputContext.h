#pragma once
#include <vector>

class CVyInputContextReactor;
class CVyUserIO;
class OdGePoint3d;

// The reactors told about point requests; the user-input service fires them.
class CVyInputContext
{
public:
  static void addReactor(CVyInputContextReactor* reactor);
  static void removeReactor(CVyInputContextReactor* reactor);
  static bool hasReactor(const CVyInputContextReactor* reactor);

  static void FireEndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point);
};
