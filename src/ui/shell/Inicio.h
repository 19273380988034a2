#pragma once

#include "shell/TOrvVerificaVersaoSis.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zep {

class BusyCursor;
class Messenger;
class Settings;
class TfrmPrincipal;
class TfrmSplash;
struct Modulos;

// The program's start-up, in its order: the version check, with the splash painted while the list is on its
// way; the warning of an outdated copy; the data modules (one owner for the run), the main window, and the
// splash's end. Holds what it created for the whole run.
class Inicio : public QObject {
    Q_OBJECT
public:
    Inicio(const QString& programFolder, Messenger& messenger);
    ~Inicio() override;

    // Starts the start-up; decidida tells, from the event loop, how the version check ended it. The main
    // window shows when the splash ends (esperaMs after it was created).
    void inicia(int esperaMs = 3000);

    // Shows what a finished check has to say, over parent. A document that is not a valid list is told
    // first in the plain message box with its reader's text; an outdated copy gets the warning. The result is
    // false only when old versions are no longer allowed: a list that cannot be had (no network, no answer
    // in time, a bad document) never stops the program.
    static bool respondeVerificacao(const TOrvVerificaVersaoSis& verificacao, bool lida,
                                    QWidget* parent = nullptr);
    // Runs the check for a caller that cannot go on without its answer, with the hourglass; whether the list
    // was read.
    static bool aguardaVerificacao(TOrvVerificaVersaoSis& verificacao);

    // How long the version list may stay silent before start-up goes on without it, and the clock that
    // measures it (empty: the system's).
    int tempoLimiteMs = TOrvVerificaVersaoSis::TempoLimitePadraoMs;
    std::function<qint64()> relogio;

    // The check under way, until its answer has been shown.
    TOrvVerificaVersaoSis* verificacao() const { return verificacao_.get(); }
    TfrmPrincipal* principal() const { return principal_.get(); }
    Modulos* modulos() const { return modulos_.get(); }

signals:
    // True once the data modules and the main window were created; false when the version check ended the
    // start-up, or a failure (shown) left no main window: no window is left open and the program must end.
    void decidida(bool segue);

private:
    void verificada(bool lida);
    void criaBancoNoPrimeiroUso();

    Messenger& messenger_;
    std::unique_ptr<Settings> settings_;
    int esperaMs_ = 3000;
    std::unique_ptr<BusyCursor> espera_;
    std::unique_ptr<TOrvVerificaVersaoSis> verificacao_;
    std::unique_ptr<TfrmSplash> splash_;
    std::unique_ptr<Modulos> modulos_;
    std::unique_ptr<TfrmPrincipal> principal_;
};

} // namespace zep
