#pragma once

// What the kernel knows about the event being processed: whether it is handled synchronously
// (inside a call that waits for it), when background work must not be started inline.
class CVyEventHelperInfo
{
public:
  static CVyEventHelperInfo* Get();

  bool IsSynchronousEvent() const { return m_synchronous > 0; }

  // Marks the events processed during its life as synchronous; nests.
  class SynchronousScope
  {
  public:
    SynchronousScope() { ++Get()->m_synchronous; }
    ~SynchronousScope() { --Get()->m_synchronous; }
    SynchronousScope(const SynchronousScope&) = delete;
    SynchronousScope& operator=(const SynchronousScope&) = delete;
  };

private:
  int m_synchronous = 0;  // main thread only
};
