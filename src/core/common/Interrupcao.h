#pragma once

#include <exception>

namespace zep {

// The signals that end a run from outside (Ctrl+C, SIGTERM, a closed terminal's SIGHUP). Once installed,
// a signal no longer kills the process on the spot: its handler only records it and writes its number to a
// pipe (the self-pipe pattern), and the program ends its work in order: a running transmitter is ended,
// private folders with the plain submission file and the enciphered password are removed as their owners
// unwind, and the process exits with the shell's code for the signal (128 + its number).
class Interrupcao {
public:
    // Installs the handlers for SIGINT, SIGTERM and SIGHUP; later calls do nothing.
    static void instala();
    // The signal received since the installation; 0 when none.
    static int sinal();
    // The read end of the pipe, readable once a signal has arrived (for a QSocketNotifier); -1 before
    // instala.
    static int descritor();
    // Throws Interrompido when a signal has arrived.
    static void verifica();
    // The exit code of a run ended by the signal: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
    static int codigoDeSaida(int sinal) { return 128 + sinal; }
};

// Unwinds a run ended by a signal. Not a zep::Error: nothing is shown to the user for it, the run ends.
class Interrompido : public std::exception {
public:
    explicit Interrompido(int sinal) : sinal_(sinal) {}
    int sinal() const { return sinal_; }
    const char* what() const noexcept override { return "interrompido"; }

private:
    int sinal_;
};

} // namespace zep
