#pragma once

class CVySelectionSet;
class CVyUserIO;

namespace VySelectionPrompt
{
// The kernel's own "Select entities" prompt into the set, as SELECT and PSELECT ask it:
// kVyNormal with entities, kVyNone when the user ended without any, or the input's code.
int Ask(CVyUserIO* io, CVySelectionSet* set);
} // namespace VySelectionPrompt
