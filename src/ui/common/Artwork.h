#pragma once

#include <QPixmap>

namespace zep {

// The program's pictures, drawn rather than shipped: the logo of the splash window and the About box, and
// its emblem alone for the strip of the dialogs.
class Artwork {
public:
    static QPixmap logotipo(QSize size);
    static QPixmap emblema(int side);
};

} // namespace zep
