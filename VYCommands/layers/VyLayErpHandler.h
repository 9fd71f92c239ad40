#pragma once

class CVyDocument;

// The layer-previous history of each document (what the layer-previous command takes back).
class CVyLayErpHandler
{
public:
  // Drops the document's history; the history itself comes with the layer tools.
  static void OnDocumentClose(CVyDocument* document);
};
