#pragma once
#include <QComboBox>

// The drop-down list of the module's dialogs.
class CVyQtComboBox : public QComboBox
{
  Q_OBJECT
public:
  explicit CVyQtComboBox(QWidget* parent = nullptr);

  // Whether the list's pop-up is open: a focus change then stays inside the list.
  bool GetNestedEventLoopActive() const { return m_popupOpen; }
  void showPopup() override;
  void hidePopup() override;

private:
  bool m_popupOpen = false;
};
