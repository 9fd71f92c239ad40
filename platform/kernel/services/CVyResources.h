#pragma once
#include "CVyString.h"

// What this build of the application offers: the solid-modeling switch and the product id.
class CVyResources
{
public:
  bool IsSolidModelingEnabled() const { return m_solidModeling; }
  void SetSolidModelingEnabled(bool enabled) { m_solidModeling = enabled; }

  CVyString GetProductId() const { return m_productId; }
  void SetProductId(const CVyString& id) { m_productId = id; }

  static const wchar_t* const kDefaultProductId;

private:
  bool m_solidModeling = true;
  CVyString m_productId = kDefaultProductId;
};

CVyResources* GetVyResources();
