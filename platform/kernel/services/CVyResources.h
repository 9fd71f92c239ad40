#pragma once
#include "CVyString.h"

// What this build of the application offers: the solid-modeling switch and the product id.
class CVyResources
{
public:
  bool IsSolidModelingEnabled() const { return m_solidModeling; }
  void SetSolidModelingEnabled(bool enabled) { m_solidModeling = enabled; }

  // Whether the interface is offered in a light and a dark style to choose from.
  bool OffersLightAndDarkStyles() const { return m_lightAndDark; }
  void SetOffersLightAndDarkStyles(bool offered) { m_lightAndDark = offered; }

  CVyString GetProductId() const { return m_productId; }
  void SetProductId(const CVyString& id) { m_productId = id; }

  static const wchar_t* const kDefaultProductId;

private:
  bool m_solidModeling = true;
  bool m_lightAndDark = false;
  CVyString m_productId = kDefaultProductId;
};

CVyResources* GetVyResources();
