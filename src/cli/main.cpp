#include "CliMessenger.h"
#include "common/Error.h"
#include "common/FixedLocale.h"
#include "common/Funcoes.h"
#include "common/Trimestre.h"
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using namespace zep;

constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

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

const QCommandLineOption baseOption(QStringLiteral("base"),
                                    QStringLiteral("Pasta do banco de dados (padrão: ZEP.INI)."),
                                    QStringLiteral("PASTA"));

// The database folder: --base when given, else the one ZEP.INI names.
QString baseFolder(const QCommandLineParser& parser) {
    if (parser.isSet(baseOption))
        return parser.value(baseOption);
    return Settings(ProgramFolder::path()).diretorioBase();
}

const QCommandLineOption operadoraOption(QStringLiteral("operadora"),
                                         QStringLiteral("Registro ORV da operadora (6 dígitos)."),
                                         QStringLiteral("NNNNNN"));

// Connects the data module to the database of --base (or ZEP.INI), as the program does at start-up.
bool conecta(TdmZEP& dm, const QCommandLineParser& parser) {
    CliMessenger messenger;
    return dm.conecta(Settings::databaseFile(baseFolder(parser)), QString(), messenger);
}

// Positions the data module on the operator of --operadora; a missing or unknown one is a usage error.
bool posicionaOperadora(TdmZEP& dm, const QCommandLineParser& parser) {
    const QString registro = SomenteDigitos(parser.value(operadoraOption));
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

int criarBase(const QStringList& args) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("PASTA"),
                                 QStringLiteral("Pasta onde criar ZEP.MDB (padrão: pasta do programa)."));
    if (!parse(parser, args,
               QStringLiteral("Cria um banco de dados ZEP.MDB novo, com as tabelas de referência.")))
        return ExitUsage;
    if (parser.positionalArguments().size() > 1) {
        printErr(QStringLiteral("Uso: zep criar-base [PASTA]"));
        return ExitUsage;
    }
    const QString folder = parser.positionalArguments().isEmpty() ? ProgramFolder::path()
                                                                  : parser.positionalArguments().constFirst();
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("ZEP.MDB"));
    try {
        Database::create(file);
    } catch (const Error& e) {
        printErr(e.text());
        return ExitUsage;
    }
    out() << QStringLiteral("Banco de dados criado: %1\n").arg(file);
    return ExitOk;
}

int catalogo(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption quadroOption(QStringLiteral("quadro"),
                                          QStringLiteral("Quadro (CD_QUADRO, 2 a 18)."), QStringLiteral("N"));
    parser.addOptions({quadroOption, baseOption});
    if (!parse(parser, args, QStringLiteral("Lista os itens de um quadro do catálogo, na ordem do quadro.")))
        return ExitUsage;
    bool ok = false;
    const int quadro = parser.value(quadroOption).toInt(&ok);
    if (!parser.isSet(quadroOption) || !ok) {
        printErr(QStringLiteral("Uso: zep catalogo --quadro N [--base PASTA]"));
        return ExitUsage;
    }
    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const CatalogueRow& row : dm.AbreCatalogoDoQuadro(quadro)) {
        const QStringList fields{QString::number(row.NR_ORDE_ITEM),
                                 QString::number(row.CD_ITEM_DESP_ASST),
                                 row.CD_REF_ITEM_DESP_ASST,
                                 QString::number(row.NR_NIVEL),
                                 row.CD_ITEM_DESP_SUPERIOR.isNull() ? QString()
                                                                    : row.CD_ITEM_DESP_SUPERIOR.toString(),
                                 flag(row.flags.ID_EXPO),
                                 flag(row.flags.ID_EVEN),
                                 flag(row.flags.ID_TOTL_DESP),
                                 flag(row.flags.ID_RECP),
                                 flag(row.flags.ID_RECP_BENE),
                                 flag(row.flags.ID_RECP_SGRO),
                                 flag(row.ID_GERA_EVENTO),
                                 row.DE_ITEM_DESP_ASST};
        out() << fields.join(QLatin1Char('\t')) << '\n';
    }
    return ExitOk;
}

int trimestres(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({operadoraOption, baseOption});
    if (!parse(parser, args,
               QStringLiteral("Lista os trimestres cadastrados da operadora, do mais recente.")))
        return ExitUsage;
    TdmZEP dm;
    if (!conecta(dm, parser) || !posicionaOperadora(dm, parser))
        return ExitUsage;
    for (const QDate& trimestre : dm.PreencheTrimestres(dm.operadoraAtual().NR_REGS_OPER, QDate()).trimestres)
        out() << FixedLocale::formatDate(trimestre) << '\t' << NomeDoTrimestre(trimestre) << '\n';
    return ExitOk;
}

int operadoras(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(baseOption);
    if (!parse(parser, args, QStringLiteral("Lista as operadoras cadastradas, pela razão social.")))
        return ExitUsage;
    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    for (const OperatorRow& row : dm.operadoras())
        out() << row.NR_REGS_OPER << '\t' << row.CD_CNPJ_OPER << '\t' << row.NM_RAZAO_SOCIAL << '\n';
    return ExitOk;
}

const std::map<QString, std::function<int(const QStringList&)>>& commands() {
    static const std::map<QString, std::function<int(const QStringList&)>> table{
        {QStringLiteral("criar-base"), criarBase},
        {QStringLiteral("catalogo"), catalogo},
        {QStringLiteral("trimestres"), trimestres},
        {QStringLiteral("operadoras"), operadoras},
    };
    return table;
}

void usage() {
    QStringList names;
    for (const auto& [name, run] : commands())
        names << name;
    printErr(QStringLiteral("Uso: zep COMANDO [opções]   (zep COMANDO --help)\nComandos: ") +
             names.join(QStringLiteral(", ")));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zep"));
    out().setEncoding(QStringConverter::Utf8);
    QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        usage();
        return ExitUsage;
    }
    const auto command = commands().find(args.at(1));
    if (command == commands().end()) {
        usage();
        return ExitUsage;
    }
    // The sub-command parses its own arguments, named after it as the program.
    args.removeAt(1);
    args[0] = QStringLiteral("zep ") + command->first;
    try {
        const int code = command->second(args);
        out().flush();
        return code;
    } catch (const Error& e) {
        printErr(e.text());
        return ExitUsage;
    }
}
