#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;

namespace zep {

// The program's palette and fonts in one place, and the style sheet (a resource) that uses them. apply()
// runs once at start-up; tests that look at widgets call it too.
class Appearance {
public:
    static QColor darkGreen();   // the header strip, the logo's band
    static QColor green();       // the logo's circle
    static QColor paleGreen();   // the background's far end, the dialogs' left strip
    static QColor menuBlue();    // menus, titles and the version labels
    static QColor sand();        // the sand of the hourglass
    static QColor bandBlue();    // the button band of the dialogs
    static QColor lockedCell();  // a grid cell that may not be keyed: text and background alike, unreadable
    static QColor titleYellow(); // the title bar of the data screens, on the highlight colour
    // The desktop's background of hints and information (the first band of the findings grid).
    static QColor infoBackground();
    static QColor messageBackground();
    static QColor messageText(bool red);

    // The font the program names (Tahoma), at a pixel size.
    static QFont programFont(int pixelSize, bool bold = false);

    // The style sheet with the palette filled in.
    static QString styleSheet();

    // Makes the font families the program names resolve to installed metric-compatible ones, and sets the
    // style sheet.
    static void apply(QApplication& app);
};

} // namespace zep
