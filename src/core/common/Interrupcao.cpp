#include "common/Interrupcao.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace zep {

namespace {

volatile std::sig_atomic_t recebido = 0;
int canal[2] = {-1, -1};

// Only async-signal-safe work here: record the signal and wake whoever watches the pipe.
extern "C" void aoReceber(int numero) {
    const int salvo = errno;
    if (recebido == 0)
        recebido = numero;
    const char byte = char(numero);
    [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &byte, 1);
    errno = salvo;
}

} // namespace

void Interrupcao::instala() {
    if (canal[0] >= 0)
        return;
    if (::pipe2(canal, O_CLOEXEC | O_NONBLOCK) != 0) {
        canal[0] = canal[1] = -1;
        return;
    }
    struct sigaction acao {};
    acao.sa_handler = aoReceber;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART: a read or write the signal lands in goes on; the work looks at sinal() where it waits.
    acao.sa_flags = SA_RESTART;
    for (const int numero : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the caller chose to ignore (nohup) stays ignored.
        struct sigaction anterior {};
        if (::sigaction(numero, nullptr, &anterior) == 0 && anterior.sa_handler == SIG_IGN)
            continue;
        ::sigaction(numero, &acao, nullptr);
    }
}

int Interrupcao::sinal() {
    return recebido;
}

int Interrupcao::descritor() {
    return canal[0];
}

void Interrupcao::verifica() {
    if (recebido != 0)
        throw Interrompido(recebido);
}

} // namespace zep
