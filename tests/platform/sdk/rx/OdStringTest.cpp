/*
 * Checks the string class on three sides: conversion between UTF-8, wide text and QString,
 * comparison without case, and editing calls given positions outside the text.
 */
#include "OdString.h"

#include <QString>
#include <gtest/gtest.h>

TEST(OdString, ConvertsBetweenUtf8WideAndQString)
{
  // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
  // would become part of \x9f. Its 16 bytes make 10 code points: six letters, a space, a symbol, a
  // space and one character beyond the basic plane.
  const char* utf8 = "Stra\xc3\x9f" "e \xe2\x88\x85 \xf0\x9f\x93\x90";
  const OdString s(utf8);
  EXPECT_EQ(s.toUtf8(), std::string(utf8));
  EXPECT_EQ(s.toQString(), QString::fromUtf8(utf8));
  EXPECT_EQ(OdString(QString::fromUtf8(utf8)), s);
  // One code point per wchar_t, even outside the basic plane.
  EXPECT_EQ(s.getLength(), 10);
}

TEST(OdString, ComparesWithoutCase)
{
  struct Case
  {
    const wchar_t* a;
    const wchar_t* b;
    int sign;
  };
  const Case cases[] = {
    {L"_line", L"_LINE", 0}, {L"abc", L"abd", -1}, {L"abc", L"ab", 1}, {L"", L"", 0}, {L"\u00e4x", L"\u00c4X", 0},
  };
  for (const Case& c : cases)
  {
    const int r = OdString(c.a).iCompare(OdString(c.b));
    // Reduces the result to -1, 0 or 1, since only its sign is compared.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << OdString(c.a).toUtf8() << " vs " << OdString(c.b).toUtf8();
  }
}

TEST(OdString, EditsStayInBounds)
{
  OdString s(L"  Hello World  ");
  s.trimLeft();
  s.trimRight();
  EXPECT_EQ(s, L"Hello World");
  EXPECT_EQ(s.mid(6), L"World");
  EXPECT_EQ(s.mid(100), L"");
  // A negative start counts as 0 and the length stays 2, hence "He".
  EXPECT_EQ(s.mid(-3, 2), L"He");
  EXPECT_EQ(s.left(50), L"Hello World");
  EXPECT_EQ(s.right(5), L"World");
  EXPECT_EQ(s.find(L'o'), 4);
  EXPECT_EQ(s.find(L'o', 100), -1);
  EXPECT_EQ(s.find(OdString(L"World")), 6);
  EXPECT_EQ(s.reverseFind(L'o'), 7);
  EXPECT_EQ(s.upper(), L"HELLO WORLD");
  EXPECT_EQ(OdString::format(L"%d-%ls", 42, L"x"), L"42-x");
  OdString r(L"a.b.c");
  EXPECT_EQ(r.replace(L".", L"::"), 2);
  EXPECT_EQ(r, L"a::b::c");
}
