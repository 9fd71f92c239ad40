// The options of -LAYER that set one property of named layers.
#include "VyCommandLayerRun.h"

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Color() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Linetype() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Lineweight() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Transparency() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Material() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Printable() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::PrintStyle() { return Back(kVyNormal); }
