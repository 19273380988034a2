#pragma once

#include <QString>

namespace zep {

// The desktop's calculator, which every screen opens on F5: the first of the usual calculators found on
// PATH, started on its own. Nothing happens when the machine has none.
class Calculator {
public:
    // Starts the first calculator found; the program started, or empty when none was.
    static QString open();
};

} // namespace zep
