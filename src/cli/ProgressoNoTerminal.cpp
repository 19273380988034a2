/*
 * Tests once whether standard error is a terminal, rewrites a single line with carriage return and
 * erase-line codes only when its text changes, and erases that line on destruction.
 */
#include "ProgressoNoTerminal.h"

#include <cstdio>
#include <unistd.h>

namespace zep::cli {

ProgressoNoTerminal::ProgressoNoTerminal() : terminal_(isatty(STDERR_FILENO) == 1) {}

ProgressoNoTerminal::~ProgressoNoTerminal() {
    if (terminal_ && !ultimo_.isEmpty())
        std::fputs("\r\033[K", stderr);
}

void ProgressoNoTerminal::informa(int feito, int total, const QString& texto) {
    if (!terminal_ || total <= 0)
        return;
    // The qint64 product keeps feito*100 from overflowing int.
    const QString linha = QStringLiteral("%1 %2%").arg(texto).arg(qint64(feito) * 100 / total);
    if (linha == ultimo_)
        return;
    ultimo_ = linha;
    std::fprintf(stderr, "\r\033[K%s", linha.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace zep::cli
