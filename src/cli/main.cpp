#include "CliSupport.h"
#include "common/Error.h"

#include <QCoreApplication>
#include <functional>
#include <map>

namespace {

using namespace zep;
using namespace zep::cli;

const std::map<QString, std::function<int(const QStringList&)>>& commands() {
    static const std::map<QString, std::function<int(const QStringList&)>> table{
        {QStringLiteral("criar-base"), criarBase},  {QStringLiteral("catalogo"), catalogo},
        {QStringLiteral("trimestres"), trimestres}, {QStringLiteral("operadoras"), operadoras},
        {QStringLiteral("validar"), validar},       {QStringLiteral("gerar"), gerar},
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
