#pragma once
#include "OdDb.h"
#include "OdString.h"

// A drawing's permanent name of an object: unique within the database, written to files as
// hexadecimal text. Zero is the null handle.
class OdDbHandle
{
public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  // Parses hexadecimal text; text that is not a handle gives the null handle.
  explicit OdDbHandle(const OdString& hex);

  static bool parse(const wchar_t* text, OdUInt64& value);

  bool isNull() const { return m_value == 0; }
  OdUInt64 value() const { return m_value; }
  operator OdUInt64() const { return m_value; }
  OdString ascii() const;
  OdDbHandle& operator++() { ++m_value; return *this; }

  friend bool operator==(OdDbHandle a, OdDbHandle b) { return a.m_value == b.m_value; }
  friend bool operator!=(OdDbHandle a, OdDbHandle b) { return a.m_value != b.m_value; }
  friend bool operator<(OdDbHandle a, OdDbHandle b) { return a.m_value < b.m_value; }

private:
  OdUInt64 m_value = 0;
};
