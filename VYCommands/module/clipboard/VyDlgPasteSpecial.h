#pragma once
#include "CVyDialog.h"

#include <QVariant>

#include <memory>

class QDialogButtonBox;
class QListWidgetItem;
class Ui_CVyDlgPasteSpecial;

// "Paste Selected Format": the ways the clipboard can be pasted, each with its format code.
class CVyDlgPasteSpecial : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgPasteSpecial(QWidget* parent = nullptr);
  ~CVyDlgPasteSpecial() override;

  // Appends an entry and makes the first one current.
  virtual void addToList(const QString& text, const QVariant& code);
  // The current entry's code; -5001 when none is current.
  virtual int getFormat();
  virtual bool isLinked() { return false; }
  virtual void AddStandardFormats(bool) {}

  QListWidgetItem* getSelectedEntry() const;
  QDialogButtonBox* getButtonBox() const;
  void clearList() {}
  // The entries' texts in order, for the command and its tests.
  QStringList entries() const;
  // Makes the entry of that row current.
  void selectRow(int row);

private:
  std::unique_ptr<Ui_CVyDlgPasteSpecial> m_ui;
};
