/*
 * Implements five command-line commands over the program's database: creating a new ZEP.MDB file
 * or the server tables, migrating a file database to a server, and listing a catalogue quadro, an
 * operator's quarters or the operators. Each command builds its own QCommandLineParser, hands it
 * to parse with its help text, and returns ExitUsage at the first argument check that fails. Only
 * then is the database touched. The listing commands open a TdmZEP through conecta, also calling
 * posicionaOperadora for quarters, and print one tab-separated line per row on standard output;
 * errors go through printErr.
 */
#include "CliSupport.h"
#include "ProgressoNoTerminal.h"
#include "common/FixedLocale.h"
#include "common/Trimestre.h"
#include "data/Database.h"
#include "data/Migracao.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace zep::cli {

// With --servidor the server tables are created at the URI; otherwise ZEP.MDB is created in the
// named folder or, with no argument, in the program's folder.
int criarBase(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption(servidorOption());
    parser.addPositionalArgument(QStringLiteral("PASTA"),
                                 QStringLiteral("Pasta onde criar ZEP.MDB (padrão: pasta do programa)."));
    if (!parse(parser, args,
               QStringLiteral("Cria um banco de dados ZEP.MDB novo, com as tabelas de referência; com "
                              "--servidor, cria as tabelas num banco de dados vazio do servidor."),
               1))
        return ExitUsage;
    const QStringList positional = parser.positionalArguments();
    // Server and folder exclude each other, so giving both is a usage error rather than one of
    // them silently winning.
    if (parser.isSet(servidorOption())) {
        if (!positional.isEmpty()) {
            printErr(QStringLiteral("Informe a pasta ou --servidor URI, não os dois."));
            return ExitUsage;
        }
        // An empty optional ends the command with ExitUsage and prints no message of its own here.
        const std::optional<QString> uri = servidorInformado(parser);
        if (!uri)
            return ExitUsage;
        Database::create(*uri);
        // The server is reported through Database::descricao, not as the raw URI text.
        out() << QStringLiteral("Banco de dados criado: %1\n").arg(Database::descricao(*uri));
        return ExitOk;
    }
    // An empty folder would be the current one, which the user did not name.
    if (!positional.isEmpty() && positional.constFirst().trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a pasta onde criar ZEP.MDB: zep criar-base [PASTA]"));
        return ExitUsage;
    }
    // absoluteFilePath resolves a relative folder against the current directory, so the success
    // message always shows a full path to ZEP.MDB.
    const QString folder = positional.isEmpty() ? ProgramFolder::path() : positional.constFirst();
    const QString file = QDir(folder).absoluteFilePath(QStringLiteral("ZEP.MDB"));
    Database::create(file);
    out() << QStringLiteral("Banco de dados criado: %1\n").arg(file);
    return ExitOk;
}

// Requires both --base and --servidor. Settings::databaseFile turns the folder into the database
// file, and Migracao::migra copies it with a terminal progress line, returning one entry per table
// with its row count.
int migrar(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({baseOption(), servidorOption()});
    if (!parse(
            parser, args,
            QStringLiteral("Copia todas as tabelas do ZEP.MDB de --base para um banco de dados vazio do "
                           "servidor de --servidor, numa só transação, e confere as linhas de cada tabela.")))
        return ExitUsage;
    if (!parser.isSet(baseOption()) || !parser.isSet(servidorOption())) {
        printErr(QStringLiteral("Uso: zep migrar --base PASTA --servidor URI"));
        return ExitUsage;
    }
    const std::optional<QString> uri = servidorInformado(parser);
    if (!uri)
        return ExitUsage;
    const QString pasta = parser.value(baseOption());
    // A blank --base is refused before any file name is built from it.
    if (pasta.trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a pasta do banco de dados: --base PASTA"));
        return ExitUsage;
    }
    ProgressoNoTerminal progresso;
    // The sum is 64-bit; for example, three tables of 1000 rows print three lines and then "3000
    // linhas em 3 tabelas".
    qint64 total = 0;
    const QList<Migracao::Tabela> tabelas = Migracao::migra(Settings::databaseFile(pasta), *uri, progresso);
    for (const Migracao::Tabela& t : tabelas) {
        out() << t.nome << '\t' << t.linhas << '\n';
        total += t.linhas;
    }
    out() << QStringLiteral("Migração concluída: %1 linhas em %2 tabelas para %3\n")
                 .arg(total)
                 .arg(tabelas.size())
                 .arg(Database::descricao(*uri));
    return ExitOk;
}

