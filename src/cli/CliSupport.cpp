#include "CliSupport.h"

#include "CliMessenger.h"
#include "common/FixedLocale.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"

#include <QCoreApplication>
#include <cstdio>

namespace zep::cli {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

void printErr(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Parses the sub-command's own arguments; prints its help and stops on --help.
bool parse(QCommandLineParser& parser, const QStringList& args, const QString& description) {
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    if (!parser.parse(args)) {
        printErr(parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The help names the sub-command as it was typed, not the program's path.
        out() << parser.helpText().replace(QCoreApplication::arguments().constFirst(), args.constFirst());
        out().flush();
        std::exit(ExitOk);
    }
    return true;
}

const QCommandLineOption& baseOption() {
    static const QCommandLineOption option(QStringLiteral("base"),
                                           QStringLiteral("Pasta do banco de dados (padrão: ZEP.INI)."),
                                           QStringLiteral("PASTA"));
    return option;
}

// The database folder: --base when given, else the one ZEP.INI names.
QString baseFolder(const QCommandLineParser& parser) {
    if (parser.isSet(baseOption()))
        return parser.value(baseOption());
    return Settings(ProgramFolder::path()).diretorioBase();
}

const QCommandLineOption& operadoraOption() {
    static const QCommandLineOption option(QStringLiteral("operadora"),
                                           QStringLiteral("Registro ORV da operadora (6 dígitos)."),
                                           QStringLiteral("NNNNNN"));
    return option;
}

// Connects the data module to the database of --base (or ZEP.INI), as the program does at start-up.
bool conecta(TdmZEP& dm, const QCommandLineParser& parser) {
    CliMessenger messenger;
    return dm.conecta(Settings::databaseFile(baseFolder(parser)), QString(), messenger);
}

// Positions the data module on the operator of --operadora; a missing or unknown one is a usage error.
bool posicionaOperadora(TdmZEP& dm, const QCommandLineParser& parser) {
    const QString registro = SomenteDigitos(parser.value(operadoraOption()));
    if (registro.isEmpty()) {
        printErr(QStringLiteral("Informe a operadora: --operadora NNNNNN"));
        return false;
    }
    if (!dm.posicionaOperadora(registro)) {
        printErr(QStringLiteral("Operadora %1 não cadastrada.").arg(registro));
        return false;
    }
    return true;
}

const QCommandLineOption& trimestreOption() {
    static const QCommandLineOption option(QStringLiteral("trimestre"),
                                           QStringLiteral("Primeiro dia do trimestre (dd/mm/aaaa)."),
                                           QStringLiteral("dd/mm/aaaa"));
    return option;
}

// Opens the quarter of --trimestre for the current operator as the screens do before a validation; an
// unreadable or unregistered quarter is a usage error.
bool abreTrimestre(TdmZEP& dm, const QCommandLineParser& parser) {
    const QDate trimestre = TextoParaData(parser.value(trimestreOption()));
    if (!trimestre.isValid() || NumeroDoTrimestre(trimestre) == 0 || trimestre.day() != 1) {
        printErr(QStringLiteral("Informe o trimestre pelo seu primeiro dia: --trimestre dd/mm/aaaa"));
        return false;
    }
    const QString operadora = dm.operadoraAtual().NR_REGS_OPER;
    if (!dm.PreencheTrimestres(operadora, QDate()).trimestres.contains(trimestre)) {
        printErr(QStringLiteral("Trimestre %1 não cadastrado para a operadora %2.")
                     .arg(FixedLocale::formatDate(trimestre), operadora));
        return false;
    }
    dm.contexto().TrimestreAtual = trimestre;
    dm.AbreTrimestre(operadora, trimestre);
    return true;
}

} // namespace zep::cli
