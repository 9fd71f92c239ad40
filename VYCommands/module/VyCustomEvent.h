#pragma once
#include <QEvent>
#include <QtGlobal>

class CVyDocument;

// The module's own event, posted to the main window for work that must wait until the
// running command has returned. It carries two pointer-sized values (first and second) for the
// receiver to read, and owns neither; the receiver deletes the event. The types:
//   1257 refresh the display of the document (first), with one further value (second);
//   1280 open further files chosen with the first: the document (first) and the module's
//        record of the files (second), which the receiver hands to the document manager's
//        further-files opener;
//   1283 close the document in both values;
//   1296 quit the application (the active document in both values, or none);
//   1304 the drawing of the document (first) was replaced in place;
//   1307 to the sheet-set service: viewports of the document (first) were erased.
class CVyCustomEvent : public QEvent
{
public:
  static const QEvent::Type kRefreshDisplay = static_cast<QEvent::Type>(1257);
  static const QEvent::Type kFurtherFiles = static_cast<QEvent::Type>(0x500);
  static const QEvent::Type kCloseDocument = static_cast<QEvent::Type>(0x503);
  static const QEvent::Type kQuit = static_cast<QEvent::Type>(0x510);
  static const QEvent::Type kDrawingReplaced = static_cast<QEvent::Type>(1304);
  static const QEvent::Type kViewportsErased = static_cast<QEvent::Type>(1307);

  explicit CVyCustomEvent(QEvent::Type type) : QEvent(type) {}
  CVyCustomEvent(CVyDocument* document, void* value = nullptr, QEvent::Type type = kRefreshDisplay)
    : QEvent(type), m_first(reinterpret_cast<quintptr>(document)), m_second(reinterpret_cast<quintptr>(value))
  {
  }

  quintptr First() const { return m_first; }
  quintptr Second() const { return m_second; }
  void SetFirst(quintptr value) { m_first = value; }
  void SetSecond(quintptr value) { m_second = value; }

  // The two values as the refresh event reads them.
  CVyDocument* Document() const { return reinterpret_cast<CVyDocument*>(m_first); }
  void* Value() const { return reinterpret_cast<void*>(m_second); }

private:
  quintptr m_first = 0;
  quintptr m_second = 0;
};
