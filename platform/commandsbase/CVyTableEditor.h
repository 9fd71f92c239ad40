#pragma once

class CVyDocument;

// The in-place editor of table cells. Tables are edited on the command line only in this
// build, so no document is ever in a table edit.
class CVyTableEditor
{
public:
  static bool IsInTableEdit(CVyDocument*) { return false; }
};
