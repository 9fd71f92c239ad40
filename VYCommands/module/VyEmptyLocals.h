#pragma once

// Locals of a worker pool that needs none.
class CVyEmptyLocals
{
};
