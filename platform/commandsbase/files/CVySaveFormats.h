#pragma once
#include "CVyString.h"
#include "OdDb.h"

#include <vector>

class CVyFileData;

// The formats a drawing can be saved in, by option index: DXF 2018, 2013 and 2010, the
// drawing format (.dwg, 2018) and the template (.dwt). SAVEFILTERINDEX names the default.
class CVySaveFormats
{
public:
  struct Format
  {
    const char* description; // translated in the context "CVySaveFormats"
    const wchar_t* extension;
    int fileType;
    OdDb::DwgVersion version;
  };

  // kind 0: the save formats; fileType -1 offers them all, another the formats of that type.
  CVySaveFormats(int kind = 0, int fileType = -1);

  int Count() const { return static_cast<int>(m_formats.size()); }
  const Format& At(int index) const;
  // Writes the file type and version of the format at the index into the file data; an
  // index out of range gives the first format's.
  void GetFileData(int index, CVyFileData* data) const;

  // The index of the default format (SAVEFILTERINDEX, or the first when it names none).
  int DefaultIndex() const;
  // The format of a file data's type and version; -1 when none matches.
  int IndexOf(int fileType, OdDb::DwgVersion version) const;
  // The format a file name's suffix asks for: `preferred` when its extension is that suffix,
  // else the first format with it; -1 for a suffix of no format.
  int IndexOfName(const CVyString& name, int preferred) const;
  // The filter list of a file dialog ("DXF 2018 (*.dxf);;...").
  CVyString Filter() const;

private:
  std::vector<Format> m_formats;
};
