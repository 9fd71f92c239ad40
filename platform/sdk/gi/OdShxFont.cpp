/*
 * Reads shape fonts, compiled or as source text, into a map from shape number to name and command
 * bytes, and turns a shape's bytes into strokes, which are point lists joined by straight
 * segments. load picks the reader by content. Both readers fill a local map and swap it in only at
 * the end, so a failed load leaves the earlier shapes in place. loadCached shares loaded fonts
 * between callers. getStrokes starts the pen with scale 1 and hands over to run, which interprets
 * the bytes and calls itself for subshapes.
 */
#include "OdShxFont.h"
#include "OdError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QString>

#include <cmath>

VYRX_DEFINE_MEMBERS(OdShxFont, OdRxObject);

namespace
{
const double kPi = 3.14159265358979323846;
const int kMaxDepth = 16; // subshapes calling each other end here

// The sixteen directions of a vector byte: east, then counter-clockwise in half steps.
const double kDirs[16][2] = {{1, 0},  {1, 0.5},  {1, 1},   {0.5, 1},  {0, 1},  {-0.5, 1}, {-1, 1}, {-1, 0.5},
                             {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5}};

// A number of a source file: decimal, or hexadecimal with a leading zero.
bool parseNumber(QByteArray t, int& value)
{
  t = t.trimmed();
  // Values may be grouped in brackets, so after the split at commas "(3" and "-4)" still read as 3
  // and -4.
  while (t.startsWith('('))
    t = t.mid(1).trimmed();
  while (t.endsWith(')'))
    t.chop(1);
  t = t.trimmed();
  if (t.isEmpty())
    return false;
  bool neg = false;
  if (t.startsWith('-') || t.startsWith('+'))
  {
    neg = t.startsWith('-');
    t = t.mid(1);
  }
  bool ok = false;
  // "10" gives 10, "010" gives 16 and "-0A" gives -10; a lone "0" is read as decimal.
  const int v = t.size() > 1 && t.startsWith('0') ? t.toInt(&ok, 16) : t.toInt(&ok, 10);
  value = neg ? -v : v;
  return ok;
}
} // namespace

bool OdShxFont::load(const OdString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = file.readAll();
  if (data.contains('\x1a')) // a compiled file: a text header ended by ^Z
    return loadCompiled(data);
  return loadSource(data);
}

// An entry holds while the file's modification time is unchanged. A file that fails to load is
// kept as a null font, so it is not read again until that time changes. The lock is held during
// the load, so other callers wait for it.
OdShxFontPtr OdShxFont::loadCached(const OdString& path)
{
  static QMutex mutex;
  static std::map<QString, std::pair<QDateTime, OdShxFontPtr>> cache;
  const QFileInfo info(path.toQString());
  if (!info.isFile())
    return OdShxFontPtr();
  QMutexLocker lock(&mutex);
  auto it = cache.find(info.absoluteFilePath());
  if (it != cache.end() && it->second.first == info.lastModified())
    return it->second.second;
  OdShxFontPtr font = OdShxFont::createObject();
  if (!font->load(OdString(info.absoluteFilePath())))
    font = OdShxFontPtr();
  cache[info.absoluteFilePath()] = {info.lastModified(), font};
  return font;
}

bool OdShxFont::loadCompiled(const QByteArray& data)
{
  const int end = data.indexOf('\x1a');
  if (end < 0 || !data.left(end).toLower().contains("shapes 1."))
    return false; // unicode and big fonts are laid out otherwise
  auto u16 = [&](int at) { return std::uint16_t(std::uint8_t(data[at]) | (std::uint8_t(data[at + 1]) << 8)); };
  int pos = end + 1;
  if (pos + 6 > data.size())
    return false;
  // After the ^Z come four skipped bytes, the count, then one number and size pair per shape, low
  // byte first. The definitions follow in the same order, so the sizes alone locate them.
  const int count = u16(pos + 4);
  pos += 6;
  if (pos + 4 * count > data.size())
    return false;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> index;
  for (int i = 0; i < count; ++i, pos += 4)
    index.push_back({u16(pos), u16(pos + 2)});
  std::map<std::uint16_t, Shape> shapes;
  for (const auto& e : index)
  {
    if (pos + e.second > data.size())
      return false;
    const QByteArray def = data.mid(pos, e.second);
    pos += e.second;
    const int zero = def.indexOf('\0');
    if (zero < 0)
      return false;
    Shape s;
    s.name = OdString(QString::fromLatin1(def.left(zero)));
    for (int k = zero + 1; k < def.size(); ++k)
      s.bytes.push_back(std::uint8_t(def[k]));
    shapes[e.first] = s;
  }
  m_shapes.swap(shapes);
  // The count test comes first because operator[] would add an empty shape 0 to a font that has
  // none.
  m_above = m_shapes.count(0) && !m_shapes[0].bytes.empty() ? m_shapes[0].bytes[0] : 0;
  return true;
}

