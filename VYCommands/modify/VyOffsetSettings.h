#pragma once

// The offset gap type of the application settings (0 Natural, 1 Arc, 2 Chamfer), shared by
// OFFSET and its preview.
namespace VyOffsetSettings
{
int GapType();
void SetGapType(int code);
}
