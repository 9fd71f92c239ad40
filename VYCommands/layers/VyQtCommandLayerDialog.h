#pragma once

class CVyCommandContext;

// The layer manager's modal dialog command. So far it offers the test the layer commands make
// before they change anything.
class CVyQtCommandLayerDialog
{
public:
  // True when the layer preview runs below the calling command, after telling the user that
  // the command on top is not allowed then; also true, silently, when the top entry holds no
  // command.
  static bool IsLayerPreviewActive(CVyCommandContext* context);
};
