#pragma once

#include <QPixmap>

namespace zep {

// The program's pictures, drawn rather than shipped: the logo of the splash window and the About box.
class Artwork {
public:
    static QPixmap logotipo(QSize size);
};

} // namespace zep
