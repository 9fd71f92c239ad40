#pragma once
#include "CVyDialog.h"

#include <memory>

class CVyQtWidgetOptionsBase;
class Ui_CVyQtWidgetOptionsRename;

// The name dialog of the style pages: one line of text with OK and Cancel. Over an options
// page, OK asks the page whether the name is valid and stays open when it is not (the page
// says why); when renaming, OK with the name unchanged ends as Cancel would.
class CVyQtWidgetOptionsRename : public CVyDialog
{
  Q_OBJECT
public:
  // currentName: the name being renamed, or null; the caller keeps it alive.
  CVyQtWidgetOptionsRename(QWidget* parent, const QString& title, const QString& text, const QString* currentName);
  ~CVyQtWidgetOptionsRename() override;

  QString getInput() const;

public slots:
  void Accept();
  void Reject() { reject(); }

private:
  std::unique_ptr<Ui_CVyQtWidgetOptionsRename> m_ui;
  CVyQtWidgetOptionsBase* m_page;
  QString m_initialText;
  const QString* m_currentName;
};
