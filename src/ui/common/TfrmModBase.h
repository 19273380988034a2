#pragma once

#include "common/SlotGuard.h"

#include <QDialog>
#include <functional>

namespace zep {

class Messenger;
class RegistroDetalhe;
class TdmZEP;

// The base of every screen but the main window (all of them modal). It gives a screen the data module and
// the messenger; runs its handlers guarded, so a failure is shown and the screen stays usable (guard,
// connectGuarded); refuses the user's close while the screen is busy (BusyScope), and while a job runs on
// it (JobRunner) offers to cancel the job instead; gives its buttons the hand cursor; opens the desktop's
// calculator on F5; prints its own image (ImprimeTela); and opens at least as wide as its caption needs
// (larguraDoTitulo).
class TfrmModBase : public QDialog {
    Q_OBJECT
public:
    TfrmModBase(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);
    // The window is hidden as it is destroyed, which moves the focus and makes its fields signal (a field
    // losing the focus reports its edit finished); by then the descendant's part is gone, so the fields are
    // silenced first.
    ~TfrmModBase() override;

    // Every push and tool button of the screen gets the hand cursor (true) or the default one (false). Runs
    // on each show too, so buttons a descendant adds are covered.
    void AjustaCursorBotoes(bool maozinha);

    // Prints the screen's image on the default printer, with the hourglass; "Indisponível para impressão"
    // when there is no printer or the print fails.
    void ImprimeTela();

    // Whether a record the screen opens has its lookup lists read again first (ReabreLookups); true from
    // creation.
    bool atualizaLookups() const { return atualizaLookups_; }
    void setAtualizaLookups(bool atualiza) { atualizaLookups_ = atualiza; }
    // Reads again the lists the record's lookup fields show, so that rows added meanwhile appear.
    void ReabreLookups(RegistroDetalhe& registro);

    // The width a window needs for the window manager to show the caption whole, frame buttons included.
    static int larguraDoTitulo(const QString& titulo, const QWidget& janela);

public slots:
    // Escape and the cancel buttons end here; refused while busy, an offer to cancel while a job runs.
    void reject() override;

protected:
    TdmZEP& dm() const { return dm_; }
    Messenger& messenger() const { return messenger_; }

    // Runs a handler's work; a failure is shown and false returned.
    bool guard(const std::function<void()>& work) const { return guard_(work); }

    // Connects a signal to a member slot or callable of this screen, run guarded.
    template <typename Sender, typename Signal, typename Slot>
    QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Slot slot) {
        return guard_.connect(sender, signal, this, slot);
    }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TdmZEP& dm_;
    Messenger& messenger_;
    SlotGuard guard_;
    bool atualizaLookups_ = true;
};

} // namespace zep
