#pragma once

// A value the application keeps in memory while it runs (not in the user's profile).
class CVySessionProfileItem
{
public:
  virtual ~CVySessionProfileItem() = default;
  // Back to the item's default.
  virtual void Reset() = 0;
};

template <class T>
class TVySessionProfileItem : public CVySessionProfileItem
{
public:
  explicit TVySessionProfileItem(const T& value) : m_value(value) {}
  const T& Value() const { return m_value; }
  void SetValue(const T& value) { m_value = value; }

protected:
  T m_value;
};

template <class T, T Default>
class TVySessionProfileItemDefault : public TVySessionProfileItem<T>
{
public:
  TVySessionProfileItemDefault() : TVySessionProfileItem<T>(Default) {}
  void Reset() override { this->m_value = Default; }
};
