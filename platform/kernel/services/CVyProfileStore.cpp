#include "CVyProfileStore.h"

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
  m_settings->remove(key);
}

QStringList CVyProfileStore::Keys(const QString& group) const
{
  if (!group.isEmpty())
    m_settings->beginGroup(group);
  QStringList keys = m_settings->childKeys();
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
