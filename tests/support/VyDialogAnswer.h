#pragma once
#include <functional>

class QDialog;

// Answers the next modal dialog that opens over the one active now: `answer` runs once it is
// shown (fill its widgets, press its buttons). A dialog that never comes within a few seconds
// leaves the answer unused, and a dialog that is still open after the answer is rejected, so
// that a test never hangs. With `again`, the dialog active now counts too once it is shown
// again (a dialog run a second time).
void VyAnswerNextDialog(std::function<void(QDialog*)> answer, bool again = false);
