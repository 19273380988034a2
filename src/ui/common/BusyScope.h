#pragma once

#include "common/CursorEspera.h"

#include <QPointer>
#include <QWidget>

namespace zep {

// Marks a window busy for its lifetime: the hourglass shows (CursorEspera) and the window refuses the user's
// ways of closing it (close box, Escape, cancel) until the work ends, so that a window whose work is still
// on the stack is never closed under it. Scopes nest; the window is busy until the outermost one ends.
class BusyScope {
public:
    explicit BusyScope(QWidget& window);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Whether any scope on the window is open; windows test it before they close.
    static bool isBusy(const QWidget& window);

private:
    QPointer<QWidget> window_;
    BusyCursor cursor_;
};

} // namespace zep
