#pragma once
#include "OdString.h"

class OdDbDatabase;

// An undo record with a display name, for the host's list of undo steps: opened as
// startUndoRecord opens one. A block that closes keeps the first name among its records.
void odDbStartNamedUndoRecord(OdDbDatabase* db, const OdString& name);
// The name of the newest record; empty when it has none or there is none.
OdString odDbNewestUndoRecordName(const OdDbDatabase* db);
