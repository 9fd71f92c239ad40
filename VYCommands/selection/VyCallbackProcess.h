#pragma once
#include <QString>

// The message callback handed to the images library: prints the message on the command line
// of the active document, when there is one with a user input. Always 0.
int callbackProcess(int, QString message, void*);
