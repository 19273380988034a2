#include "CliSupport.h"
#include "submission/RegistroDeEnvios.h"

namespace zep::cli {

int envios(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), baseOption()});
    if (!parse(parser, args,
               QStringLiteral("Lista o registro de envios da base: um arquivo gerado ou enviado por linha "
                              "(data e hora, estação, operadora, trimestre, modo, arquivo, CRC, resultado e "
                              "protocolo, separados por tabulação).")))
        return ExitUsage;
    QString operadora;
    if (parser.isSet(operadoraOption())) {
        const std::optional<QString> registro = operadoraInformada(parser);
        if (!registro)
            return ExitUsage;
        operadora = *registro;
    }
    const QString pasta = baseFolder(parser);
    if (pasta.trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a pasta da base: --base PASTA"));
        return ExitUsage;
    }
    for (const RegistroDeEnvios::Linha& linha : RegistroDeEnvios(pasta).linhas(operadora))
        out() << RegistroDeEnvios::texto(linha) << '\n';
    return ExitOk;
}

} // namespace zep::cli
