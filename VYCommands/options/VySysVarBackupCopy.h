#pragma once
#include <QVariantMap>

class CVyApplicationServices;
class CVyDatabase;

// The application settings as they were when the Options dialog's run began or was last
// applied: Cancel writes every one of them back. The drawing is kept for the drawing
// variables that writing the settings back must leave as they are.
class CVySysVarBackupCopy
{
public:
  explicit CVySysVarBackupCopy(CVyDatabase* drawing) : m_drawing(drawing) {}
  ~CVySysVarBackupCopy() { m_drawing = nullptr; }

  void SaveSysVars(const CVyApplicationServices* services);
  void RevertSysVars(CVyApplicationServices* services);
  bool IsSaved() const { return m_saved; }

private:
  CVyDatabase* m_drawing;
  QVariantMap m_settings;
  bool m_saved = false;
};
