#pragma once
#include "CVyString.h"

#include <map>
#include <memory>

class CVyProfileStore;

// A yes/no setting of the settings store, kept in the profile under its category.
class CVySettingsEntry
{
public:
  CVySettingsEntry(CVyProfileStore* profile, const QString& key, bool defaultValue);
  bool IsOn() const;
  void SetOn(bool on);

private:
  CVyProfileStore* m_profile;
  QString m_key;
  bool m_default;
};

// A named group of entries; an entry that was never added is absent.
class CVySettingsCategory
{
public:
  CVySettingsCategory(CVyProfileStore* profile, const CVyString& name);
  CVySettingsEntry* GetEntry(const CVyString& name) const;
  CVySettingsEntry* AddEntry(const CVyString& name, bool defaultValue);
  void RemoveEntry(const CVyString& name);

private:
  CVyProfileStore* m_profile;
  CVyString m_name;
  std::map<CVyString, std::unique_ptr<CVySettingsEntry>, OdStringLessNoCase> m_entries;
};

// The categories of switches that the host offers.
class CVySettingsStore
{
public:
  explicit CVySettingsStore(CVyProfileStore* profile) : m_profile(profile) {}
  CVySettingsCategory* GetCategory(const CVyString& name) const;
  CVySettingsCategory* AddCategory(const CVyString& name);
  void RemoveCategory(const CVyString& name);

private:
  CVyProfileStore* m_profile;
  std::map<CVyString, std::unique_ptr<CVySettingsCategory>, OdStringLessNoCase> m_categories;
};

// The settings service of the system services: the way to the settings store, when there is
// one.
class CVySettingsService
{
public:
  explicit CVySettingsService(CVyProfileStore* profile);
  ~CVySettingsService();
  CVySettingsStore* GetStore() const { return m_store.get(); }
  void SetStoreEnabled(bool enabled);

  // Whether the application notifications are offered: the "Application" category's
  // "Notifications" entry; any link that is absent counts as no.
  bool AreApplicationNotificationsOn() const;

  static const wchar_t* const kApplicationCategory;
  static const wchar_t* const kNotificationsEntry;

private:
  CVyProfileStore* m_profile;
  std::unique_ptr<CVySettingsStore> m_store;
};
