// libFuzzer target for the reading of the regulator's version list (the XML data packet the version check
// fetches at start-up): the packet's elements and the attributes of this system's row, the comparison of
// the published version with this copy's, and the link the warning would offer. A list that is not a valid
// packet answers false with its reason; a crash, a sanitizer report, a leak, a hang or a large allocation is
// a finding. The input is the document as it would arrive.
#include "shell/TOrvVerificaVersaoSis.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray lista(reinterpret_cast<const char*>(data), qsizetype(size));
    zep::TOrvVerificaVersaoSis verificacao;
    verificacao.SistemaVersao = QStringLiteral("3.2.3");
    if (verificacao.processa(lista)) {
        zep::TOrvVerificaVersaoSis::comparaVersoes(verificacao.versaoPublicada(), verificacao.SistemaVersao);
        zep::TOrvVerificaVersaoSis::linkPodeSerAberto(verificacao.link());
        verificacao.encerraInicio();
    }
    return 0;
}
