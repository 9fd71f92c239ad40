#pragma once
#include <QStringList>

// The predefined hatch patterns the host knows, for English (0) and metric (1) drawings, read
// from the pattern files among the kernel's resources. Nothing is known until a pattern has
// been retrieved.
class CVyHatchPatternManager
{
public:
  // The names of the predefined patterns of the measurement, in the file's order.
  QStringList PredefinedNames(int measurement) const;
  // Loads the pattern of that name from the measurement's file ("*": every pattern of it).
  // False when the file has no such pattern.
  bool RetrievePredefined(const QString& name, int measurement);

  // The file a measurement's patterns come from.
  static QString PatternFile(int measurement);

private:
  QStringList m_names[2];
};
