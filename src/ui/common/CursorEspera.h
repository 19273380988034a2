#pragma once

#include <Qt>

namespace zep {

// Sets the screen cursor for the whole program. Any cursor other than the arrow replaces the cursor of
// every window; Qt::ArrowCursor gives every window its own cursor back. Like a single screen setting (not a
// stack), one call with the arrow undoes any number of earlier calls. Painting goes on either way: a window
// with work under way keeps showing its wait panel or progress.
void CursorEspera(Qt::CursorShape cursor = Qt::ArrowCursor);

// Shows the hourglass for its lifetime, so that a screen gets the default cursor back even when the work
// throws. They nest: the hourglass stays until the outermost one ends, and comes back after a message box
// shown meanwhile (restaura).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // The cursor the open BusyCursors call for: the hourglass while any is open, else the default one.
    static void restaura();
};

} // namespace zep