int catalogo(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption quadroOption(QStringLiteral("quadro"),
                                          QStringLiteral("Quadro (CD_QUADRO, 2 a 18)."), QStringLiteral("N"));
    parser.addOptions({quadroOption, baseOption(), servidorOption()});
    if (!parse(parser, args, QStringLiteral("Lista os itens de um quadro do catálogo, na ordem do quadro.")))
        return ExitUsage;
    // Accepts one to three digits only, so signs, spaces and text are rejected before toInt. The 2
    // to 18 range from the help is not tested here; it is checked against the registered quadros
    // below.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,3}$"));
    const QString texto = parser.value(quadroOption);
    if (!numero.match(texto).hasMatch()) {
        printErr(QStringLiteral("Uso: zep catalogo --quadro N [--base PASTA]"));
        return ExitUsage;
    }
    const int quadro = texto.toInt();
    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    // The number must exist among the reference quadros loaded by the data module; for example,
    // --quadro 99 passes the pattern but fails here with "Quadro 99 não cadastrado.".
    const QList<CodeRow>& quadros = dm.referencias().quadros;
    if (std::none_of(quadros.cbegin(), quadros.cend(),
                     [&](const CodeRow& row) { return row.codigo == quadro; })) {
        printErr(QStringLiteral("Quadro %1 não cadastrado.").arg(quadro));
        return ExitUsage;
    }
    // Boolean flags print as 1 or 0, so each column stays a single digit.
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const CatalogueRow& row : dm.AbreCatalogoDoQuadro(quadro)) {
        // Thirteen columns in order: item order, item code, reference code, level, superior item
        // code (empty when the row has none), six flags, the event flag and finally the
        // description.
        const QStringList fields{QString::number(row.NR_ORDE_ITEM),
                                 QString::number(row.CD_ITEM_DESP_ASST),
                                 row.CD_REF_ITEM_DESP_ASST,
                                 QString::number(row.NR_NIVEL),
                                 row.CD_ITEM_DESP_SUPERIOR ? QString::number(*row.CD_ITEM_DESP_SUPERIOR)
                                                           : QString(),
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
    parser.addOptions({operadoraOption(), baseOption(), servidorOption()});
    if (!parse(parser, args,
               QStringLiteral("Lista os trimestres cadastrados da operadora, do mais recente.")))
        return ExitUsage;
    TdmZEP dm;
    // Short-circuit order matters: the operator option is checked before connecting, and the
    // operator is positioned only on a live connection. operadoraAtual below relies on that
    // positioning.
    if (!operadoraInformada(parser) || !conecta(dm, parser) || !posicionaOperadora(dm, parser))
        return ExitUsage;
    // PreencheTrimestres gets the current operator's registration and a null QDate; each quarter
    // prints as its formatted date followed by its name.
    for (const QDate& trimestre : dm.PreencheTrimestres(dm.operadoraAtual().NR_REGS_OPER, QDate()).trimestres)
        out() << FixedLocale::formatDate(trimestre) << '\t' << NomeDoTrimestre(trimestre) << '\n';
    return ExitOk;
}

int operadoras(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({baseOption(), servidorOption()});
    if (!parse(parser, args, QStringLiteral("Lista as operadoras cadastradas, pela razão social.")))
        return ExitUsage;
    TdmZEP dm;
    if (!conecta(dm, parser))
        return ExitUsage;
    // Rows print in the order dm.operadoras() returns them.
    for (const OperatorRow& row : dm.operadoras())
        out() << row.NR_REGS_OPER << '\t' << row.CD_CNPJ_OPER << '\t' << row.NM_RAZAO_SOCIAL << '\n';
    return ExitOk;
}

} // namespace zep::cli
