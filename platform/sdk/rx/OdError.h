#pragma once
#include "OdResult.h"
#include "OdString.h"

#include <exception>
#include <string>

// Exception of the SDK: a result code and a description for the person reading it.
class OdError : public std::exception
{
public:
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);

  OdResult code() const { return m_code; }
  OdString description() const { return m_description; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  OdResult m_code;
  OdString m_description;
  std::string m_what;
};
