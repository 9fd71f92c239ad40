#include "CVyQtDialogButtonBox.h"
#include "CVyDialog.h"

CVyQtDialogButtonBox::CVyQtDialogButtonBox(QWidget* parent) : QDialogButtonBox(parent)
{
  // The dialog is looked up when the button is pressed: a form puts the box into its dialog
  // after building it.
  connect(this, &QDialogButtonBox::helpRequested, this, [this] {
    if (CVyDialog* dialog = qobject_cast<CVyDialog*>(window()))
      dialog->Help();
  });
}
