#pragma once

// Times the scope it lives in for the host's performance records. This host keeps no such
// records, so it measures nothing; callers keep their scopes named for when it does.
class CVyIncrementalTimerHelper
{
public:
  CVyIncrementalTimerHelper(const char* name, bool, bool, bool) : m_name(name) {}
  const char* Name() const { return m_name; }

private:
  const char* m_name;
};
