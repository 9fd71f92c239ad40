#pragma once

// Result codes of the SDK. Values are stable: they are stored in logs and compared by callers.
enum OdResult
{
  eOk = 0,
  eNotImplemented = 1,
  eInvalidIndex = 2,
  eNullPtr = 3,
  eNotApplicable = 4, // callers compare by number: 4 is "not applicable"
  eInvalidInput = 5,  // and 5 is invalid input

  eOutOfMemory = 6,
  eKeyNotFound = 7,
  eDuplicateKey = 8,
  eWrongObjectType = 9,
  eInvalidContext = 10,
  eOutOfRange = 11,
  eAmbiguousInput = 12,
  eDegenerateGeometry = 13,
  eNonPlanarEntity = 14,
  eCannotScaleNonUniformly = 15,
  eNotOpenForRead = 20,
  eNotOpenForWrite = 21,
  eWasOpenForRead = 22,
  eWasOpenForWrite = 23,
  eWasErased = 24,
  ePermanentlyErased = 25,
  eNotInDatabase = 26,
  eAlreadyInDb = 27,
  eWrongDatabase = 28,
  eInvalidOwnerObject = 29,
  eNullObjectId = 30,
  eObjectToBeDeleted = 31,
  eFileNotFound = 40,
  eCantOpenFile = 41,
  eFileAccessErr = 42,
  eFileWriteError = 43,
  eBadDxfFile = 44,
  eNotDxfFile = 45,
  eUnsupportedFileFormat = 46,
  eDwgNotSupported = 47,
  eModuleNotFound = 60,
  eLoadModuleFailed = 61,
  eIncompatibleModuleVersion = 62,
  eModuleEntryPointMissing = 63,
  eModuleInUse = 64,
  eCommandNotFound = 70,
  eInvalidCommandName = 71,
  eInvalidExtents = 80,
  // A linestyle file has no usable definition of the name asked for.
  eUndefinedLineType = 156,
  eNoUndoRecord = 280,
  eNoRedoRecord = 281,
  eUndoBlockOpen = 282,
  eNoActiveTransactions = 283,
  eUndoGroupStart = 290,
  eSystemVariableUnknown = 300,
  eSystemVariableWrongType = 301,
  eSystemVariableReadOnly = 302,
  eInvalidSysvarValue = 303,
  eExtendedError = 999
};

static_assert(eNotApplicable == 4 && eInvalidInput == 5 && eUndoGroupStart == 290,
              "commands compare these codes by number");

// A short English text for a result code.
const char* odResultName(OdResult res);
