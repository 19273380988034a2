#pragma once

#include "data/Modulos.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zep {

// What every sub-command of the command-line tool shares: exit codes, output, the common options and the
// steps that put the data module on a database, an operator and a quarter as the screens do.
namespace cli {

constexpr int ExitOk = 0;
// The work found errors (a validation's findings), or a rule of the system refused it.
constexpr int ExitFindings = 1;
constexpr int ExitUsage = 2;

// Standard output in UTF-8.
QTextStream& out();
void printErr(const QString& text);
// Flushes standard output; false, with the failure told on standard error, when anything written to it was
// lost (a full disk, a closed pipe): a command never reports success for output nobody received.
bool finishOutput();

// Parses the sub-command's own arguments: an unknown or repeated option, an option without its value and
// more positional arguments than maxPositional are usage errors, printed. On --help prints the help and
// exits.
bool parse(QCommandLineParser& parser, const QStringList& args, const QString& description,
           int maxPositional = 0);

// The end of a sub-command's usage errors: " (veja <comando> --help)".
QString veja(const QStringList& args);
// The action the only positional argument names, one of `acoes`. Missing or unknown, the usage error is
// printed ("Informe a ação: ..." or "Ação desconhecida: ...", the actions listed).
std::optional<QString> acaoInformada(const QCommandLineParser& parser, const QStringList& acoes,
                                     const QString& veja);
// Options that do not apply to the action: the first one given is a usage error, printed.
bool semOpcoesAlheias(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& opcoes,
                      const QString& acao, const QString& veja);
// Options the command needs: the first one missing is a usage error, printed ("Falta a opção --x").
bool comOpcoes(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& opcoes,
               const QString& veja);

// --base PASTA, --operadora NNNNNN, --trimestre dd/mm/aaaa.
const QCommandLineOption& baseOption();
// --servidor URI: a PostgreSQL database instead of the file of --base; every command that takes --base takes
// it.
const QCommandLineOption& servidorOption();
// The database the command works on: the URI of --servidor, the file ZEP.MDB of --base, or what ZEP.INI names
// (its "BancoDeDados" server, else its folder's file). A malformed or contradictory choice is printed; none.
std::optional<QString> bancoInformado(const QCommandLineParser& parser);
// The URI of --servidor, or none when it is not a server's address (told).
std::optional<QString> servidorInformado(const QCommandLineParser& parser);
const QCommandLineOption& operadoraOption();
const QCommandLineOption& trimestreOption();

// The database folder: --base when given, else the one ZEP.INI names.
QString baseFolder(const QCommandLineParser& parser);
// Connects the data module to the database of --base (or ZEP.INI), as the program does at start-up; an
// empty --base is a usage error.
bool conecta(TdmZEP& dm, const QCommandLineParser& parser);

// The registration --operadora gives: exactly six digits. Missing or malformed, the usage error is printed.
std::optional<QString> operadoraInformada(const QCommandLineParser& parser);
// The quarter --trimestre gives: exactly dd/mm/aaaa, a real date that is a quarter's first day. Missing or
// malformed, the usage error is printed.
std::optional<QDate> trimestreInformado(const QCommandLineParser& parser);

// Positions the data module on the operator of --operadora; a missing, malformed or unknown one is a usage
// error.
bool posicionaOperadora(TdmZEP& dm, const QCommandLineParser& parser);
// Makes the quarter of --trimestre current and opens it for the current operator; a malformed or
// unregistered quarter is a usage error.
bool abreTrimestre(TdmZEP& dm, const QCommandLineParser& parser);

// The data modules of the run, with the steps that open the quarter a validation or submission reads.
struct QuarterModules : Modulos {
    // Connects and opens the quarter that --base, --operadora and --trimestre name; false, with the usage
    // error printed, when they do not name one. Malformed arguments are refused before the database is
    // touched.
    bool abre(const QCommandLineParser& parser) {
        return operadoraInformada(parser) && trimestreInformado(parser) && conecta(dm, parser) &&
               posicionaOperadora(dm, parser) && abreTrimestre(dm, parser);
    }
};

// The sub-commands.
int criarBase(const QStringList& args);
int migrar(const QStringList& args);
int catalogo(const QStringList& args);
int trimestres(const QStringList& args);
int trimestre(const QStringList& args);
int operadoras(const QStringList& args);
int operadora(const QStringList& args);
int validar(const QStringList& args);
int gerar(const QStringList& args);
int transmitir(const QStringList& args);
int envios(const QStringList& args);
int backup(const QStringList& args);
int restaurar(const QStringList& args);
int versao(const QStringList& args);
int quadro(const QStringList& args);
int anexo(const QStringList& args);
int relatorio(const QStringList& args);

} // namespace cli
} // namespace zep
