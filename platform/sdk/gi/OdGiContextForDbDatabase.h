#pragma once

class OdDbDatabase;

// What a drawing pass draws for: the drawing its drawables belong to.
class OdGiContext
{
public:
  virtual ~OdGiContext() = default;
  virtual OdDbDatabase* database() const = 0;
};

// A context on one drawing database, or on none.
class OdGiContextForDbDatabase : public OdGiContext
{
public:
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  OdDbDatabase* getDatabase() const { return m_database; }
  OdDbDatabase* database() const override { return m_database; }

private:
  OdDbDatabase* m_database = nullptr;
};
