#pragma once

#include "common/Progresso.h"

#include <QString>

namespace zep::cli {

// A long command's progress on standard error, rewritten in place ("Recuperando 40%"), only when standard
// error is a terminal: a script or a log gets the command's results alone. Never cancelled (an interrupt
// signal ends a command).
class ProgressoNoTerminal final : public Progresso {
public:
    ProgressoNoTerminal();
    // Clears the line it left.
    ~ProgressoNoTerminal() override;
    ProgressoNoTerminal(const ProgressoNoTerminal&) = delete;
    ProgressoNoTerminal& operator=(const ProgressoNoTerminal&) = delete;

    void informa(int feito, int total, const QString& texto) override;
    bool cancelado() const override { return false; }

private:
    bool terminal_;
    QString ultimo_;
};

} // namespace zep::cli
