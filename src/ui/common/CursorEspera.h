#pragma once

#include <Qt>

namespace zep {

// Sets the screen cursor for the whole program. Any cursor other than the arrow replaces the cursor of
// every window and freezes the painting of the active window, so that a long operation neither flickers
// nor looks idle; Qt::ArrowCursor thaws that window and gives every window its own cursor back. Like a
// single screen setting (not a stack), one call with the arrow undoes any number of earlier calls.
void CursorEspera(Qt::CursorShape cursor = Qt::ArrowCursor);

// Shows the hourglass for its lifetime, so that a screen gets the default cursor back even when the work
// throws. Ends with the default cursor, as CursorEspera(Qt::ArrowCursor) does.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace zep
