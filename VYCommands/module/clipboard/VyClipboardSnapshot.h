#pragma once
#include <memory>

class QMimeData;

// The clipboard's data is the clipboard's: it is deleted on the clipboard's next change, which
// may come while a prompt or dialog waits. The paste commands read a copy of it instead.
namespace VyClipboardSnapshot
{
// All formats of the data, and its image; null for none.
std::unique_ptr<QMimeData> Copy(const QMimeData* data);
// A copy of the clipboard's data once the copies still being made are on it; null when the
// clipboard holds nothing.
std::unique_ptr<QMimeData> Take();
// Lets the clipboard copy service finish and publish what it is making.
void AwaitPendingCopies();
}  // namespace VyClipboardSnapshot
