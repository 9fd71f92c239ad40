/*
 * Packs recorded values into a kind plus shared storage, keeps the recorder's list of actions and
 * switches its record flag off for a scope. Integer, real and point lists are all flattened into
 * the same list of doubles, so the kind decides how a getter regroups them. Actions are accepted
 * between StartRecording and StopRecording, and the latter hands the list over.
 */
#include "CVyCustomActionData.h"

CVyCustomActionData CVyCustomActionData::Handle(std::uint64_t handle)
{
  CVyCustomActionData d;
  d.m_kind = kHandle;
  // The signed field keeps all 64 bits, so a handle with its top bit set comes back intact from
  // GetHandle.
  d.m_integer = static_cast<std::int64_t>(handle);
  return d;
}

CVyCustomActionData CVyCustomActionData::Color(std::uint32_t rgb)
{
  CVyCustomActionData d;
  d.m_kind = kColor;
  d.m_integer = rgb;
  return d;
}

CVyCustomActionData CVyCustomActionData::Handles(const std::vector<std::uint64_t>& handles)
{
  CVyCustomActionData d;
  d.m_kind = kHandleList;
  d.m_handles = handles;
  return d;
}

CVyCustomActionData CVyCustomActionData::Classes(const std::vector<CVyString>& classNames)
{
  CVyCustomActionData d;
  d.m_kind = kClassList;
  d.m_texts = classNames;
  return d;
}

CVyCustomActionData CVyCustomActionData::Integers(const std::vector<int>& values)
{
  CVyCustomActionData d;
  d.m_kind = kIntegerList;
  // A double holds a 32-bit int exactly, so GetIntegers can cast back without loss.
  d.m_reals.assign(values.begin(), values.end());
  return d;
}

CVyCustomActionData CVyCustomActionData::Reals(const std::vector<double>& values)
{
  CVyCustomActionData d;
  d.m_kind = kRealList;
  d.m_reals = values;
  return d;
}

CVyCustomActionData CVyCustomActionData::Points2d(const std::vector<Point2d>& points)
{
  CVyCustomActionData d;
  d.m_kind = kPoint2dList;
  for (const Point2d& p : points)
  {
    d.m_reals.push_back(p.x);
    d.m_reals.push_back(p.y);
  }
  return d;
}

std::vector<int> CVyCustomActionData::GetIntegers() const
{
  // Real and point lists use the same storage; without this check their numbers would be truncated
  // and returned as integers.
  if (m_kind != kIntegerList)
    return {};
  std::vector<int> values;
  for (double v : m_reals)
    values.push_back(static_cast<int>(v));
  return values;
}

std::vector<CVyCustomActionData::Point2d> CVyCustomActionData::GetPoints2d() const
{
  std::vector<Point2d> points;
  if (m_kind != kPoint2dList)
    return points;
  // Adding to i instead of subtracting from the unsigned size keeps an empty list from wrapping
  // around. With five numbers the loop takes i = 0 and 2, and the odd last number is dropped.
  for (size_t i = 0; i + 1 < m_reals.size(); i += 2)
    points.push_back({m_reals[i], m_reals[i + 1]});
  return points;
}

CVyCustomActionData CVyCustomActionData::Points3d(const std::vector<OdGePoint3d>& points)
{
  CVyCustomActionData d;
  d.m_kind = kPoint3dList;
  for (const OdGePoint3d& p : points)
  {
    d.m_reals.push_back(p.x);
    d.m_reals.push_back(p.y);
    d.m_reals.push_back(p.z);
  }
  return d;
}

std::vector<OdGePoint3d> CVyCustomActionData::GetPoints3d() const
{
  std::vector<OdGePoint3d> points;
  if (m_kind != kPoint3dList)
    return points;
  for (size_t i = 0; i + 2 < m_reals.size(); i += 3)
    points.emplace_back(m_reals[i], m_reals[i + 1], m_reals[i + 2]);
  return points;
}

bool CVyCustomActionData::operator==(const CVyCustomActionData& other) const
{
  // Doubles are compared exactly, without a tolerance.
  return m_kind == other.m_kind && m_text == other.m_text && m_integer == other.m_integer &&
         m_real == other.m_real && m_point.x == other.m_point.x && m_point.y == other.m_point.y &&
         m_point.z == other.m_point.z && m_handles == other.m_handles && m_texts == other.m_texts &&
         m_reals == other.m_reals;
}

void CVyActionRecorder::StartRecording()
{
  // Starting again during a recording discards what was gathered so far.
  m_actions.clear();
  m_recording = true;
  m_capturing = true;
}

std::vector<CVyActionRecorder::Action> CVyActionRecorder::StopRecording()
{
  m_recording = false;
  std::vector<Action> actions;
  actions.swap(m_actions);
  return actions;
}

bool CVyActionRecorder::addAction(int kind, const std::vector<CVyCustomActionData>& values)
{
  // The record switch is not consulted here; a command respects it by asking TakesRecord first.
  if (!m_recording)
    return false;
  m_actions.push_back({kind, values});
  return true;
}

CVyRecordSwitchOff::CVyRecordSwitchOff(CVyActionRecorder* recorder)
{
  if (!recorder)
    return;
  // This points at the recorder's own flag, so the recorder must outlive the guard unless Restore
  // was called. A nested guard saves false and gives false back, leaving the outer one in charge.
  m_switch = &recorder->RecordSwitch();
  m_old = *m_switch;
  *m_switch = false;
}

void CVyRecordSwitchOff::Restore()
{
  if (m_switch)
    *m_switch = m_old;
  // Forgetting the flag makes the destructor's later call do nothing, so it cannot overwrite a
  // newer value.
  m_switch = nullptr;
}
