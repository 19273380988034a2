#pragma once

#include "shell/TOrvVerificaVersaoSis.h"

#include <QString>
#include <memory>

namespace zep {

class Messenger;
class Settings;
class TfrmPrincipal;
class TfrmSplash;
struct Modulos;

// The program's start-up, in its order: the version check before any window, the splash, the data modules
// (one owner for the run), the main window, and the splash's end. Holds what it created for the whole run.
class Inicio {
public:
    Inicio(const QString& programFolder, Messenger& messenger);
    ~Inicio();

    // Runs the whole start-up up to the main window, which shows when the splash ends (after esperaMs).
    // False when the version check ended it: no window was opened and the program must end.
    bool inicia(int esperaMs = 3000);

    // Asks the published list whether this copy may run, with the hourglass. An outdated copy gets the
    // warning; the result is false only when old versions are no longer allowed. A list that cannot be had
    // (no network, no answer in time, a bad document) never stops the program; a document that is not a
    // valid list is told first in the plain message box with its reader's text.
    static bool verificaVersao(TOrvVerificaVersaoSis& verificacao);

    // How long the version list may take to arrive before start-up goes on without it.
    int tempoLimiteMs = TOrvVerificaVersaoSis::TempoLimitePadraoMs;

    TfrmPrincipal* principal() const { return principal_.get(); }
    Modulos* modulos() const { return modulos_.get(); }

private:
    void criaBancoNoPrimeiroUso();

    Messenger& messenger_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<TfrmSplash> splash_;
    std::unique_ptr<Modulos> modulos_;
    std::unique_ptr<TfrmPrincipal> principal_;
};

} // namespace zep
