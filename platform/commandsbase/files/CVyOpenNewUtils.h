#pragma once
#include "CVyString.h"

#include <vector>

// The file types of the open and new questions.
class CVyOpenNewUtils
{
public:
  // 0 and 3: drawings (.dwg, .dxf, .dwt, .dws); 2: DXF files.
  enum OpenType
  {
    kOpenDrawing = 0,
    kOpenDxf = 2,
    kOpenAny = 3
  };
  // The descriptions and patterns ("*.dwg") of the file types of an open.
  static void GetOpenOptions(int openType, std::vector<CVyString>& descriptions, std::vector<CVyString>& patterns);
  // The type selected first and its extension ("dwg").
  static void GetOpenOptionIndex(int openType, int& index, CVyString& extension);
  // The templates and drawings of a new drawing (.dwt, .dwg, .dxf).
  static void GetNewOptions(int kind, std::vector<CVyString>& descriptions, std::vector<CVyString>& patterns);
  // A file dialog's filter of the types: "description (pattern);;...".
  static CVyString GetFilter(const std::vector<CVyString>& descriptions, const std::vector<CVyString>& patterns);
  // Whether the file's lower-case suffix, as "*.suffix", is one of the patterns.
  static bool MatchesPattern(const CVyString& path, const std::vector<CVyString>& patterns);
};
