/*
 * Keeps the profile as an INI file behind one QSettings object, which the other calls go through.
 * The constructor and SetFolder both bind that object to a folder, so it exists before a value is
 * read or written. Changes are held by QSettings and reach the disk at a sync: on Sync, on a
 * change of folder and at destruction. The result-buffer calls translate between profile values
 * and typed codes on the same keys.
 */
#include "CVyProfileStore.h"

#include "CVyString.h"
#include "OdResBuf.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

const char* const CVyProfileStore::kFileName = "profile.ini";

CVyProfileStore::CVyProfileStore(const QString& folder)
{
  SetFolder(folder);
}

CVyProfileStore::~CVyProfileStore()
{
  if (m_settings)
    m_settings->sync();
}

void CVyProfileStore::SetFolder(const QString& folder)
{
  // Pending changes belong to the old file, so they are written before the object is replaced;
  // nothing is copied to the new folder.
  if (m_settings)
    m_settings->sync();
  m_folder = folder;
  QDir().mkpath(folder);
  m_settings = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
}

QString CVyProfileStore::FilePath() const
{
  return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

QVariant CVyProfileStore::Value(const QString& key, const QVariant& defaultValue) const
{
  return m_settings->value(key, defaultValue);
}

void CVyProfileStore::SetValue(const QString& key, const QVariant& value)
{
  m_settings->setValue(key, value);
}

bool CVyProfileStore::Contains(const QString& key) const
{
  return m_settings->contains(key);
}

void CVyProfileStore::Remove(const QString& key)
{
  // QSettings also removes the keys below this one, and an empty key clears everything.
  m_settings->remove(key);
}

QStringList CVyProfileStore::Keys(const QString& group) const
{
  if (!group.isEmpty())
    m_settings->beginGroup(group);
  QStringList keys = m_settings->childKeys();
  // Each beginGroup needs its endGroup, or the prefix would stay on every later key.
  if (!group.isEmpty())
    m_settings->endGroup();
  return keys;
}

bool CVyProfileStore::Sync()
{
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

QString CVyProfileStore::DefaultFolder()
{
  const QByteArray configured = qgetenv("VYCAD_CONFIG_DIR");
  if (!configured.isEmpty())
    return QString::fromLocal8Bit(configured);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty())
    folder = QDir::homePath() + QStringLiteral("/.config");
  return folder + QStringLiteral("/vycad");
}

bool CVyProfileStore::HasEntry(const QString& name) const
{
  // contains() sees values only, so a section is looked for among the top-level groups.
  return m_settings->contains(name) || m_settings->childGroups().contains(name);
}

OdResBufPtr CVyProfileStore::GetResBuf(const QString& section, const QString& name, int type) const
{
  // The two parts are simply joined, so the section brings its own slash: "Grid/" and "Size" give
  // "Grid/Size".
  const QVariant value = m_settings->value(section + name);
  bool ok = false;
  if (!value.isValid())
    return OdResBufPtr();
  if (type == 1)
  {
    const int number = value.toInt(&ok);
    // A text such as "abc" leaves ok false and gives null rather than 0.
    return ok ? OdResBuf::newRb(5010, OdInt32(number)) : OdResBufPtr();
  }
  if (type == 2)
  {
    const double number = value.toDouble(&ok);
    return ok ? OdResBuf::newRb(5001, number) : OdResBufPtr();
  }
  if (type == 3)
    return OdResBuf::newRb(5005, OdString(CVyString(value.toString())));
  return OdResBufPtr();
}

void CVyProfileStore::SetResBuf(const QString& section, const QString& name, const OdResBuf* value)
{
  if (!value)
    return;
  switch (value->restype())
  {
  case 5010:
    m_settings->setValue(section + name, int(value->getInt32()));
    break;
  case 5001:
    m_settings->setValue(section + name, value->getDouble());
    break;
  case 5005:
    m_settings->setValue(section + name, CVyString(value->getString()).toQString());
    break;
  // Other type codes are ignored, and a value already stored under the key stays.
  default:
    break;
  }
}

QString CVyProfileStore::AliasFileLocation() const
{
  // The default is worked out at each call and not stored, so it follows SetFolder until a path is
  // set.
  return Value(QStringLiteral("Files/AliasFileLocation"), m_folder + QStringLiteral("/vycad.alias")).toString();
}

void CVyProfileStore::SetAliasFileLocation(const QString& path)
{
  SetValue(QStringLiteral("Files/AliasFileLocation"), path);
}
