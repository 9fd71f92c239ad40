#pragma once

class CVyCommandContext;

// The run both hatch-pattern grip commands share: the value of the mode (105 the pattern
// angle, 106 the pattern scale) asked from the first hot grip of a hatch and set on it.
namespace VyMultiGripPattern
{
int Run(CVyCommandContext* context, unsigned int mode);
// The command flags of the grip editing commands.
constexpr int kFlags[] = {0x800000, 0x2, 0x4000000, 0x10000000};
} // namespace VyMultiGripPattern
