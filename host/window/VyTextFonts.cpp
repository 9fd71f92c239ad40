#include "VyTextFonts.h"
#include "OdGiTextStyle.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

namespace
{
// A name as letters and digits only, in lower case: "DejaVu Sans" and "dejavu-sans" meet.
QString compact(const QString& name)
{
  QString out;
  for (const QChar c : name)
    if (c.isLetterOrNumber())
      out += c.toLower();
  return out;
}

// Font files whose names do not spell their family.
QString aliasOf(const QString& stem)
{
  static const QHash<QString, QString> aliases = {
    {QStringLiteral("times"), QStringLiteral("timesnewroman")},
    {QStringLiteral("timesbd"), QStringLiteral("timesnewroman")},
    {QStringLiteral("timesi"), QStringLiteral("timesnewroman")},
    {QStringLiteral("cour"), QStringLiteral("couriernew")},
    {QStringLiteral("courbd"), QStringLiteral("couriernew")},
  };
  return aliases.value(stem, stem);
}

struct Families
{
  // Installed families with their compact names, longest first: the first whose compact name
  // begins a file's name is the closest ("DejaVuSansMono-Bold" is DejaVu Sans Mono).
  std::vector<std::pair<QString, QString>> byLength;
  Families()
  {
    for (const QString& family : QFontDatabase().families())
      byLength.emplace_back(compact(family), family);
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
  QString exact(const QString& key) const
  {
    for (const auto& f : byLength)
      if (f.first == key)
        return f.second;
    return QString();
  }
  QString prefixOf(const QString& key) const
  {
    // Short family names would match by chance.
    const int kShortest = 4;
    for (const auto& f : byLength)
      if (f.first.size() >= kShortest && key.startsWith(f.first))
        return f.second;
    return QString();
  }
};

const Families& families()
{
  static const Families installed;
  return installed;
}

QString familyOfFile(const QString& fileName)
{
  if (fileName.isEmpty())
    return QString();
  const QFileInfo file(fileName);
  const QString suffix = file.suffix().toLower();
  if (suffix == QLatin1String("shx"))
    return QString();
  // A font file on this machine speaks for itself.
  if (file.isAbsolute() && file.isFile() &&
      (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf") || suffix == QLatin1String("ttc")))
  {
    const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
    const QStringList loaded = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!loaded.isEmpty())
      return loaded.first();
  }
  const QString stem = aliasOf(compact(file.completeBaseName()));
  const QString exact = families().exact(stem);
  return exact.isEmpty() ? families().prefixOf(stem) : exact;
}
} // namespace

QString VyTextFonts::FamilyFor(const OdGiTextStyle& style)
{
  static QHash<QString, QString> cache;
  const QString typeface = style.typeface().toQString();
  const QString fileName = style.fileName().toQString();
  const QString key = typeface + QLatin1Char('\n') + fileName;
  const auto found = cache.constFind(key);
  if (found != cache.constEnd())
    return *found;
  QString family = typeface.isEmpty() ? QString() : families().exact(compact(typeface));
  if (family.isEmpty())
    family = familyOfFile(fileName);
  cache.insert(key, family);
  return family;
}
