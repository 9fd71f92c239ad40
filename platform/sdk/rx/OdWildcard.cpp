/*
 * Matches a name against a wildcard pattern in three stages. The pattern is split at its top-level
 * commas, each alternative is turned into tokens, and the tokens are run over the text until one
 * alternative matches. Both sides are folded to upper case, the text once at the entry and the
 * pattern while its tokens are made, so the matching itself compares plain character values.
 */
#include "OdWildcard.h"

#include "OdString.h"

#include <QChar>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One element of a pattern. ch has a meaning for Literal only, negated and ranges for Set only.
struct Token
{
  enum Kind { Literal, AnyOne, Digit, Letter, NonAlnum, AnyRun, Set };
  Kind kind = Literal;
  wchar_t ch = 0;
  bool negated = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;
};

wchar_t folded(wchar_t ch)
{
  return static_cast<wchar_t>(QChar::toUpper(static_cast<uint>(ch)));
}

bool isLetter(wchar_t ch) { return QChar::isLetter(static_cast<uint>(ch)); }
bool isDigit(wchar_t ch) { return QChar::isDigit(static_cast<uint>(ch)); }

// Reads "[...]" starting at the bracket; returns false when it never closes, so the bracket
// stands for itself.
bool readSet(const std::wstring& p, size_t& i, Token& token)
{
  // On success i is left on the closing bracket, and the loop in tokenize steps past it. On
  // failure i is untouched but the token may be half filled.
  size_t j = i + 1;
  token.kind = Token::Set;
  if (j < p.size() && p[j] == L'~')
  {
    token.negated = true;
    ++j;
  }
  bool first = true;
  // A closing bracket in first place is a member of the set, so "[]a]" holds "]" and "a".
  while (j < p.size() && (p[j] != L']' || first))
  {
    first = false;
    wchar_t low = p[j];
    if (low == L'`' && j + 1 < p.size())
      low = p[++j];
    wchar_t high = low;
    // A dash makes a range only when something other than the closing bracket follows: "[a-]"
    // holds "a" and "-".
    if (j + 2 < p.size() && p[j + 1] == L'-' && p[j + 2] != L']')
    {
      j += 2;
      high = p[j];
      if (high == L'`' && j + 1 < p.size())
        high = p[++j];
    }
    // A single character is stored as a range with equal ends.
    token.ranges.emplace_back(folded(low), folded(high));
    ++j;
  }
  if (j >= p.size())
    return false;
  i = j;
  return true;
}

std::vector<Token> tokenize(const std::wstring& p)
{
  std::vector<Token> tokens;
  for (size_t i = 0; i < p.size(); ++i)
  {
    Token token;
    switch (p[i])
    {
    case L'*': token.kind = Token::AnyRun; break;
    case L'?': token.kind = Token::AnyOne; break;
    case L'#': token.kind = Token::Digit; break;
    case L'@': token.kind = Token::Letter; break;
    case L'.': token.kind = Token::NonAlnum; break;
    case L'`':
      // A backquote at the very end has nothing to escape and stands for itself.
      token.ch = folded(i + 1 < p.size() ? p[++i] : L'`');
      break;
    case L'[':
      if (!readSet(p, i, token))
      {
        // Drops the kind and the ranges that readSet left behind; the characters after the bracket
        // are then read as ordinary pattern.
        token = Token();
        token.ch = L'[';
      }
      break;
    default: token.ch = folded(p[i]); break;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// The character must already be folded, because literals and ranges are stored in upper case.
bool matchesOne(const Token& token, wchar_t ch)
{
  switch (token.kind)
  {
  case Token::Literal: return token.ch == ch;
  case Token::AnyOne: return true;
  case Token::Digit: return isDigit(ch);
  case Token::Letter: return isLetter(ch);
  case Token::NonAlnum: return !isLetter(ch) && !isDigit(ch);
  case Token::Set:
  {
    bool inside = false;
    for (const auto& range : token.ranges)
      inside = inside || (ch >= range.first && ch <= range.second);
    return inside != token.negated;
  }
  // matchTokens handles the star before it calls this, so the case is here for completeness of the
  // switch.
  case Token::AnyRun: break;
  }
  return false;
}

// Linear matching with one remembered star: each token but "*" takes exactly one character.
bool matchTokens(const std::vector<Token>& tokens, const std::wstring& text)
{
  size_t t = 0, k = 0;
  size_t starToken = std::string::npos, starText = 0;
  while (t < text.size())
  {
    if (k < tokens.size() && tokens[k].kind == Token::AnyRun)
    {
      // The star first takes nothing. For A*C on ABCC, C fails at B, so the star takes B; C then
      // matches the third character, but text remains, so the star takes that too and C matches
      // the last one.
      starToken = k++;
      starText = t;
    }
    else if (k < tokens.size() && matchesOne(tokens[k], text[t]))
    {
      ++k;
      ++t;
    }
    else if (starToken != std::string::npos)
    {
      // Going back to the latest star is enough, because letting an earlier one take more cannot
      // open a match that this one misses.
      k = starToken + 1;
      t = ++starText;
    }
    else
      return false;
  }
  // Stars left over at the end match the empty rest.
  while (k < tokens.size() && tokens[k].kind == Token::AnyRun)
    ++k;
  return k == tokens.size();
}

// Splits at commas that are neither escaped nor inside brackets.
std::vector<std::wstring> alternatives(const std::wstring& pattern)
{
  // Starts with one part, so an empty pattern is one empty alternative, which matches only an
  // empty name.
  std::vector<std::wstring> parts(1);
  bool inSet = false;
  for (size_t i = 0; i < pattern.size(); ++i)
  {
    const wchar_t ch = pattern[i];
    if (ch == L'`' && i + 1 < pattern.size())
    {
      // The backquote is kept with its character, because tokenize still has to see the escape.
      parts.back() += ch;
      parts.back() += pattern[++i];
      continue;
    }
    if (ch == L'[')
      inSet = true;
    else if (ch == L']')
      inSet = false;
    if (ch == L',' && !inSet)
      parts.emplace_back();
    else
      parts.back() += ch;
  }
  return parts;
}

bool matchAlternative(std::wstring pattern, const std::wstring& text)
{
  // The tilde turns round its own alternative only: "~A*,AB" accepts names that do not start with
  // A, and also AB.
  const bool negated = !pattern.empty() && pattern[0] == L'~';
  if (negated)
    pattern.erase(0, 1);
  return matchTokens(tokenize(pattern), text) != negated;
}
} // namespace

bool odutWcMatchNoCase(const OdString& string, const OdString& pattern)
{
  std::wstring text = string.wstr();
  for (wchar_t& ch : text)
    ch = folded(ch);
  for (const std::wstring& alternative : alternatives(pattern.wstr()))
    if (matchAlternative(alternative, text))
      return true;
  return false;
}
