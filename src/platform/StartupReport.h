#pragma once
// How long a start takes as a user sees it, for the start-up benchmark: with QUENVO_REPORT_SHOWN
// set in the environment, the process prints when its first window has been shown and drawn,
// with its peak memory and processor time so far, and ends at once. Without the variable nothing changes.
class QWidget;

namespace platform {

// Call right after window->show().
void reportFirstShowIfAsked(QWidget* window);
// The process's peak resident memory so far (VmHWM), in KiB; -1 when it cannot be read.
long peakResidentKibibytes();

} // namespace platform
