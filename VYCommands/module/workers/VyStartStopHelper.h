#pragma once
#include <functional>

// A scope that runs its start function when it is made and its stop function when it ends,
// also when the scope is left by an exception. Either function may be empty.
class StartStopHelper
{
public:
  StartStopHelper(std::function<void()> start, std::function<void()> stop)
    : m_start(std::move(start)), m_stop(std::move(stop))
  {
    if (m_start)
      m_start();
  }
  virtual ~StartStopHelper()
  {
    if (m_stop)
      m_stop();
  }
  StartStopHelper(const StartStopHelper&) = delete;
  StartStopHelper& operator=(const StartStopHelper&) = delete;

private:
  std::function<void()> m_start;
  std::function<void()> m_stop;
};
