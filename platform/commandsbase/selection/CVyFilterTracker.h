#pragma once
#include "CVyTracker.h"

// Rides along with a selection prompt to say which entities the selection may take under the
// cursor; with no filter of its own it lets everything through and draws nothing.
class CVyFilterTracker : public CVyTracker
{
public:
  CVyFilterTracker(bool subentities, int aperture) : m_subentities(subentities), m_aperture(aperture) {}

  CVyString GetName() const override { return CVyString(L"CVyFilterTracker"); }
  bool Subentities() const { return m_subentities; }
  int Aperture() const { return m_aperture; }

private:
  bool m_subentities;
  int m_aperture;
};
