#pragma once

#include "common/SlotGuard.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zep {

class Messenger;

// The title bar every per-quarter data screen shows above its content.
class TfraModeloQuadroGeral : public QWidget {
    Q_OBJECT
public:
    explicit TfraModeloQuadroGeral(Messenger& messenger, QWidget* parent = nullptr);

    QLabel* pnlTituloQuadro() const { return pnlTituloQuadro_; }
    // Where a descendant puts its controls, below the title.
    QVBoxLayout* corpo() const { return corpo_; }

signals:
    // The screen cannot go on showing its quarter (it has saved what it had): the host window closes.
    void fechaJanela();

protected:
    Messenger& messenger() const { return messenger_; }
    bool guard(const std::function<void()>& work) const { return guard_(work); }
    template <typename Sender, typename Signal, typename Slot>
    QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Slot slot) {
        return guard_.connect(sender, signal, this, slot);
    }

private:
    Messenger& messenger_;
    SlotGuard guard_;
    QLabel* pnlTituloQuadro_;
    QVBoxLayout* corpo_;
};

} // namespace zep
