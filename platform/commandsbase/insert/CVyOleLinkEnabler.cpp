#include "CVyOleLinkEnabler.h"

namespace
{
CVyOleLinkEnabler* g_current = nullptr;
}

CVyOleLinkEnabler::CVyOleLinkEnabler(OdDbDatabase* database) : m_database(database), m_previous(g_current)
{
  g_current = this;
}

CVyOleLinkEnabler::~CVyOleLinkEnabler()
{
  g_current = m_previous;
}

CVyOleLinkEnabler* CVyOleLinkEnabler::get()
{
  return g_current;
}
