#include "ftp/TransferBar.h"

#include <QProgressBar>
#include <limits>

void TransferBar::showOn(QProgressBar* bar) const
{
    if (!bar)
        return;
    // The bar counts in int: a transfer past 2 GiB is shown in coarser steps.
    if (maximum == 0) {
        bar->setRange(0, 1);
        bar->setValue(finished ? 1 : 0);
        return;
    }
    qint64 scale = 1;
    while (maximum / scale > std::numeric_limits<int>::max())
        scale *= 1024;
    bar->setRange(0, int(maximum / scale));
    bar->setValue(int(qMin(value, maximum) / scale));
}
