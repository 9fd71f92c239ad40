/*
 * Turns result codes into English texts and builds the SDK's exception from them. The constructor
 * that takes only a code looks its text up with odResultName and passes both to the other
 * constructor. That one keeps the description twice, as OdString for description() and as UTF-8
 * for what().
 */
#include "OdError.h"

namespace
{
struct ResultName
{
  OdResult code;
  const char* name;
};

// Searched by code and not by position, because the codes have gaps (31 is followed by 40, 303 by
// 999). The order of the entries is therefore free, but if a code stood here twice, the first
// entry would win.
const ResultName kNames[] = {
  {eOk, "No error"},
  {eNotImplemented, "Not implemented"},
  {eNotApplicable, "Not applicable"},
  {eInvalidInput, "Invalid input"},
  {eInvalidIndex, "Invalid index"},
  {eNullPtr, "Null pointer"},
  {eOutOfMemory, "Out of memory"},
  {eKeyNotFound, "Key not found"},
  {eDuplicateKey, "Duplicate key"},
  {eWrongObjectType, "Wrong object type"},
  {eInvalidContext, "Invalid context"},
  {eOutOfRange, "Out of range"},
  {eAmbiguousInput, "Ambiguous input"},
  {eDegenerateGeometry, "Degenerate geometry"},
  {eNonPlanarEntity, "Entity is not planar"},
  {eNotOpenForRead, "Object is not open for read"},
  {eNotOpenForWrite, "Object is not open for write"},
  {eWasOpenForRead, "Object was open for read"},
  {eWasOpenForWrite, "Object was open for write"},
  {eWasErased, "Object was erased"},
  {ePermanentlyErased, "Object was permanently erased"},
  {eNotInDatabase, "Object is not in a database"},
  {eAlreadyInDb, "Object is already in a database"},
  {eWrongDatabase, "Wrong database"},
  {eInvalidOwnerObject, "Invalid owner object"},
  {eNullObjectId, "Null object id"},
  {eObjectToBeDeleted, "Object is to be deleted"},
  {eFileNotFound, "File not found"},
  {eCantOpenFile, "Cannot open file"},
  {eFileAccessErr, "File access error"},
  {eFileWriteError, "File write error"},
  {eBadDxfFile, "Damaged DXF file"},
  {eNotDxfFile, "Not a DXF file"},
  {eUnsupportedFileFormat, "Unsupported file format"},
  {eDwgNotSupported, "DWG files are not supported"},
  {eModuleNotFound, "Module not found"},
  {eLoadModuleFailed, "Module failed to load"},
  {eIncompatibleModuleVersion, "Module built for another API version"},
  {eModuleEntryPointMissing, "Module entry point missing"},
  {eModuleInUse, "Module in use"},
  {eCommandNotFound, "Command not found"},
  {eInvalidCommandName, "Invalid command name"},
  {eInvalidExtents, "Invalid extents"},
  {eNoUndoRecord, "Nothing to undo"},
  {eNoRedoRecord, "Nothing to redo"},
  {eUndoBlockOpen, "An undo block is open"},
  {eNoActiveTransactions, "No transaction is active"},
  {eUndoGroupStart, "Undo reached the start of an open group"},
  {eSystemVariableUnknown, "Unknown system variable"},
  {eSystemVariableWrongType, "System variable of another type"},
  {eSystemVariableReadOnly, "System variable is read-only"},
  {eInvalidSysvarValue, "Invalid value for the variable"},
  {eUndefinedLineType, "No matching or bad linestyle definition"},
  {eExtendedError, "Error"},
};
} // namespace

const char* odResultName(OdResult res)
{
  for (const ResultName& entry : kNames)
    if (entry.code == res)
      return entry.name;
  // A code without an entry still gets a text, so the result is never null and can go straight
  // into an OdString. Like the table's texts it is a literal, which the caller must not free.
  return "Unknown error";
}

// OdError(eNullPtr), for example, has the code 3 and the description "Null pointer".
OdError::OdError(OdResult code) : OdError(code, OdString(odResultName(code))) {}

// The UTF-8 text is made here and not in what(), which is noexcept and returns a bare pointer.
// That pointer leads into m_what, so it is good only as long as the exception object lives.
OdError::OdError(OdResult code, const OdString& description)
  : m_code(code), m_description(description), m_what(description.toUtf8())
{
}