bool OdShxFont::loadSource(const QByteArray& text)
{
  std::map<std::uint16_t, Shape> shapes;
  Shape* current = nullptr;
  for (QByteArray line : text.split('\n'))
  {
    const int comment = line.indexOf(';');
    if (comment >= 0)
      line = line.left(comment);
    line = line.trimmed();
    if (line.isEmpty())
      continue;
    if (line.startsWith('*'))
    {
      const QList<QByteArray> parts = line.mid(1).split(',');
      int number = 0;
      if (parts.size() < 3 || !parseNumber(parts[0], number) || number < 0 || number > 0xffff)
        return false;
      // The pointer stays valid while later shapes are added, since std::map does not move its
      // elements.
      current = &shapes[std::uint16_t(number)];
      current->name = OdString(QString::fromLatin1(parts[2].trimmed()));
      continue;
    }
    if (!current)
      return false;
    for (const QByteArray& t : line.split(','))
    {
      int v = 0;
      if (!t.trimmed().isEmpty() && !parseNumber(t, v))
        return false;
      // Only the low byte is kept: -1 is stored as 255, which signedAt in run reads back as -1.
      if (!t.trimmed().isEmpty())
        current->bytes.push_back(std::uint8_t(v & 0xff));
    }
  }
  if (shapes.empty())
    return false;
  m_shapes.swap(shapes);
  m_above = m_shapes.count(0) && !m_shapes[0].bytes.empty() ? m_shapes[0].bytes[0] : 0;
  return true;
}

// Codes come in ascending order. Shape 0 is left out, as its first byte supplies m_above.
void OdShxFont::getAvailableChars(std::vector<std::uint16_t>& codes) const
{
  codes.clear();
  for (const auto& s : m_shapes)
    if (s.first != 0)
      codes.push_back(s.first);
}

OdString OdShxFont::getShapeName(std::uint16_t code) const
{
  auto it = m_shapes.find(code);
  return it == m_shapes.end() ? OdString() : it->second.name;
}

// The lowest matching number wins when names repeat; code is left untouched when nothing matches.
bool OdShxFont::findShape(const OdString& name, std::uint16_t& code) const
{
  for (const auto& s : m_shapes)
    if (s.first != 0 && s.second.name.toQString().compare(name.toQString(), Qt::CaseInsensitive) == 0)
    {
      code = s.first;
      return true;
    }
  return false;
}

bool OdShxFont::getStrokes(std::uint16_t code, std::vector<OdGePoint2dArray>& strokes) const
{
  if (!m_shapes.count(code))
    return false;
  OdGePoint2d pen;
  double scale = 1;
  run(code, pen, scale, strokes, 0);
  return true;
}

