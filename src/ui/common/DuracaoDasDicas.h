#pragma once

#include <QObject>

namespace zep {

// Keeps every hint of the application on screen for a fixed time (the desktop's default depends on the
// text's length): installed on the application, it gives each widget that is about to show its hint and has
// no duration of its own that duration.
class DuracaoDasDicas : public QObject {
public:
    DuracaoDasDicas(int milissegundos, QObject* parent);
    ~DuracaoDasDicas() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int milissegundos_;
};

} // namespace zep
