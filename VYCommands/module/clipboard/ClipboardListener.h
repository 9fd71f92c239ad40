#pragma once
#include "CVyString.h"

#include <QMetaObject>
#include <QObject>

// Deletes one temporary drawing of a published copy once the clipboard no longer holds that
// copy's record, or at quit; then deletes itself.
class CClipboardListener : public QObject
{
  Q_OBJECT
public:
  explicit CClipboardListener(const CVyString& fileName);

public slots:
  void OnDataChanged();
  void OnAppClose();

private:
  void Finish(bool removeFile);

  CVyString m_fileName;
  QMetaObject::Connection m_changed;
  QMetaObject::Connection m_quit;
};
