#pragma once
class OdDbDatabase;

// Link mode for the copies made while it exists: a scope object. The newest one alive is in
// force; when it ends the one before it comes back.
class CVyOleLinkEnabler
{
public:
  explicit CVyOleLinkEnabler(OdDbDatabase* database);
  ~CVyOleLinkEnabler();
  CVyOleLinkEnabler(const CVyOleLinkEnabler&) = delete;
  CVyOleLinkEnabler& operator=(const CVyOleLinkEnabler&) = delete;

  // The enabler in force, or none while link mode is off.
  static CVyOleLinkEnabler* get();
  OdDbDatabase* database() const { return m_database; }

private:
  OdDbDatabase* m_database;
};
