#pragma once

class CVyDocument;

// The block editor as the host and the closing commands reach it; the module implements it
// with its block editor and installs it. Until then Get() gives none.
class CVyBlockEditorUtils
{
public:
  virtual ~CVyBlockEditorUtils() = default;

  static CVyBlockEditorUtils* Get();
  // Installs the service (not owned); none removes it.
  static void Set(CVyBlockEditorUtils* service);

  // Saves the edited block, then closes the editor as CloseBlockEditor(document, true).
  virtual void SaveAndCloseBlockEditor(CVyDocument* document) = 0;
  // Closes the editor; without noQuestion unsaved changes of the block are asked about first.
  virtual void CloseBlockEditor(CVyDocument* document, bool noQuestion) = 0;
};
