/*
 * Writes a backup of the whole database through CopiaDeSeguranca::grava and prints the path of the
 * file written, or, given the action "ler", reads a backup back and prints its unscrambled lines.
 * Both paths use the file key that FixedKeys derives from the program folder.
 */
#include "CliSupport.h"
#include "ProgressoNoTerminal.h"
#include "backup/CopiaDeSeguranca.h"
#include "backup/LeituraDoBackup.h"
#include "common/ControlCharacters.h"
#include "data/ProgramFolder.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"

namespace zep::cli {

namespace {

const QCommandLineOption& saidaOption() {
    static const QCommandLineOption option(
        QStringLiteral("saida"),
        QStringLiteral("Arquivo onde gravar a cópia (padrão: Backup/ZEPddmmaaaa.bkp na pasta do programa)."),
        QStringLiteral("ARQUIVO"));
    return option;
}

// Prints the record lines of a backup, once the whole file has been read back without a fault.
int ler(const QCommandLineParser& parser, const QString& veja) {
    const QStringList args = parser.positionalArguments();
    // The first positional argument is the action, so reading needs exactly two: "ler" and the
    // file.
    if (args.size() != 2 || args.at(1).isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo: zep backup ler ARQUIVO") + veja);
        return ExitUsage;
    }
    // Reading takes its key from the program folder and never opens the database, so these options
    // are refused rather than ignored.
    if (!semOpcoesAlheias(parser, {&saidaOption(), &baseOption(), &servidorOption()}, QStringLiteral("ler"),
                          veja))
        return ExitUsage;
    const quint16 chave = FixedKeys(ProgramFolder::path()).fileKey();
    // A first pass with a consumer that drops every line, so that a file failing partway stops the
    // command before any of its lines reaches standard output.
    LeituraDoBackup::le(args.at(1), chave, [](const QString&) {});
    LeituraDoBackup::le(args.at(1), chave, [](const QString& linha) { out() << visibleText(linha) << '\n'; });
    return ExitOk;
}

} // namespace

int backup(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({saidaOption(), baseOption(), servidorOption()});
    parser.addPositionalArgument(
        QStringLiteral("ler"),
        QStringLiteral("ler ARQUIVO: mostra as linhas de uma cópia, desembaralhadas."));
    if (!parse(parser, args,
               QStringLiteral("Grava a cópia de segurança de todas as operadoras e trimestres da base, "
                              "embaralhada e compactada, e mostra o arquivo gravado."),
               2))
        return ExitUsage;
    const QString veja = cli::veja(args);
    // Any positional argument selects reading; acaoInformada refuses every word but "ler".
    if (!parser.positionalArguments().isEmpty()) {
        if (!acaoInformada(parser, {QStringLiteral("ler")}, veja))
            return ExitUsage;
        return ler(parser, veja);
    }
    // An unset --saida passes an empty name to grava, for which the option's help names the
    // default file; only a given but blank one is refused.
    if (parser.isSet(saidaOption()) && parser.value(saidaOption()).trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo de saída: --saida ARQUIVO") + veja);
        return ExitUsage;
    }

    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    // The progress display is scoped to the lambda, so it is destroyed before any result below is
    // printed.
    const CopiaDeSeguranca::Resultado r = [&] {
        ProgressoNoTerminal progresso;
        return CopiaDeSeguranca::grava(dm.db().location(), parser.value(saidaOption()),
                                       FixedKeys(ProgramFolder::path()).fileKey(), progresso, dm.today());
    }();
    // An empty path means nothing was written.
    if (r.arquivo.isEmpty()) {
        printErr(QStringLiteral("Não existem acompanhamentos a copiar."));
        return ExitFindings;
    }
    // Skipped lines are reported but still end with success.
    if (r.linhasSemTrimestre > 0)
        printErr(QStringLiteral("%1 linhas sem trimestre não copiadas.").arg(r.linhasSemTrimestre));
    out() << r.arquivo << '\n';
    return ExitOk;
}

} // namespace zep::cli
