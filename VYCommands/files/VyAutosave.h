#pragma once
#include "CVyEditorReactor.h"

#include <QObject>

class CVyDocument;
class QTimer;

// Automatic saving: at the SAVETIME interval every open drawing that changed after its last
// automatic save is copied into the profile's automatic-save folder, under a name from which
// a recovery finds it again. A document busy at a pass is saved when the running command ends.
class CVyAutosave : public QObject, public CVyEditorReactor
{
  Q_OBJECT
public:
  CVyAutosave();
  ~CVyAutosave() override;

  void commandEnded(const OdString& globalName) override;
  void commandCancelled(const OdString& globalName) override;
  void sysVarChanged(const OdString& name) override;

  // Creates or adjusts the timer to the interval; restart false makes a new timer.
  void Init(bool restart);
  // SAVETIME in milliseconds (seconds with the developer flag); 0 when saving is off.
  int GetEffectiveIntervalInMSec() const;
  // The timer, or null before the first non-zero interval.
  const QTimer* Timer() const { return m_timer; }

  // A pass over all documents; with onlyIfPending only when a busy document waits.
  void SaveDoc(bool onlyIfPending);
  void AutoSave(bool onlyIfPending) { SaveDoc(onlyIfPending); }
  void SaveDoc(CVyDocument* document);
  // Writes one automatic-save copy; true when written.
  bool WriteFile(CVyDocument* document);
  // The copy's name for the document: folder, base name, process id, document number, "_RO"
  // for a read-only drawing, extension.
  static QString FileName(CVyDocument* document, const QString& folder, const QString& extension);

public slots:
  void Update();
  void UpdateAfterCommand();

protected:
  // The document whose running command is the automatic save itself, not a busy one.
  CVyDocument* m_ownCommandDocument = nullptr;
  bool m_pending = false;

private:
  void QueueAfterCommand();
  // The drawing into the file through a stream, taken back afterwards; false (with its line
  // printed) when it could not be written.
  static bool WriteCopy(CVyDocument* document, const QString& name);
  QTimer* m_timer = nullptr;
  bool m_refusalReported = false;
};
