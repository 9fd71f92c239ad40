#pragma once
#include "OdEdEditor.h"

// The kernel's base of the reactors that the module attaches to the editor (`odedEditor()`).
class CVyEditorReactor : public OdEdEditorReactor
{
};
