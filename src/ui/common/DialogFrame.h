#pragma once

#include <QString>

class QAction;
class QBoxLayout;
class QDialog;
class QToolButton;
class QWidget;

namespace zep {

// The frame the base dialogs share: a light strip with the program's emblem at the left, the client area
// for the screen's own controls beside it, and a dark blue band at the bottom whose flat buttons are
// driven by actions, some at its left end and some at its right. The style sheet colours the parts by
// their object names (faixaLateral, areaCliente, faixaBotoes).
class DialogFrame {
public:
    enum class Side { Left, Right };

    // Lays the frame out on the dialog, which owns every part; without the strip when `faixaLateral` is false
    // (the client area then takes the whole width above the band).
    explicit DialogFrame(QDialog& dialog, bool faixaLateral = true);

    QWidget* clientArea() const { return clientArea_; }
    QWidget* band() const { return band_; }

    // A flat button (BotaoDaFaixa) for the action at that end of the band, after the ones already there; the
    // hint is the action's tooltip followed by its shortcut. Enter presses it once Tab reached it (the
    // buttons at the right only; the left ones are reached by their keys).
    QToolButton* addButton(QAction* action, const QString& objectName, const QString& hint, Side side);

private:
    QWidget* clientArea_;
    QWidget* band_;
    QBoxLayout* left_;
    QBoxLayout* right_;
};

} // namespace zep
