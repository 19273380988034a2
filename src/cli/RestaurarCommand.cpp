/*
 * Runs the restore command, which reloads quarters from a backup file into the database. It first
 * checks the arguments and builds a scope: the whole file with --total, one operator with
 * --operadora, or one of its quarters when --trimestre is also given. It then connects and lets
 * Restauracao::examina build a plan, using the same database location, file key and scope that
 * Restauracao::restaura gets later. With --simular the plan is printed and nothing changes.
 * Otherwise the user confirms, the restore runs, and the tables' deleted and added counts are
 * printed.
 */
#include "CliMessenger.h"
#include "CliSupport.h"
#include "ProgressoNoTerminal.h"
#include "backup/Restauracao.h"
#include "data/ProgramFolder.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"

#include <QDateTime>
#include <QFileInfo>

namespace zep::cli {

namespace {

// Each option lives in a function-local static, so addOptions and the later isSet calls use the
// same object.
const QCommandLineOption& totalOption() {
    static const QCommandLineOption option(QStringLiteral("total"),
                                           QStringLiteral("Recupera todos os trimestres do arquivo."));
    return option;
}

const QCommandLineOption& simOption() {
    static const QCommandLineOption option(QStringLiteral("sim"),
                                           QStringLiteral("Confirma a recuperação, que sobrepõe os dados."));
    return option;
}

const QCommandLineOption& simularOption() {
    static const QCommandLineOption option(
        QStringLiteral("simular"),
        QStringLiteral("Lê e confere o arquivo e mostra o que seria excluído e incluído, sem alterar nada."));
    return option;
}

// Prints a header row, then one tab-separated row per table. The two column titles are passed in,
// so the simulation and the final report share one layout.
void imprime(const QList<Restauracao::Tabela>& tabelas, const QString& excluir, const QString& incluir) {
    out() << QStringLiteral("tabela\t%1\t%2\n").arg(excluir, incluir);
    for (const Restauracao::Tabela& t : tabelas)
        out() << t.nome << '\t' << t.excluidas << '\t' << t.incluidas << '\n';
}

} // namespace

int restaurar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({totalOption(), operadoraOption(), trimestreOption(), simOption(), simularOption(),
                       baseOption(), servidorOption()});
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("A cópia de segurança (.bkp)."));
    if (!parse(parser, args,
               QStringLiteral("Recupera na base os trimestres de uma cópia de segurança: todos (--total), os "
                              "de uma operadora (--operadora) ou um deles (--operadora e --trimestre). "
                              "Antes de alterar a base, grava uma cópia automática dela."),
               1))
        return ExitUsage;
    const QString veja = cli::veja(args);
    const QStringList posicionais = parser.positionalArguments();
    // A positional argument given as an empty string is treated the same as no argument.
    if (posicionais.isEmpty() || posicionais.first().isEmpty()) {
        printErr(QStringLiteral("Informe o arquivo: zep restaurar ARQUIVO") + veja);
        return ExitUsage;
    }
    // The two flags are equal when both are set or neither is, so exactly one of --total and
    // --operadora is required.
    if (parser.isSet(totalOption()) == parser.isSet(operadoraOption())) {
        printErr(QStringLiteral("Informe --total ou --operadora") + veja);
        return ExitUsage;
    }
    // --total covers every quarter, so combining it with --trimestre is rejected.
    if (parser.isSet(totalOption()) &&
        !semOpcoesAlheias(parser, {&trimestreOption()}, QStringLiteral("--total"), veja))
        return ExitUsage;
    // With --total the scope's operator and quarter stay unset, which is the case that
    // escopo.total() reports.
    Restauracao::Escopo escopo;
    if (parser.isSet(operadoraOption())) {
        const std::optional<QString> registro = operadoraInformada(parser);
        if (!registro)
            return ExitUsage;
        escopo.operadora = *registro;
        if (parser.isSet(trimestreOption())) {
            const std::optional<QDate> trimestre = trimestreInformado(parser);
            if (!trimestre)
                return ExitUsage;
            escopo.trimestre = *trimestre;
        }
    }
    const QString arquivo = posicionais.first();
    // The file is checked before connecting, so a wrong path fails without touching the database.
    if (!QFileInfo::exists(arquivo)) {
        printErr(Restauracao::arquivoInexistente());
        return ExitUsage;
    }

    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    // The operator must be registered, as the screen restores only the current operator's quarters.
    if (!escopo.total() && !posicionaOperadora(dm, parser))
        return ExitUsage;
    const quint16 chave = FixedKeys(ProgramFolder::path()).fileKey();
    const Database::Location banco = dm.db().location();
    // The immediately invoked lambda limits the terminal progress display to the examination
    // itself.
    const Restauracao::Plano plano = [&] {
        ProgressoNoTerminal progresso;
        return Restauracao::examina(banco, arquivo, chave, escopo, progresso);
    }();
    // A plan with no quarters for the scope ends here with ExitFindings. This happens before
    // --simular is checked and before any question is asked.
    if (plano.trimestres == 0) {
        printErr(Restauracao::semAcompanhamentos());
        return ExitFindings;
    }
    if (parser.isSet(simularOption())) {
        imprime(plano.tabelas, QStringLiteral("excluir"), QStringLiteral("incluir"));
        return ExitOk;
    }
    // The name of the automatic copy is fixed now. The confirmation mentions it only when the
    // database already has quarters that would be overwritten.
    const QString copia = Restauracao::arquivoDaCopiaAutomatica(QDateTime::currentDateTime());
    CliMessenger messenger(parser.isSet(simOption()), CliMessenger::QuebrasNasPerguntas);
    // With --sim the question is answered yes; a refusal ends the run with ExitUsage and nothing
    // changed.
    if (!messenger.ask(Restauracao::confirmacao(plano.baseTemTrimestres ? copia : QString())))
        return ExitUsage;
    const Restauracao::Resultado r = [&] {
        ProgressoNoTerminal progresso;
        return Restauracao::restaura(banco, arquivo, chave, escopo, copia, progresso, dm.today());
    }();
    if (r.feito.trimestres == 0) {
        // The file changed since it was read: its quarters of the scope are gone.
        printErr(Restauracao::semAcompanhamentos());
        return ExitFindings;
    }
    out() << Restauracao::concluida() << '\n';
    // An empty name means no automatic copy was written.
    if (!r.copiaAutomatica.isEmpty())
        out() << QStringLiteral("Cópia da base anterior: ") << r.copiaAutomatica << '\n';
    imprime(r.feito.tabelas, QStringLiteral("excluídas"), QStringLiteral("incluídas"));
    return ExitOk;
}

} // namespace zep::cli
