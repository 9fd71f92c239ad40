/*
 * Offers yes/no switches grouped in categories, while their values live in the profile. The
 * service owns the store, the store its categories and each category its entries, so removing one
 * level destroys what is below it. Entries hold only a key and a default and read the profile at
 * each question. The profile is not owned and must outlive them all.
 */
#include "CVySettingsService.h"
#include "CVyProfileStore.h"

const wchar_t* const CVySettingsService::kApplicationCategory = L"Application";
const wchar_t* const CVySettingsService::kNotificationsEntry = L"Notifications";

CVySettingsEntry::CVySettingsEntry(CVyProfileStore* profile, const QString& key, bool defaultValue)
  : m_profile(profile), m_key(key), m_default(defaultValue)
{
}

bool CVySettingsEntry::IsOn() const
{
  // The default is used only while the profile has no value under the key.
  return m_profile->Value(m_key, m_default).toBool();
}

void CVySettingsEntry::SetOn(bool on)
{
  m_profile->SetValue(m_key, on);
}

CVySettingsCategory::CVySettingsCategory(CVyProfileStore* profile, const CVyString& name)
  : m_profile(profile), m_name(name)
{
}

CVySettingsEntry* CVySettingsCategory::GetEntry(const CVyString& name) const
{
  auto it = m_entries.find(name);
  return it == m_entries.end() ? nullptr : it->second.get();
}

CVySettingsEntry* CVySettingsCategory::AddEntry(const CVyString& name, bool defaultValue)
{
  // For the built-in switch the key is "Switches/Application/Notifications".
  const QString key = QStringLiteral("Switches/%1/%2").arg(m_name.toQString(), name.toQString());
  auto& entry = m_entries[name];
  // Adding a name again replaces the entry object and ends pointers to the old one; the value in
  // the profile stays.
  entry = std::make_unique<CVySettingsEntry>(m_profile, key, defaultValue);
  return entry.get();
}

void CVySettingsCategory::RemoveEntry(const CVyString& name)
{
  // Only the object goes; the stored value is found again if the entry is added later.
  m_entries.erase(name);
}

CVySettingsCategory* CVySettingsStore::GetCategory(const CVyString& name) const
{
  auto it = m_categories.find(name);
  return it == m_categories.end() ? nullptr : it->second.get();
}

CVySettingsCategory* CVySettingsStore::AddCategory(const CVyString& name)
{
  auto& category = m_categories[name];
  // Unlike AddEntry, an existing category is kept, with its entries.
  if (!category)
    category = std::make_unique<CVySettingsCategory>(m_profile, name);
  return category.get();
}

void CVySettingsStore::RemoveCategory(const CVyString& name)
{
  m_categories.erase(name);
}

CVySettingsService::CVySettingsService(CVyProfileStore* profile) : m_profile(profile)
{
  SetStoreEnabled(true);
}

CVySettingsService::~CVySettingsService() = default;

void CVySettingsService::SetStoreEnabled(bool enabled)
{
  if (!enabled)
  {
    // Destroys every category and entry, so pointers obtained from the store end here.
    m_store.reset();
    return;
  }
  // Enabling twice must not rebuild the store, which would lose added categories.
  if (m_store)
    return;
  m_store = std::make_unique<CVySettingsStore>(m_profile);
  m_store->AddCategory(kApplicationCategory)->AddEntry(kNotificationsEntry, true);
}

bool CVySettingsService::AreApplicationNotificationsOn() const
{
  const CVySettingsCategory* category = m_store ? m_store->GetCategory(kApplicationCategory) : nullptr;
  const CVySettingsEntry* entry = category ? category->GetEntry(kNotificationsEntry) : nullptr;
  return entry && entry->IsOn();
}
