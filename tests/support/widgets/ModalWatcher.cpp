#include "support/widgets/ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace zep::test {

ModalWatcher::ModalWatcher(std::function<bool(QDialog*)> matches, std::function<void(QDialog*)> answer)
    : matches_(std::move(matches)), answer_(std::move(answer)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !matches_(dialog))
            return;
        // The same dialog still open after its answer (a refusal kept it open) is answered only once.
        if (dialog == last_)
            return;
        ++count_;
        QPointer<QDialog> guard(dialog);
        answer_(dialog);
        last_ = guard && guard->isVisible() ? dialog : nullptr;
    });
    timer_.start();
}

} // namespace zep::test
