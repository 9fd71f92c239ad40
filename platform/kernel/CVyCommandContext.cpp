#include "CVyCommandContext.h"
