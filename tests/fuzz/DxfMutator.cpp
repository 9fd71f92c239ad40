/*
 * Turns a DXF text into a broken one in a repeatable way. mutateDxf runs one to three rounds of
 * damage, each on the result of the round before, so the kinds pile up. A round works either on
 * raw bytes or on the text split into pairs of a code line and a value line, which it changes as a
 * list and joins again. Every choice is drawn from the caller's random engine, so the order and
 * number of draws decide which case comes out. A round that finds nothing to act on leaves the
 * text as it was.
 */
#include "DxfMutator.h"

#include <QList>

#include <utility>
#include <vector>

namespace
{
typedef std::pair<QByteArray, QByteArray> Group; // the code and the value, each with its newline

std::vector<Group> groupsOf(const QByteArray& text)
{
  std::vector<Group> groups;
  int at = 0;
  while (at < text.size())
  {
    const int codeEnd = text.indexOf('\n', at);
    if (codeEnd < 0)
      break;
    const int valueEnd = text.indexOf('\n', codeEnd + 1);
    const int end = valueEnd < 0 ? text.size() : valueEnd + 1;
    groups.emplace_back(text.mid(at, codeEnd + 1 - at), text.mid(codeEnd + 1, end - codeEnd - 1));
    at = end;
  }
  return groups;
}

QByteArray textOf(const std::vector<Group>& groups)
{
  QByteArray text;
  for (const Group& g : groups)
    text += g.first + g.second;
  return text;
}

int codeOf(const Group& g)
{
  // Codes may be padded with blanks, hence the trim. -1 stands for a line that is no number and
  // passes none of the tests for a kind of code.
  bool ok = false;
  const int code = g.first.trimmed().toInt(&ok);
  return ok ? code : -1;
}

bool isCount(int code) { return (code >= 70 && code <= 79) || (code >= 90 && code <= 99) || code == 280; }
bool isReal(int code)
{
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
         (code >= 1010 && code <= 1059);
}
bool isHandle(int code) { return code == 5 || code == 105 || (code >= 320 && code <= 369) || code == 1005; }

template <class T, size_t N>
const T& pick(const T (&items)[N], std::mt19937_64& random)
{
  return items[random() % N];
}

// A group whose code passes `wanted`, or -1.
template <class Wanted>
long pickGroup(const std::vector<Group>& groups, std::mt19937_64& random, Wanted wanted)
{
  std::vector<long> found;
  for (size_t k = 0; k < groups.size(); ++k)
    if (wanted(codeOf(groups[k])))
      found.push_back(long(k));
  // The empty list must be caught first, as a remainder by zero is undefined.
  return found.empty() ? -1 : found[random() % found.size()];
}

void setValue(Group& g, const QByteArray& value) { g.second = value + '\n'; }

QByteArray damage(const QByteArray& text, std::mt19937_64& random, QString& done)
{
  std::vector<Group> groups = groupsOf(text);
  // An earlier round may have cut the text to little or nothing. Past this point neither the text
  // nor n is zero, which the remainders below rely on.
  if (groups.size() < 4)
    return text;
  const size_t n = groups.size();
  switch (random() % 8)
  {
  case 0:
  {
    const int at = int(random() % size_t(text.size()));
    done += QString(" cut at byte %1;").arg(at);
    return text.left(at);
  }
  case 1:
  {
    QByteArray flipped = text;
    const int flips = 1 + int(random() % 8);
    for (int k = 0; k < flips; ++k)
    {
      const int at = int(random() % size_t(flipped.size()));
      // The mask runs from 1 to 255 and so is never 0: one flip changes its byte, though a later
      // flip may hit the same byte and restore it.
      flipped[at] = char(flipped[at] ^ char(1 + random() % 255));
      done += QString(" byte %1 flipped;").arg(at);
    }
    return flipped;
  }
  case 2:
  {
    const size_t a = random() % n, b = random() % n;
    std::swap(groups[a], groups[b]);
    done += QString(" groups %1 and %2 swapped;").arg(a).arg(b);
    break;
  }
  case 3:
  {
    const size_t a = random() % n;
    groups.erase(groups.begin() + long(a));
    done += QString(" group %1 left out;").arg(a);
    break;
  }
  case 4:
  {
    // An object given twice, elsewhere: its handle comes twice.
    const long start = pickGroup(groups, random, [](int c) { return c == 0; });
    if (start < 0)
      break;
    size_t end = size_t(start) + 1;
    while (end < n && codeOf(groups[end]) != 0)
      ++end;
    // Copied out first, since a vector may not be given its own elements to insert through
    // iterators. The target is a group of code 0 too, so no other object is split by the copy.
    const std::vector<Group> object(groups.begin() + start, groups.begin() + long(end));
    const long to = pickGroup(groups, random, [](int c) { return c == 0; });
    groups.insert(groups.begin() + to, object.begin(), object.end());
    done += QString(" object at group %1 given again at %2;").arg(start).arg(to);
    break;
  }
  case 5:
  {
    static const char* counts[] = {"2147483647", "-2147483648", "-1", "99999999999", "65535", "32768", "0"};
    const long k = pickGroup(groups, random, isCount);
    if (k < 0)
      break;
    setValue(groups[size_t(k)], pick(counts, random));
    done += QString(" count at group %1 made %2;").arg(k).arg(QString::fromLatin1(groups[size_t(k)].second.trimmed()));
    break;
  }
  case 6:
  {
    static const char* numbers[] = {"nan", "inf", "-inf", "1e308", "-1e308", "1e999", "1e-320", "1e15", "1,5"};
    const long k = pickGroup(groups, random, isReal);
    if (k < 0)
      break;
    setValue(groups[size_t(k)], pick(numbers, random));
    done += QString(" number at group %1 made %2;").arg(k).arg(QString::fromLatin1(groups[size_t(k)].second.trimmed()));
    break;
  }
  default:
  {
    const long k = pickGroup(groups, random, isHandle);
    if (k < 0)
      break;
    // Another handle of the file, one it never defines, one that wraps, or none at all.
    const long other = pickGroup(groups, random, isHandle);
    // A handle was found above, so other is not -1. It may be k itself, and then the value stays
    // the same.
    const QByteArray values[] = {groups[size_t(other)].second.trimmed(), "FFFFFFFFFFFFFFFF", "7FFFFFF0", "0", "ZZ"};
    setValue(groups[size_t(k)], values[random() % 5]);
    done += QString(" handle at group %1 made %2;").arg(k).arg(QString::fromLatin1(groups[size_t(k)].second.trimmed()));
    break;
  }
  }
  return textOf(groups);
}
} // namespace

QByteArray mutateDxf(const QByteArray& source, std::mt19937_64& random, QString& done)
{
  QByteArray text = source;
  const int kinds = 1 + int(random() % 3);
  // Positions noted in done count from 0 in the text as that round found it, not in the source.
  for (int k = 0; k < kinds; ++k)
    text = damage(text, random, done);
  return text;
}
