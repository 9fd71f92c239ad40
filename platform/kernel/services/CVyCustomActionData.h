#pragma once
#include "CVyString.h"
#include "OdGePoint3d.h"

#include <cstdint>
#include <vector>

// One recorded value of a user action, as the action recorder keeps it: each kind is built by
// its own constructor and read back by its own getter.
class CVyCustomActionData
{
public:
  enum Kind
  {
    kNone,
    kString,
    kInteger,
    kReal,
    kBool,
    kPoint,
    kVector,
    kHandle,
    kColor,
    kHandleList,
    kClassList,
    kIntegerList,
    kRealList,
    kPoint2dList,
    kPoint3dList
  };
  struct Point2d
  {
    double x;
    double y;
  };

  CVyCustomActionData() = default;
  explicit CVyCustomActionData(const CVyString& value) : m_kind(kString), m_text(value) {}
  explicit CVyCustomActionData(const wchar_t* value) : m_kind(kString), m_text(value) {}
  explicit CVyCustomActionData(int value) : m_kind(kInteger), m_integer(value) {}
  explicit CVyCustomActionData(double value) : m_kind(kReal), m_real(value) {}
  explicit CVyCustomActionData(bool value) : m_kind(kBool), m_integer(value ? 1 : 0) {}
  explicit CVyCustomActionData(const OdGePoint3d& point, bool isVector = false)
    : m_kind(isVector ? kVector : kPoint), m_point(point)
  {
  }
  static CVyCustomActionData Handle(std::uint64_t handle);
  static CVyCustomActionData Color(std::uint32_t rgb);
  static CVyCustomActionData Handles(const std::vector<std::uint64_t>& handles);
  static CVyCustomActionData Classes(const std::vector<CVyString>& classNames);
  static CVyCustomActionData Integers(const std::vector<int>& values);
  static CVyCustomActionData Reals(const std::vector<double>& values);
  static CVyCustomActionData Points2d(const std::vector<Point2d>& points);
  static CVyCustomActionData Points3d(const std::vector<OdGePoint3d>& points);

  Kind GetKind() const { return m_kind; }
  CVyString GetString() const { return m_text; }
  int GetInteger() const { return static_cast<int>(m_integer); }
  double GetReal() const { return m_real; }
  bool GetBool() const { return m_integer != 0; }
  OdGePoint3d GetPoint() const { return m_point; }
  std::uint64_t GetHandle() const { return static_cast<std::uint64_t>(m_integer); }
  std::uint32_t GetColor() const { return static_cast<std::uint32_t>(m_integer); }
  const std::vector<std::uint64_t>& GetHandles() const { return m_handles; }
  const std::vector<CVyString>& GetClasses() const { return m_texts; }
  const std::vector<double>& GetReals() const { return m_reals; }
  std::vector<int> GetIntegers() const;
  std::vector<Point2d> GetPoints2d() const;
  std::vector<OdGePoint3d> GetPoints3d() const;

  bool operator==(const CVyCustomActionData& other) const;

private:
  Kind m_kind = kNone;
  CVyString m_text;
  std::int64_t m_integer = 0;
  double m_real = 0.0;
  OdGePoint3d m_point;
  std::vector<std::uint64_t> m_handles;
  std::vector<CVyString> m_texts;
  std::vector<double> m_reals;
};

// The action recorder of a document: while it records, commands that take part hand it one
// record per action, a kind number and its values in order.
class CVyActionRecorder
{
public:
  struct Action
  {
    int kind;
    std::vector<CVyCustomActionData> values;
  };

  bool IsRecording() const { return m_recording; }
  void StartRecording();
  // The actions of the recording; the recorder is empty again.
  std::vector<Action> StopRecording();

  // Whether the single inputs of a command (points, values) are captured; a command that
  // records its own record turns this off while it runs.
  bool IsCapturingInputs() const { return m_capturing; }
  void SetCapturingInputs(bool capturing) { m_capturing = capturing; }

  // Whether a command may hand over its own record: commands that record themselves turn it
  // off while they change the drawing (so that nothing they cause is recorded twice) and give
  // it its old value back on every way out.
  bool& RecordSwitch() { return m_recordSwitch; }
  // Whether a command that takes part records this run: recording, with the switch on.
  bool TakesRecord() const { return m_recording && m_recordSwitch; }

  // Kept only while recording; false when it was not kept.
  bool addAction(int kind, const std::vector<CVyCustomActionData>& values);
  // A command step that may hand over several records begins and ends; steps nest.
  void BeginStep() { ++m_stepDepth; }
  void EndStep()
  {
    if (m_stepDepth > 0)
      --m_stepDepth;
  }
  int StepDepth() const { return m_stepDepth; }
  const std::vector<Action>& Actions() const { return m_actions; }

private:
  bool m_recording = false;
  bool m_capturing = true;
  bool m_recordSwitch = true;
  int m_stepDepth = 0;
  std::vector<Action> m_actions;
};

// Turns the record switch of a recorder off for its scope and gives the old value back
// however the scope is left. A null recorder is fine.
class CVyRecordSwitchOff
{
public:
  explicit CVyRecordSwitchOff(CVyActionRecorder* recorder);
  ~CVyRecordSwitchOff() { Restore(); }
  CVyRecordSwitchOff(const CVyRecordSwitchOff&) = delete;
  CVyRecordSwitchOff& operator=(const CVyRecordSwitchOff&) = delete;
  // Gives the old value back now; the scope's end then does nothing.
  void Restore();

private:
  bool* m_switch = nullptr;
  bool m_old = true;
};
