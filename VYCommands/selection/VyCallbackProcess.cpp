/*
 * Looks the user input up at each call; a message that finds none is dropped silently.
 */
#include "VyCallbackProcess.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyUserIO.h"

int callbackProcess(int, QString message, void*)
{
  CVyDocument* document = ACTIVE_DOCUMENT();
  if (CVyUserIO* io = document ? document->ExistingUserIO() : nullptr)
    io->PrintMessage(CVyString(message));
  return 0;
}
