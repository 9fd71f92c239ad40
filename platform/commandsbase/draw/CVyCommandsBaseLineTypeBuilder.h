#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"
#include "OdStreamBuf.h"

#include <utility>
#include <vector>

class OdDbDatabase;

// Reads the headers of a linestyle file: "*name,description" lines, each followed by its
// pattern line; ";;" starts a comment.
class CVyCommandsBaseLineTypeBuilder
{
public:
  // Cleans the line in place (leading white space off, cut before the first ";;"); true when
  // nothing is left of it.
  bool PrepareString(CVyString& line) const;
  // True when the line is a header; its name ("*" included) and its description (first 47
  // characters of the second field) then replace the builder's.
  bool TryMeAsNameDescription(const CVyString& line);

  const CVyString& Name() const { return m_name; }
  const CVyString& Description() const { return m_description; }

  // The names (without "*") and descriptions of the linestyles of the stream, in file order.
  static std::vector<std::pair<CVyString, CVyString>> ReadNameDescriptions(OdStreamBufPtr stream);
  // The linestyle of that name (any case) of the file, added to the drawing's linestyle table
  // under the file's spelling; the record of the drawing when it has one already. Null when
  // the file cannot be read, does not define the name, or defines it with shapes or texts.
  static OdDbObjectId LoadLineType(OdDbDatabase* database, const CVyString& name, const CVyString& path);
  // The standard linestyle file of the drawing's measurement system: "inch.lin" for
  // imperial, "mm.lin" otherwise.
  static CVyString StandardFileName(const OdDbDatabase* database);

private:
  CVyString m_name;
  CVyString m_description;
};
