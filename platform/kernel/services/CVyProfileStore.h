#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class OdResBuf;
template <class T>
class OdSmartPtr;

class QSettings;

// The user's profile: values keyed by name ("Layers/ColumnWidths"), kept in one file in the
// user's configuration folder. Keys with '/' form groups.
class CVyProfileStore
{
public:
  static const char* const kFileName;

  explicit CVyProfileStore(const QString& folder = DefaultFolder());
  ~CVyProfileStore();

  CVyProfileStore(const CVyProfileStore&) = delete;
  CVyProfileStore& operator=(const CVyProfileStore&) = delete;

  // Moves the store to another folder; values not yet written stay in the old one.
  void SetFolder(const QString& folder);
  QString Folder() const { return m_folder; }
  QString FilePath() const;

  QVariant Value(const QString& key, const QVariant& defaultValue = QVariant()) const;
  void SetValue(const QString& key, const QVariant& value);
  bool Contains(const QString& key) const;
  void Remove(const QString& key);
  // The keys directly inside a group ("" for the top level), without the group prefix.
  QStringList Keys(const QString& group = QString()) const;

  // Typed values of a section, as the commands keep their settings: whether a value or a
  // section of that name exists; a value of a section ("name/") as a result buffer of its
  // type code (5010 a 32-bit integer, 5001 a real, 5005 a text), null when it is missing or
  // not of the type asked for (type 1: a 32-bit integer, 2: a real, 3: a text).
  bool HasEntry(const QString& name) const;
  OdSmartPtr<OdResBuf> GetResBuf(const QString& section, const QString& name, int type) const;
  void SetResBuf(const QString& section, const QString& name, const OdResBuf* value);

  // The "Alias File Location" setting: the path of the command alias file, whose folder also
  // holds the user's named selection filters. The profile's folder by default.
  QString AliasFileLocation() const;
  void SetAliasFileLocation(const QString& path);

  // Writes what was changed to the file; false when the file cannot be written.
  bool Sync();

  // The folder named by VYCAD_CONFIG_DIR, or the user's configuration folder of the host.
  static QString DefaultFolder();

private:
  QString m_folder;
  std::unique_ptr<QSettings> m_settings;
};
