#pragma once

class CVyCommandContext;

// Whether the command runs inside a command runner: started by program code with its answers
// given in advance, rather than by someone typing. Names typed for it then end at a blank.
bool IsCommandInsideRunner(CVyCommandContext* context);
