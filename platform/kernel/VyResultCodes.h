#pragma once

// Result codes of commands and of the user-input service.
enum VyResultCode
{
  kVyNormal = 5100,    // a value was given, or the command ended normally
  kVyNone = 5000,      // Enter without a value
  kVyError = -5001,    // the request or the command failed
  kVyCancel = -5002,   // the user cancelled
  kVyRejected = -5003, // the request was refused
  kVyKeyword = -5005   // a keyword was given; GetInputKeyword names it
};
