#pragma once
// The arithmetic of the transfer progress bars: the maximum starts at the size expected,
// grows when more moves than expected, and a transfer that ends short leaves the bar full.
#include <QtGlobal>

class QProgressBar;

struct TransferBar {
    qint64 maximum = 0;
    qint64 value = 0;
    bool finished = false;

    // bytes: all moved so far.
    void moveTo(qint64 bytes)
    {
        value = bytes;
        if (value > maximum)
            maximum = value;
    }
    // The transfer ended: a bar short of its maximum becomes full.
    void finish()
    {
        if (value > 0 && value < maximum)
            maximum = value;
        finished = true;
    }
    // Shows the state on a bar. Nothing to move shows an empty bar while it runs (never a
    // busy one) and a full one when it is over.
    void showOn(QProgressBar* bar) const;
};
