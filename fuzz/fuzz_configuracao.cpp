// libFuzzer target for the reading of the settings file ZEP.INI: the input is written as the ZEP.INI of a
// private temporary folder, and every key of every section the program reads is read through Settings,
// the server database's URI (bancoNoServidor) included. Reading never writes; an absent or odd key is
// read as absent or as it is stored; a crash, a sanitizer report, a leak, a hang or a large allocation is
// a finding.
#include "data/Settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

QTemporaryDir* pasta = nullptr;

// Every key the program reads, by section.
const std::pair<const char*, const char*> Chaves[] = {
    {"Defaults", "DiretorioBase"}, {"Defaults", "Operadora"}, {"Servidor", "ListaDeVersoes"},
    {"Chaves", "Arquivo"},         {"Chaves", "Transmissor"}, {"BancoDeDados", "Servidor"},
    {"BancoDeDados", "Porta"},     {"BancoDeDados", "Banco"}, {"BancoDeDados", "Usuario"},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    pasta = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zep::Settings settings(pasta->path());
    QFile arquivo(settings.filePath());
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    arquivo.close();
    for (const auto& [secao, chave] : Chaves)
        settings.valor(QString::fromLatin1(secao), QString::fromLatin1(chave));
    settings.hasDiretorioBase();
    settings.diretorioBase();
    settings.operadora();
    settings.bancoNoServidor();
    return 0;
}
