#pragma once
#include "CVyString.h"
#include "OdGePoint3d.h"

// One thing the user did while a request waits: a typed line, a cursor position (the preview
// follows it, nothing is chosen), or a pick (a point chosen with the pointer), in world
// coordinates of the drawing.
struct CVyInputEvent
{
  enum Kind
  {
    kLine,
    kCursor,
    kPick,
    // The pointer moved with its button held (the first such event is where it was pressed),
    // and the button let go: a drag. Prompts that do not track drags take them as cursor moves.
    kDrag,
    kRelease,
    // A key pressed over the view while trackers run (Escape, Enter): `key` is its Qt key code.
    kKey
  };
  Kind kind = kLine;
  CVyString text;
  OdGePoint3d point;
  bool ctrl = false; // the Ctrl key was held with a cursor position or pick
  bool shift = false; // the Shift key was held with a pick or a drag
  int key = 0;
};

// The host's command line as the kernel sees it: one stream of typed lines, whether they come
// from a person at a terminal, a script, the window's command line or a test, plus the cursor
// positions and picks of the window's pointer; and the place where messages and prompts are
// printed.
class CVyCommandLine
{
public:
  virtual ~CVyCommandLine() = default;

  // Shows the prompt and waits for the next line. False at the end of input.
  virtual bool ReadLine(const CVyString& prompt, CVyString& line) = 0;
  // Shows the prompt (once per request; repeated cursor events do not show it again) and waits
  // for the next event. The base reads lines only. False at the end of input.
  virtual bool ReadEvent(const CVyString& prompt, bool promptShown, CVyInputEvent& event);
  // Prints a message on a line of its own.
  virtual void Print(const CVyString& message) = 0;

  // The command line of the running session; set by the host.
  static CVyCommandLine* Current();
  static void SetCurrent(CVyCommandLine* commandLine);
};
