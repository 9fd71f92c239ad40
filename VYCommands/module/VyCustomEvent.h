#pragma once
#include <QEvent>
#include <QtGlobal>

// An event the module posts to the host's main window for work that must wait until the
// running command has returned. It carries two pointer-sized values; the receiver reads them
// and deletes the event. The types:
//   1283 close the document in both values;
//   1296 quit the application (the active document in both values, or none).
class CVyCustomEvent : public QEvent
{
public:
  enum EventType
  {
    kCloseDocument = 0x503,
    kQuit = 0x510
  };

  explicit CVyCustomEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
  ~CVyCustomEvent() override;

  quintptr First() const { return m_first; }
  quintptr Second() const { return m_second; }
  void SetFirst(quintptr value) { m_first = value; }
  void SetSecond(quintptr value) { m_second = value; }

private:
  quintptr m_first = 0;
  quintptr m_second = 0;
};
