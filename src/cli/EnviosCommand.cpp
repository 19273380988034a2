#include "CliSupport.h"
#include "common/ControlCharacters.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "submission/RegistroDeEnvios.h"

#include <QFileInfo>

namespace zep::cli {

int envios(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption(), baseOption(), servidorOption()});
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
    // The log of a server database is kept in the program's folder of each workstation.
    const bool noServidor =
        parser.isSet(servidorOption()) ||
        (!parser.isSet(baseOption()) && Settings(ProgramFolder::path()).bancoNoServidor());
    if (noServidor && !bancoInformado(parser))
        return ExitUsage;
    const QString pasta = noServidor ? ProgramFolder::path() : baseFolder(parser);
    if (pasta.trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a pasta da base: --base PASTA"));
        return ExitUsage;
    }
    if (!QFileInfo(pasta).isDir()) {
        printErr(QStringLiteral("A pasta da base \"%1\" não existe ou não é uma pasta.")
                     .arg(visibleText(pasta, 200)));
        return ExitUsage;
    }
    // Line by line, as the log is read: a long log never sits in memory. A field is printed with its
    // hidden characters shown by their codes, so nothing in the log reaches the terminal as a command.
    RegistroDeEnvios(pasta).percorre(operadora, [](const RegistroDeEnvios::Linha& linha) {
        QStringList campos = RegistroDeEnvios::texto(linha).split(u'\t');
        for (QString& campo : campos)
            campo = visibleText(campo);
        out() << campos.join(u'\t') << '\n';
    });
    return ExitOk;
}

} // namespace zep::cli
