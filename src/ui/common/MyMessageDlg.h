#pragma once

#include "common/MessageDialogLayout.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

namespace zep {

// The program's one message and question window: a white window with the kind's icon at the left, the
// text in a read-only memo that grows with it, the Portuguese buttons centred in a bottom band and a
// button that prints the whole screen.
//
// Keys: Enter presses the focused button, which at opening is the default one (the caller's, else the
// first); Escape and the window manager's close answer with the Cancel button, else the No button, and are
// refused when the message offers neither.
class TfrmMyMessageDlg : public QDialog {
    Q_OBJECT
public:
    TfrmMyMessageDlg(const QString& text, int kind, quint16 buttons, const QPixmap& picture = {},
                     const QString& caption = {}, QWidget* parent = nullptr,
                     std::optional<MessageButton> defaultButton = std::nullopt);

public slots:
    void reject() override;

private:
    void printScreen();
    bool printScreenImage();

    MessageDialogLayout layout_;
};

// Shows the message dialog modally and returns the modal result of the button pressed (ModalResult).
// kind: 0 warning, 1 error, 2 information, 3 confirmation, 4 custom; buttons: the set of MessageButton
// bits; a non-null picture replaces the kind's icon and a non-empty caption the kind's caption. The
// screen cursor is the default one while the dialog shows and afterwards, and the window is always freed.
// defaultButton: the button Enter presses (a question whose yes deletes or discards passes No); the first
// button when absent or not in the set.
int MyMessageDlg(const QString& text, int kind, quint16 buttons, const QPixmap& picture = {},
                 const QString& caption = {}, int reserved = 0,
                 std::optional<MessageButton> defaultButton = std::nullopt);

} // namespace zep
