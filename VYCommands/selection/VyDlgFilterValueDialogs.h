#pragma once
// The value dialogs of the selection filter's rows.
#include "VyDlgFilterColorPicker.h"
#include "VyDlgFilterDouble.h"
#include "VyDlgFilterPoint.h"
#include "VyDlgFilterSelect.h"
#include "VyDlgFilterString.h"
