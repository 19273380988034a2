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

bool DialogMessenger::ask(const QString& question) {
    return MyMessageDlg(question, static_cast<int>(MessageKind::Confirmation), MessageButtons::YesNo) ==
           ModalResult::Yes;
}

} // namespace zep
