#pragma once
#include <QEvent>

class CVyDocument;

// The module's own event: posted to the main window's widget for a document, it asks the host
// to refresh that document's display. The event holds the document and one further value; it
// owns neither.
class CVyCustomEvent : public QEvent
{
public:
  static const QEvent::Type kRefreshDisplay = static_cast<QEvent::Type>(1257);

  CVyCustomEvent(CVyDocument* document, void* value = nullptr, QEvent::Type type = kRefreshDisplay)
    : QEvent(type), m_document(document), m_value(value)
  {
  }

  CVyDocument* Document() const { return m_document; }
  void* Value() const { return m_value; }

private:
  CVyDocument* m_document;
  void* m_value;
};
