#pragma once
#include "CVyString.h"

#include <vector>

class CVyDatabase;

// One scale of a scale list: its name, the ratio paper units : drawing units, whether it stands
// for 1:1, and the unit system it belongs to (0 metric, 1 imperial).
struct CVyScale
{
  CVyString name;
  double paperUnits = 1.0;
  double drawingUnits = 1.0;
  bool unitScale = false;
  int type = 0;
};

// The scales of a drawing's scale-list dictionary, or of a scale-list file.
//
// A scale-list file is plain UTF-8 text, one scale a line:
//   <metric|imperial>;<name>;<paper units>;<drawing units>
// for example "metric;1:50;1;50" or "imperial;1/4\" = 1'-0\";0.25;12". Empty lines and lines
// starting with "#" are ignored. A scale whose two units are equal is the 1:1 scale. A file with
// a line that does not read is refused as a whole (see Error()).
class CVyScaleList
{
public:
  enum Type
  {
    kMetric = 0,
    kImperial = 1
  };
  // The drawing's scales in dictionary order. create makes the scale-list dictionary when the
  // drawing has none; sorted orders the scales by ratio, largest paper share first. The scales
  // of a drawing carry no unit system: they are all taken as of the drawing's MEASUREMENT.
  CVyScaleList(CVyDatabase* database, bool create, bool sorted);
  explicit CVyScaleList(const CVyString& path);

  // Empty when the list was read; otherwise what went wrong.
  CVyString Error() const { return m_error; }
  const std::vector<CVyScale>& Scales() const { return m_scales; }
  std::vector<CVyScale> GetScaleList(int type) const;

  // Puts in the scales of the given type (the others of scales are left out). replace drops the
  // list's scales first, else the given ones are merged by name (case-insensitive), an existing
  // scale taking the new units. keepUnitScale keeps or adds a "1:1" scale at the front when the
  // result has no 1:1 scale.
  void UpdateScaleList(const std::vector<CVyScale>& scales, int type, bool replace, bool keepUnitScale);

  // Writes the list into the drawing's scale-list dictionary in place of what it holds. False
  // when the drawing cannot take it (nothing changes then).
  bool SaveScaleList(CVyDatabase* database) const;

private:
  std::vector<CVyScale> m_scales;
  CVyString m_error;
};
