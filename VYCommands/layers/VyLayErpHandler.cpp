/*
 * Accepts the notice that a document closes and does nothing with it.
 */
#include "VyLayErpHandler.h"

void CVyLayErpHandler::OnDocumentClose(CVyDocument*) {}
