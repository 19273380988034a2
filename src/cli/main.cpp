#include "CliSupport.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Interrupcao.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>

namespace {

using namespace zep;
using namespace zep::cli;

const std::map<QString, std::function<int(const QStringList&)>>& commands() {
    static const std::map<QString, std::function<int(const QStringList&)>> table{
        {QStringLiteral("criar-base"), criarBase},  {QStringLiteral("migrar"), migrar},
        {QStringLiteral("catalogo"), catalogo},     {QStringLiteral("trimestres"), trimestres},
        {QStringLiteral("operadoras"), operadoras}, {QStringLiteral("validar"), validar},
        {QStringLiteral("gerar"), gerar},           {QStringLiteral("versao"), versao},
        {QStringLiteral("operadora"), operadora},   {QStringLiteral("trimestre"), trimestre},
        {QStringLiteral("quadro"), quadro},         {QStringLiteral("anexo"), anexo},
        {QStringLiteral("transmitir"), transmitir}, {QStringLiteral("envios"), envios},
        {QStringLiteral("backup"), backup},         {QStringLiteral("restaurar"), restaurar},
        {QStringLiteral("relatorio"), relatorio},
    };
    return table;
}

QString usage() {
    QStringList names;
    for (const auto& [name, run] : commands())
        names << name;
    return QStringLiteral("Uso: zep COMANDO [opções]   (zep COMANDO --help)\nComandos: ") +
           names.join(QStringLiteral(", "));
}

// Runs the sub-command; a failure that escapes it is told on standard error: a rule's refusal as it is,
// an engine failure as the screens show it.
int run(const std::function<int(const QStringList&)>& command, const QStringList& args) {
    try {
        return command(args);
    } catch (const Interrompido& e) {
        // The run's own clean-up (transmitter, private folder) has happened while unwinding.
        return Interrupcao::codigoDeSaida(e.sinal());
    } catch (const RuleError& e) {
        printErr(e.text());
        return ExitFindings;
    } catch (const DatabaseError& e) {
        printErr(TraduzErroBanco(e.text()));
    } catch (const Error& e) {
        printErr(e.text());
    } catch (const std::bad_alloc&) {
        printErr(QStringLiteral("Memória insuficiente."));
    } catch (const std::exception&) {
        printErr(QStringLiteral("Falha inesperada; nada foi concluído."));
    }
    return ExitUsage;
}

} // namespace

namespace {

// Painting a printout needs the fonts of a graphical application; only the commands that write one start
// it, without a display when there is none.
bool escreveRelatorio(int argc, char* argv[]) {
    if (argc < 2)
        return false;
    if (std::strcmp(argv[1], "validar") == 0) {
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
                return true;
    } else if (std::strcmp(argv[1], "relatorio") == 0) {
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], "--formato=pdf") == 0 ||
                (std::strcmp(argv[i], "--formato") == 0 && i + 1 < argc &&
                 std::strcmp(argv[i + 1], "pdf") == 0))
                return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> aplicacao(int& argc, char* argv[]) {
    if (!escreveRelatorio(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// Qt's own diagnostics ("QStandardPaths: XDG_RUNTIME_DIR not set", a font warning) are English notes for a
// developer; the tool tells its user every failure itself, in Portuguese, so they stay off standard error.
void semDiagnosticosDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

int main(int argc, char* argv[]) {
    qInstallMessageHandler(semDiagnosticosDoQt);
    const std::unique_ptr<QCoreApplication> app = aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zep"));
    // The parser's own words in the help ("Uso:", "Opções:") in Portuguese, as every other text; a
    // machine without Qt's translations shows them in English.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    out().setEncoding(QStringConverter::Utf8);
    QStringList args = QCoreApplication::arguments();
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        out() << usage() << '\n';
        return finishOutput() ? ExitOk : ExitUsage;
    }
    const auto command = args.size() < 2 ? commands().end() : commands().find(args.at(1));
    if (command == commands().end()) {
        printErr(usage());
        return ExitUsage;
    }
    // The sub-command parses its own arguments, named after it as the program.
    args.removeAt(1);
    args[0] = QStringLiteral("zep ") + command->first;
    int code = run(command->second, args);
    if (Interrupcao::sinal() != 0)
        code = Interrupcao::codigoDeSaida(Interrupcao::sinal());
    return finishOutput() ? code : ExitUsage;
}
