#pragma once

#include <QPixmap>

namespace zep {

// The program's pictures, drawn rather than shipped: the logo of the splash window and the About box, its
// emblem alone for the strip of the dialogs, and the hourglass of the panels that ask the user to wait.
class Artwork {
public:
    static QPixmap logotipo(QSize size);
    static QPixmap emblema(int side);
    static QPixmap ampulheta(int side);
};

} // namespace zep
