// How long the pixel grids take to build, update and paint at the sizes the graphics tools use:
// the multisprite playfield (704 cells and 704 mirror cells) and the animator (384 + 512 cells).
// Run by hand: QT_QPA_PLATFORM=offscreen ./pixelgrid_bench
#include "graphics/common/CellColour.h"
#include "graphics/common/PixelGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <functional>

using namespace graphics;

namespace {

// Runs the work `rounds` times and returns the mean wall-clock time of one round in milliseconds:
// 200 rounds taking 50 ms in all give 0.25.
double millisecondsPer(int rounds, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

void report(const char* what, double ms) { std::printf("%-52s %8.3f ms\n", what, ms); }

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(900, 850);

    const QList<QRect> playfield = cellRects({16, 44, 120, 1920, 240, 120, 252, 132});
    const QList<QRect> mirror = cellRects({16, 44, 7560, 1920, -240, 120, 252, 132});

    // The grid is built and destroyed in each round, so its teardown is timed along with its
    // construction.
    report("build a 704-cell grid", millisecondsPer(50, [&] {
               PixelGrid grid(playfield, kWindowBackground, &form);
           }));

    PixelGrid grid(playfield, kWhite, &form);
    PixelGrid view(mirror, kWhite, &form);
    view.setEnabled(false);
    form.show();

    int next = 0;
    // Because `next++ % 704` walks through every cell, all cells are red after 704 rounds, and
    // from then on every round sets all 704 mirror cells.
    report("click: set one cell, refresh all 704 mirror cells", millisecondsPer(1000, [&] {
               grid.setColour(next++ % 704, kRed);
               for (int i = 0; i < 704; ++i) {
                   if (grid.colour(i) == kRed)
                       view.setColour(i, kRed);
               }
           }));
    // grab() renders the form and its children into a pixmap, so both grids paint in each round.
    report("paint both 704-cell grids", millisecondsPer(200, [&] { form.grab(); }));
    report("clear all, paint both grids", millisecondsPer(200, [&] {
               grid.setAllColours(kWhite);
               view.setAllColours(kWhite);
               form.grab();
           }));
    // Cells 352 to 703 are the second half of the 704 cells, the 22 rows of 16 named in the label.
    report("hide and show the lower 22 rows", millisecondsPer(200, [&] {
               grid.setCellsVisible(352, 703, false);
               grid.setCellsVisible(352, 703, true);
           }));
    report("find the cell under the mouse (worst case)", millisecondsPer(100000, [&] {
               // volatile keeps the call from being optimized away, since its result is never
               // used.
               volatile int cell = grid.cellAt(grid.cellRect(0).center());
               (void)cell;
           }));
    return 0;
}
