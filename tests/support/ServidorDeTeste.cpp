#include "support/ServidorDeTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zep::test {

namespace {

// The socket is private to the cluster's folder, so any fixed port will do.
constexpr int Porta = 55432;
const QString Usuario = QStringLiteral("zep");

[[noreturn]] void falha(const QString& what) {
    std::fprintf(stderr, "ServidorDeTeste: %s\n", qPrintable(what));
    std::abort();
}

// Runs a command line and returns its standard output; any failure ends the test process, since no test
// can run without its server.
QByteArray roda(const QStringList& linha) {
    QProcess process;
    process.start(linha.constFirst(), linha.mid(1));
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        falha(QStringLiteral("%1 failed: %2%3")
                  .arg(linha.join(' '), QString::fromLocal8Bit(process.readAllStandardError()),
                       process.errorString()));
    return process.readAllStandardOutput();
}

// argv of a command line; the pointers live as long as args.
std::vector<char*> argv(std::vector<QByteArray>& args) {
    std::vector<char*> ponteiros;
    for (QByteArray& arg : args)
        ponteiros.push_back(arg.data());
    ponteiros.push_back(nullptr);
    return ponteiros;
}

class Cluster {
public:
    Cluster() {
        if (!dir_.isValid())
            falha(QStringLiteral("no temporary folder"));
        const QStringList versoes = QDir(QStringLiteral("/usr/lib/postgresql"))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (auto it = versoes.crbegin(); it != versoes.crend() && bin_.isEmpty(); ++it) {
            const QString candidato = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
            if (QFileInfo(candidato + QStringLiteral("/initdb")).isExecutable())
                bin_ = candidato;
        }
        if (bin_.isEmpty())
            falha(QStringLiteral("no initdb under /usr/lib/postgresql/*/bin (install postgresql)"));
        if (::geteuid() == 0) {
            // initdb refuses the superuser: the cluster belongs to the user the package creates.
            runuser_ = QStandardPaths::findExecutable(QStringLiteral("runuser"),
                                                      {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
            if (runuser_.isEmpty())
                falha(QStringLiteral("running as root without runuser"));
            roda({QStringLiteral("chown"), QStringLiteral("postgres:"), dir_.path()});
        }
        roda(comoDono(QStringLiteral("initdb"),
                      {QStringLiteral("-D"), dados(), QStringLiteral("-U"), Usuario,
                       QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}));
        roda(comoDono(
            QStringLiteral("pg_ctl"),
            {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-D"), dados(),
             QStringLiteral("-l"), dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
             QStringLiteral("-k %1 -c listen_addresses='' -p %2 -c fsync=off -c full_page_writes=off")
                 .arg(dir_.path())
                 .arg(Porta)}));
        vigia();
    }

    ~Cluster() {
        roda(parada());
        // The watchdog's work is done.
        if (::write(vigia_, "x", 1) != 1)
            std::fputs("ServidorDeTeste: the watchdog is gone\n", stderr);
        ::close(vigia_);
    }

    QString psql(const QString& sql) const {
        return QString::fromUtf8(
            roda({bin_ + QStringLiteral("/psql"), QStringLiteral("-X"), QStringLiteral("-q"),
                  QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
                  QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), dir_.path(), QStringLiteral("-p"),
                  QString::number(Porta), QStringLiteral("-U"), Usuario, QStringLiteral("-d"),
                  QStringLiteral("postgres"), QStringLiteral("-c"), sql}));
    }

    QString uri(const QString& database) const {
        return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
            .arg(Usuario, database, dir_.path())
            .arg(Porta);
    }

    int proximo() { return ++bases_; }

private:
    QString dados() const { return dir_.filePath(QStringLiteral("data")); }

    // A command line run as the cluster's owner.
    QStringList comoDono(const QString& tool, const QStringList& args) const {
        const QString program = bin_ + '/' + tool;
        if (runuser_.isEmpty())
            return QStringList{program} + args;
        return QStringList{runuser_, QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                           program} +
               args;
    }

    QStringList parada() const {
        return comoDono(QStringLiteral("pg_ctl"),
                        {QStringLiteral("stop"), QStringLiteral("-w"), QStringLiteral("-m"),
                         QStringLiteral("immediate"), QStringLiteral("-D"), dados()});
    }

    // A crash of the test process (an abort, a kill) runs no destructor: a child process that outlives it
    // stops the cluster and removes its folder when the write end of a pipe only the test process holds
    // closes without the byte the destructor sends.
    void vigia() {
        std::vector<QByteArray> parar;
        for (const QString& arg : parada())
            parar.push_back(QFile::encodeName(arg));
        std::vector<QByteArray> remover{"/bin/rm", "-rf", QFile::encodeName(dir_.path())};
        const std::vector<char*> argvParar = argv(parar);
        const std::vector<char*> argvRemover = argv(remover);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            falha(QStringLiteral("no pipe for the watchdog"));
        const pid_t filho = ::fork();
        if (filho < 0)
            falha(QStringLiteral("no watchdog"));
        if (filho == 0) {
            // Only async-signal-safe calls from here on.
            ::close(fds[1]);
            char c = 0;
            ssize_t lidos = 0;
            while ((lidos = ::read(fds[0], &c, 1)) < 0 && errno == EINTR) {
            }
            if (lidos == 1)
                ::_exit(0);
            for (char* const* linha : {argvParar.data(), argvRemover.data()}) {
                const pid_t passo = ::fork();
                if (passo == 0) {
                    ::execv(linha[0], linha);
                    ::_exit(127);
                }
                int status = 0;
                while (passo > 0 && ::waitpid(passo, &status, 0) < 0 && errno == EINTR) {
                }
            }
            ::_exit(0);
        }
        ::close(fds[0]);
        vigia_ = fds[1];
    }

    QTemporaryDir dir_;
    QString bin_;
    QString runuser_;
    int bases_ = 0;
    int vigia_ = -1;
};

Cluster& cluster() {
    // Built on first use and destroyed when the process exits, whether its tests passed or failed.
    static Cluster instance;
    return instance;
}

} // namespace

bool ServidorDeTeste::ativo() {
    static const bool ativo = qEnvironmentVariable("ZEP_TEST_ENGINE") == QStringLiteral("postgresql");
    return ativo;
}

QString ServidorDeTeste::novaBase() {
    Cluster& c = cluster();
    const QString nome = QStringLiteral("zep_%1").arg(c.proximo());
    c.psql(QStringLiteral("CREATE DATABASE %1").arg(nome));
    return c.uri(nome);
}

void ServidorDeTeste::removeBase(const QString& uri) {
    const QString nome = QUrl(uri).path().mid(1);
    // Only names novaBase gave out reach the statement.
    if (!nome.startsWith(QStringLiteral("zep_")) || !nome.mid(4).toUInt())
        falha(QStringLiteral("not a test database: %1").arg(uri));
    cluster().psql(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(nome));
}

} // namespace zep::test
