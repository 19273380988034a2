#include "CliSupport.h"

#include "CliMessenger.h"
#include "common/FixedLocale.h"
#include "common/Trimestre.h"
#include "data/Database.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace zep::cli {

namespace {

// An option as the user types it.
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// QCommandLineParser words its errors in English; they are told again in Portuguese. It fails for an
// unknown option, for a value option at the end with no value, and for a value given to a flag.
QString parseError(const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Opção desconhecida: %1").arg(dashed(unknown.constFirst()));
    const QString last = args.constLast();
    if (args.size() > 1 && last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
        return QStringLiteral("Falta o valor da opção %1").arg(last);
    // Qt's text names the flag that was given a value between quotes; options that take a value may carry
    // one after "=" as well, so the first "--x=y" is not necessarily the culprit.
    QString primeira;
    for (const QString& arg : args.mid(1)) {
        if (!arg.startsWith(QLatin1String("--")) || !arg.contains(QLatin1Char('=')))
            continue;
        const QString nome = arg.section(QLatin1Char('='), 0, 0);
        if (parser.errorText().contains(u'\'' + nome + u'\''))
            return QStringLiteral("A opção %1 não aceita valor").arg(nome);
        if (primeira.isEmpty())
            primeira = nome;
    }
    if (!primeira.isEmpty())
        return QStringLiteral("A opção %1 não aceita valor").arg(primeira);
    return QStringLiteral("Argumentos inválidos");
}

// The hint that ends every usage error of a sub-command.
QString seeHelp(const QStringList& args) {
    return QStringLiteral(" (veja %1 --help)").arg(args.constFirst());
}

} // namespace

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

void printErr(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

QString veja(const QStringList& args) {
    return QStringLiteral(" (veja %1 --help)").arg(args.constFirst());
}

std::optional<QString> acaoInformada(const QCommandLineParser& parser, const QStringList& acoes,
                                     const QString& veja) {
    const QString acao = parser.positionalArguments().value(0);
    if (acoes.contains(acao))
        return acao;
    const QString lista = acoes.size() < 2 ? acoes.join(QString())
                                           : acoes.mid(0, acoes.size() - 1).join(QStringLiteral(", ")) +
                                                 QStringLiteral(" ou ") + acoes.constLast();
    printErr((acao.isEmpty() ? QStringLiteral("Informe a ação: %1").arg(lista)
                             : QStringLiteral("Ação desconhecida: \"%1\" (informe %2)").arg(acao, lista)) +
             veja);
    return std::nullopt;
}

bool semOpcoesAlheias(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& opcoes,
                      const QString& acao, const QString& veja) {
    for (const QCommandLineOption* option : opcoes) {
        if (parser.isSet(*option)) {
            printErr(
                QStringLiteral("A opção --%1 não se aplica a %2").arg(option->names().constFirst(), acao) +
                veja);
            return false;
        }
    }
    return true;
}

bool comOpcoes(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& opcoes,
               const QString& veja) {
    for (const QCommandLineOption* option : opcoes) {
        if (!parser.isSet(*option)) {
            printErr(QStringLiteral("Falta a opção --%1").arg(option->names().constFirst()) + veja);
            return false;
        }
    }
    return true;
}

bool finishOutput() {
    out().flush();
    // The stream's status tells of a failed write; stdio's of a failure found only when its buffer went out.
    const bool lost = out().status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (lost)
        printErr(QStringLiteral("Não foi possível escrever na saída padrão."));
    return !lost;
}

bool parse(QCommandLineParser& parser, const QStringList& args, const QString& description,
           int maxPositional) {
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    if (!parser.parse(args)) {
        printErr(parseError(parser, args) + seeHelp(args));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The help names the sub-command as it was typed, not the program's path.
        out() << parser.helpText().replace(QCoreApplication::arguments().constFirst(), args.constFirst());
        std::exit(finishOutput() ? ExitOk : ExitUsage);
    }
    // The value of an option given twice would be one of the two, silently.
    const QStringList names = parser.optionNames();
    for (const QString& name : names) {
        if (names.count(name) > 1) {
            printErr(QStringLiteral("A opção %1 foi informada mais de uma vez").arg(dashed(name)) +
                     seeHelp(args));
            return false;
        }
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > maxPositional) {
        printErr(QStringLiteral("Argumento inesperado: \"%1\"").arg(positional.at(maxPositional)) +
                 seeHelp(args));
        return false;
    }
    return true;
}

const QCommandLineOption& baseOption() {
    static const QCommandLineOption option(QStringLiteral("base"),
                                           QStringLiteral("Pasta do banco de dados (padrão: ZEP.INI)."),
                                           QStringLiteral("PASTA"));
    return option;
}

const QCommandLineOption& servidorOption() {
    static const QCommandLineOption option(
        QStringLiteral("servidor"),
        QStringLiteral("Banco de dados num servidor PostgreSQL em vez de ZEP.MDB: "
                       "postgresql://usuario@servidor:porta/banco (a senha vem do ~/.pgpass)."),
        QStringLiteral("URI"));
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

std::optional<QString> servidorInformado(const QCommandLineParser& parser) {
    const QString uri = parser.value(servidorOption()).trimmed();
    if (!Database::ehServidor(uri)) {
        printErr(QStringLiteral(
            "Informe o servidor como postgresql://usuario@servidor:porta/banco: --servidor URI"));
        return std::nullopt;
    }
    return uri;
}

std::optional<QString> bancoInformado(const QCommandLineParser& parser) {
    if (parser.isSet(servidorOption())) {
        if (parser.isSet(baseOption())) {
            printErr(QStringLiteral("Informe --base PASTA ou --servidor URI, não os dois."));
            return std::nullopt;
        }
        return servidorInformado(parser);
    }
    if (!parser.isSet(baseOption()))
        if (const std::optional<QString> uri = Settings(ProgramFolder::path()).bancoNoServidor())
            return uri;
    // An empty folder would be the current one, which the user did not name.
    if (parser.isSet(baseOption()) && parser.value(baseOption()).trimmed().isEmpty()) {
        printErr(QStringLiteral("Informe a pasta do banco de dados: --base PASTA"));
        return std::nullopt;
    }
    const QString pasta = baseFolder(parser);
    if (pasta.trimmed().isEmpty()) {
        printErr(QStringLiteral("O arquivo de configuração \"%1\" não informa a pasta do banco de dados "
                                "(DiretorioBase está vazio); informe-a com --base PASTA.")
                     .arg(Settings(ProgramFolder::path()).filePath()));
        return std::nullopt;
    }
    const QString banco = Settings::databaseFile(pasta);
    if (QFileInfo(banco).isDir()) {
        printErr(QStringLiteral("\"%1\" é uma pasta, não o arquivo do banco de dados.").arg(banco));
        return std::nullopt;
    }
    return banco;
}

// Connects the data module to the database of --servidor, --base or ZEP.INI, as the program does at start-up.
bool conecta(TdmZEP& dm, const QCommandLineParser& parser) {
    const std::optional<QString> banco = bancoInformado(parser);
    if (!banco)
        return false;
    CliMessenger messenger;
    return dm.conecta(*banco, QString(), messenger);
}

std::optional<QString> operadoraInformada(const QCommandLineParser& parser) {
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    const QString registro = parser.value(operadoraOption());
    if (registro.isEmpty()) {
        printErr(QStringLiteral("Informe a operadora: --operadora NNNNNN"));
        return std::nullopt;
    }
    if (!seisDigitos.match(registro).hasMatch()) {
        printErr(QStringLiteral("Operadora inválida: \"%1\" (informe os 6 dígitos do registro: --operadora "
                                "NNNNNN)")
                     .arg(registro));
        return std::nullopt;
    }
    return registro;
}

// Positions the data module on the operator of --operadora; a missing or unknown one is a usage error.
bool posicionaOperadora(TdmZEP& dm, const QCommandLineParser& parser) {
    const std::optional<QString> registro = operadoraInformada(parser);
    if (!registro)
        return false;
    if (!dm.posicionaOperadora(*registro)) {
        printErr(QStringLiteral("Operadora %1 não cadastrada.").arg(*registro));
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

std::optional<QDate> trimestreInformado(const QCommandLineParser& parser) {
    static const QRegularExpression ddmmaaaa(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const QString texto = parser.value(trimestreOption());
    if (texto.isEmpty()) {
        printErr(QStringLiteral("Informe o trimestre pelo seu primeiro dia: --trimestre dd/mm/aaaa"));
        return std::nullopt;
    }
    const QRegularExpressionMatch partes = ddmmaaaa.match(texto);
    const QDate trimestre = partes.hasMatch() ? QDate(partes.captured(3).toInt(), partes.captured(2).toInt(),
                                                      partes.captured(1).toInt())
                                              : QDate();
    if (!trimestre.isValid() || trimestre != quarterContaining(trimestre)) {
        printErr(
            QStringLiteral("Trimestre inválido: \"%1\" (informe o primeiro dia do trimestre: --trimestre "
                           "dd/mm/aaaa)")
                .arg(texto));
        return std::nullopt;
    }
    return trimestre;
}

// Opens the quarter of --trimestre for the current operator as the screens do before a validation; a
// malformed or unregistered quarter is a usage error.
bool abreTrimestre(TdmZEP& dm, const QCommandLineParser& parser) {
    const std::optional<QDate> trimestre = trimestreInformado(parser);
    if (!trimestre)
        return false;
    const QString operadora = dm.operadoraAtual().NR_REGS_OPER;
    if (!dm.PreencheTrimestres(operadora, QDate()).trimestres.contains(*trimestre)) {
        printErr(QStringLiteral("Trimestre %1 não cadastrado para a operadora %2.")
                     .arg(FixedLocale::formatDate(*trimestre), operadora));
        return false;
    }
    dm.contexto().TrimestreAtual = *trimestre;
    dm.AbreTrimestre(operadora, *trimestre);
    return true;
}

} // namespace zep::cli
