#pragma once
#include "CVyString.h"

namespace VyProgressorUtils
{
// How a background job wants its progress shown before it reports any: its label and mode.
class Progressor
{
public:
  enum Mode
  {
    kNoProgress = 0,  // nothing to show until the job reports
    kBusy = 1,        // busy without a known percentage
    kPercent = 2      // a percentage
  };

  CVyString GetDefaultProgressLabel() const { return m_label; }
  void SetDefaultProgressLabel(const CVyString& label) { m_label = label; }
  Mode GetDefaultProgressorMode() const { return m_mode; }
  void SetDefaultProgressorMode(Mode mode) { m_mode = mode; }

private:
  CVyString m_label;
  Mode m_mode = kNoProgress;
};

// Something that has a progressor.
class Progressible
{
public:
  virtual ~Progressible() = default;
  Progressor* GetProgressor() { return &m_progressor; }
  const Progressor* GetProgressor() const { return &m_progressor; }

private:
  Progressor m_progressor;
};
}  // namespace VyProgressorUtils
