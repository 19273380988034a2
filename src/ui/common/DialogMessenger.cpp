/*
 * Forwards each message and question to MyMessageDlg, casting the message kind to its int code.
 */
#include "common/DialogMessenger.h"

#include "common/MessageDialogLayout.h"
#include "common/MyMessageDlg.h"

namespace zep {

void DialogMessenger::message(const QString& text, MessageKind kind) {
    MyMessageDlg(text, static_cast<int>(kind), MessageButtons::Ok);
}

void DialogMessenger::messageTitled(const QString& text, MessageKind kind, const QString& caption) {
    MyMessageDlg(text, static_cast<int>(kind), MessageButtons::Ok, {}, caption);
}

bool DialogMessenger::ask(const QString& question, DefaultAnswer defaultAnswer) {
    // Any result other than Yes, however the dialog closed, returns false; defaultAnswer only
    // picks which button Enter presses.
    return MyMessageDlg(question, static_cast<int>(MessageKind::Confirmation), MessageButtons::YesNo, {}, {},
                        0, defaultAnswer == DefaultAnswer::No ? MessageButton::No : MessageButton::Yes) ==
           ModalResult::Yes;
}

} // namespace zep
