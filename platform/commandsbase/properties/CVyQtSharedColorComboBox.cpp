/*
 * Reads and writes one string list in the profile store on each call and keeps no copy in memory,
 * so its callers share the same list. With no services or no store, reading gives an empty list
 * and adding does nothing.
 */
#include "CVyQtSharedColorComboBox.h"

#include "CVyProfileStore.h"
#include "CVyQtColorPicker.h"
#include "CVySystemServices.h"
#include "OdCmColor.h"

namespace
{
const char* const kKey = "Colors/CustomList";

CVyProfileStore* profile()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetProfileStore() : nullptr;
}
} // namespace

QStringList CVyQtSharedColorComboBox::customColors()
{
  CVyProfileStore* store = profile();
  return store ? store->Value(kKey).toStringList() : QStringList();
}

void CVyQtSharedColorComboBox::addColorToCustomList(const OdCmColor& color)
{
  CVyProfileStore* store = profile();
  if (!store)
    return;
  const QString text = CVyQtColorPicker::actualText(color);
  QStringList list = store->Value(kKey).toStringList();
  // Dropping the text first moves a repeated colour to the front instead of listing it twice:
  // adding "7" to "1", "7" gives "7", "1".
  list.removeAll(text);
  list.prepend(text);
  while (list.size() > kMaxCustomColors)
    list.removeLast();
  store->SetValue(kKey, list);
}
