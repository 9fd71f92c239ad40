#pragma once
#include <QMainWindow>

class QLabel;
class QProgressBar;

// The host's main window: the parent of dialogs and the owner of the status bar with its
// progress indicator. It stays hidden until the host shows it.
class CVyMainWindow : public QMainWindow
{
public:
  CVyMainWindow();

  // The progress indicator of the status bar: started with a text, moved from 0 to 100, ended.
  void StartProgress(const QString& text);
  void SetProgressPosition(int position);
  void EndProgress();
  bool IsProgressActive() const { return m_progressActive; }
  QString ProgressText() const;
  int ProgressPosition() const;

  // The command history window, shown after a listing on the command line so that the whole
  // list can be read: the docked command line, whose object name is kCommandLineDock; where
  // nothing is docked, the state last asked for.
  bool IsCommandHistoryShown() const;
  void ShowCommandHistory(bool show = true);
  static const char* const kCommandLineDock;

  // The widget whose children hold the status bar's progress bar.
  QWidget* ProgressWidget() const;

  // The properties palette of the selected entities, a dock window made when it is first
  // shown; showing it lists the active drawing's current selection.
  void ShowPropertiesPalette(bool show);
  bool IsPropertiesPaletteShown() const { return m_propertiesShown; }
  class CVyPropertiesPalette* PropertiesPalette() const { return m_palette; }

private:
  QLabel* m_progressLabel;
  QProgressBar* m_progressBar;
  bool m_progressActive = false;
  bool m_historyShown = false;
  bool m_propertiesShown = false;
  class CVyPropertiesPalette* m_palette = nullptr;
};