// pen and scale are references, so a subshape's moves and scale changes carry on in its caller.
// The pen state and the position stack belong to one call, so each subshape starts with the pen
// down.
void OdShxFont::run(std::uint16_t code, OdGePoint2d& pen, double& scale, std::vector<OdGePoint2dArray>& strokes,
                    int depth) const
{
  auto it = m_shapes.find(code);
  if (it == m_shapes.end() || depth > kMaxDepth)
    return;
  const std::vector<std::uint8_t>& b = it->second.bytes;
  const size_t n = b.size();
  bool down = true, open = false;
  std::vector<OdGePoint2d> stack;
  // Reading past the end gives 0, so a command cut short at the end of the shape stays in bounds.
  auto byteAt = [&](size_t i) { return i < n ? b[i] : std::uint8_t(0); };
  auto signedAt = [&](size_t i) { return double(std::int8_t(byteAt(i))); };
  // open means the last stroke ends at the pen and can be extended. Whatever moves the pen
  // otherwise must clear it, or the next line would join up with the wrong point.
  auto moveTo = [&](const OdGePoint2d& p) {
    if (down)
    {
      if (!open)
        strokes.push_back(OdGePoint2dArray{pen});
      strokes.back().push_back(p);
      open = true;
    }
    pen = p;
  };
  auto arc = [&](const OdGePoint2d& c, double r, double a0, double sweep) {
    // Segments turn by less than a sixteenth of a half circle: a quarter turn gives 9. The start
    // point is not added here, so the pen must already stand at angle a0.
    const int steps = std::max(2, int(std::fabs(sweep) / (kPi / 16)) + 1);
    for (int k = 1; k <= steps; ++k)
    {
      const double a = a0 + sweep * k / steps;
      moveTo(OdGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)));
    }
  };
  auto bulgeArc = [&](double dx, double dy, double bulge) {
    const OdGePoint2d to(pen.x + dx, pen.y + dy);
    const double h = bulge / 127.0;
    if (std::fabs(h) < 1e-9)
    {
      moveTo(to);
      return;
    }
    // h is the tangent of a quarter of the sweep, positive for counter-clockwise. With dx 2, dy 0
    // and bulge 127, h is 1, the sweep is a half circle, d is practically 0 and the centre is the
    // chord's midpoint.
    const double sweep = 4 * std::atan(h), len = std::hypot(dx, dy);
    if (len == 0)
      return;
    const double d = (len / 2) / std::tan(sweep / 2);
    const OdGePoint2d c(pen.x + dx / 2 - dy / len * d, pen.y + dy / 2 + dx / len * d);
    arc(c, c.distanceTo(pen), std::atan2(pen.y - c.y, pen.x - c.x), sweep);
  };
  // How many bytes the command at i takes, for the skip of code 14.
  auto length = [&](size_t i) -> size_t {
    const std::uint8_t c = byteAt(i);
    if (c >> 4)
      return 1;
    switch (c & 15)
    {
    case 3: case 4: case 7: return 2;
    case 8: return 3;
    case 10: return 3;
    case 11: return 6;
    case 12: return 4;
    case 9: case 13:
    {
      const size_t step = (c & 15) == 9 ? 2 : 3;
      size_t k = i + 1;
      while (k + 1 < n && !(b[k] == 0 && b[k + 1] == 0))
        k += step;
      return k + 2 - i;
    }
    default: return 1;
    }
  };
  for (size_t i = 0; i < n; ++i)
  {
    const std::uint8_t c = b[i];
    if (c >> 4)
    {
      // The high half of the byte is the length, the low half the direction: 0x24 moves 2 units
      // up. Diagonals are not normalised, so 0x22 moves by (2, 2).
      const double len = (c >> 4) * scale;
      moveTo(OdGePoint2d(pen.x + kDirs[c & 15][0] * len, pen.y + kDirs[c & 15][1] * len));
      continue;
    }
    switch (c & 15)
    {
    case 0: return;
    case 1: down = true; break;
    case 2: down = false; open = false; break;
    case 3: if (byteAt(i + 1)) scale /= byteAt(i + 1); ++i; break;
    case 4: scale *= byteAt(i + 1); ++i; break;
    case 5: stack.push_back(pen); break;
    case 6:
      if (!stack.empty())
      {
        pen = stack.back();
        stack.pop_back();
      }
      // The pen has jumped, so the next line needs a stroke of its own.
      open = false;
      break;
    case 7:
      run(byteAt(i + 1), pen, scale, strokes, depth + 1);
      open = false;
      ++i;
      break;
    case 8:
      moveTo(OdGePoint2d(pen.x + signedAt(i + 1) * scale, pen.y + signedAt(i + 2) * scale));
      i += 2;
      break;
    case 9:
      for (i += 1; i + 1 < n && !(b[i] == 0 && b[i + 1] == 0); i += 2)
        moveTo(OdGePoint2d(pen.x + signedAt(i) * scale, pen.y + signedAt(i + 1) * scale));
      // The loop stops on the first zero of the closing pair; this steps to the second, and the
      // outer loop moves past it.
      ++i;
      break;
    case 10:
    case 11:
    {
      // Octant arcs: radius, then sign (clockwise), start octant and count (0 is all eight).
      const bool fractional = (c & 15) == 11;
      const double startOff = fractional ? byteAt(i + 1) : 0, endOff = fractional ? byteAt(i + 2) : 0;
      const double r = (fractional ? byteAt(i + 3) * 256.0 + byteAt(i + 4) : byteAt(i + 1)) * scale;
      const std::uint8_t oct = byteAt(i + (fractional ? 5 : 2));
      i += fractional ? 5 : 2;
      const double sign = (oct & 0x80) ? -1 : 1;
      const int first = (oct >> 4) & 7, count = (oct & 15) ? (oct & 15) : 8;
      double a0 = first * kPi / 4 + sign * startOff * (kPi / 4) / 256;
      double sweep = sign * count * kPi / 4;
      // The end offset counts within the last octant. With first 0, count 2 and both offsets 128,
      // a0 is 22.5 degrees and the sweep is 67.5 - 22.5 = 45 degrees.
      if (fractional && endOff)
        sweep = sign * ((count - 1) * kPi / 4 + endOff * (kPi / 4) / 256) - (a0 - first * kPi / 4);
      // The pen lies on the circle at a0, which fixes the centre. From the origin with radius 5,
      // first 0 and count 2, the centre is (-5, 0) and the arc ends at (-5, 5).
      const OdGePoint2d centre(pen.x - r * std::cos(a0), pen.y - r * std::sin(a0));
      arc(centre, r, a0, sweep);
      break;
    }
    case 12:
      bulgeArc(signedAt(i + 1) * scale, signedAt(i + 2) * scale, signedAt(i + 3));
      i += 3;
      break;
    case 13:
      for (i += 1; i + 1 < n && !(b[i] == 0 && b[i + 1] == 0); i += 3)
        bulgeArc(signedAt(i) * scale, signedAt(i + 1) * scale, signedAt(i + 2));
      ++i;
      break;
    // Steps over the whole next command, operands included, so that they are not run as commands.
    case 14: i += length(i + 1); break; // only for vertical text
    default: break;
    }
  }
}
