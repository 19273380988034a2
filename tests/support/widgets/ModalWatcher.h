#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QDialog;

namespace zep::test {

// Answers the modal dialogs a window opens while a test drives it: each time a dialog of type D becomes the
// active modal window, `answer` runs on it (it types, clicks or presses Escape as a user would) and the
// count goes up. Lives for the test's scope.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<bool(QDialog*)> matches, std::function<void(QDialog*)> answer);

    template <typename D> static std::function<bool(QDialog*)> of() {
        return [](QDialog* d) { return qobject_cast<D*>(d) != nullptr; };
    }

    int count() const { return count_; }

private:
    std::function<bool(QDialog*)> matches_;
    std::function<void(QDialog*)> answer_;
    QDialog* last_ = nullptr;
    int count_ = 0;
    QTimer timer_;
};

} // namespace zep::test
