#pragma once

#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace zep {

// What every sub-command of the command-line tool shares: exit codes, output, the common options and the
// steps that put the data module on a database, an operator and a quarter as the screens do.
namespace cli {

constexpr int ExitOk = 0;
constexpr int ExitFindings = 1;
constexpr int ExitUsage = 2;

// Standard output in UTF-8.
QTextStream& out();
void printErr(const QString& text);

// Parses the sub-command's own arguments; prints its help and exits on --help.
bool parse(QCommandLineParser& parser, const QStringList& args, const QString& description);

// --base PASTA, --operadora NNNNNN, --trimestre dd/mm/aaaa.
const QCommandLineOption& baseOption();
const QCommandLineOption& operadoraOption();
const QCommandLineOption& trimestreOption();

// The database folder: --base when given, else the one ZEP.INI names.
QString baseFolder(const QCommandLineParser& parser);
// Connects the data module to the database of --base (or ZEP.INI), as the program does at start-up.
bool conecta(TdmZEP& dm, const QCommandLineParser& parser);
// Positions the data module on the operator of --operadora; a missing or unknown one is a usage error.
bool posicionaOperadora(TdmZEP& dm, const QCommandLineParser& parser);
// Makes the quarter of --trimestre current and opens it for the current operator; an unreadable or
// unregistered quarter is a usage error.
bool abreTrimestre(TdmZEP& dm, const QCommandLineParser& parser);

// The data modules a quarter's validation and submission read.
struct QuarterModules {
    TdmZEP dm;
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};

    // Connects and opens the quarter that --base, --operadora and --trimestre name; false, with the usage
    // error printed, when they do not name one.
    bool abre(const QCommandLineParser& parser) {
        return conecta(dm, parser) && posicionaOperadora(dm, parser) && abreTrimestre(dm, parser);
    }
};

// The sub-commands.
int criarBase(const QStringList& args);
int catalogo(const QStringList& args);
int trimestres(const QStringList& args);
int operadoras(const QStringList& args);
int validar(const QStringList& args);
int gerar(const QStringList& args);

} // namespace cli
} // namespace zep
