#include "data/Database.h"

#include "common/Error.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zep {

namespace {

constexpr int SqliteError = 1;
constexpr int SqlitePerm = 3;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteConstraint = 19;
constexpr int SqliteAuth = 23;
constexpr int SqliteNotADb = 26;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

// The advisory lock every writer of a server database holds to the end of its transaction ("ZEP").
constexpr int ChaveDosEscritores = 0x5A4550;

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("zep-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The engine's own words for the failures a user can meet (a damaged, full or foreign file) are English;
// the user reads them in Portuguese, with the file named.
QString userText(int primary, const QString& detail, const QString& file) {
    switch (primary) {
    case SqliteNotADb:
        return QStringLiteral("O arquivo '%1' não é um banco de dados.").arg(file);
    case SqliteCorrupt:
        return QStringLiteral("O banco de dados '%1' está danificado.").arg(file);
    case SqliteFull:
        return QStringLiteral("Não há espaço em disco para gravar o banco de dados '%1'.").arg(file);
    case SqliteReadOnly:
        return QStringLiteral("O banco de dados '%1' está somente para leitura; nada foi gravado.").arg(file);
    case SqliteIoErr:
        return QStringLiteral("Erro de leitura ou gravação em disco no banco de dados '%1'.").arg(file);
    case SqliteCantOpen:
        return QStringLiteral("Não foi possível abrir o banco de dados '%1'.").arg(file);
    case SqlitePerm:
        return QStringLiteral("Sem permissão de acesso ao banco de dados '%1'.").arg(file);
    case SqliteAuth:
        return QStringLiteral("Acesso não autorizado ao banco de dados '%1'.").arg(file);
    case SqliteError:
        // SUM() over values whose total passes the largest integer the engine holds.
        if (detail.contains(QLatin1String("integer overflow")))
            return QStringLiteral("Um total ultrapassou o maior valor que o banco de dados comporta.");
        // A file that is a database, but not one of this system (or one left empty).
        if (detail.startsWith(QLatin1String("no such table")) ||
            detail.startsWith(QLatin1String("no such column")))
            return QStringLiteral("O banco de dados '%1' não tem as tabelas deste sistema.").arg(file);
        break;
    default:
        break;
    }
    return QString();
}

// Turns an engine error into the wording the rest of the system expects from the database engine: the
// three texts TraduzErroBanco recognises, or a Portuguese one for the failures a user can meet.
DatabaseError translate(const QSqlError& error, const QString& file) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const int primary = ok ? (code & 0xFF) : -1;
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (primary == SqliteBusy || primary == SqliteLocked)
        return DatabaseError(
            QStringLiteral("Could not update; currently locked by another user (%1).").arg(detail), code);
    if (code == SqliteConstraintUnique || code == SqliteConstraintPrimaryKey ||
        (primary == SqliteConstraint && detail.contains(QLatin1String("UNIQUE constraint failed"))))
        return DatabaseError(
            QStringLiteral("The changes you requested to the table were not successful because they would "
                           "create duplicate values in the index, primary key, or relationship. (%1)")
                .arg(detail),
            code);
    const QString text = userText(primary, detail, QDir::toNativeSeparators(file));
    if (!text.isEmpty())
        return DatabaseError(text, code);
    return DatabaseError(detail, ok ? code : 0);
}

// The server's failures by SQLSTATE, in the same words as the file's: the screens cannot tell the engines
// apart.
DatabaseError translateServer(const QSqlError& error, const QString& banco) {
    const QString state = error.nativeErrorCode();
    const QString detail = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // lock_not_available (the writers' lock or a row lock waited for too long), serialization_failure,
    // deadlock_detected: another workstation is changing the same data.
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return DatabaseError(
            QStringLiteral("Could not update; currently locked by another user (%1).").arg(detail));
    if (state == QLatin1String("23505"))
        return DatabaseError(
            QStringLiteral("The changes you requested to the table were not successful because they would "
                           "create duplicate values in the index, primary key, or relationship. (%1)")
                .arg(detail));
    // A statement prepared on a connection the server has just closed fails without a SQLSTATE; libpq's
    // words are the only sign.
    static const QRegularExpression conexaoPerdida(
        QStringLiteral("terminating connection|server closed the connection|no connection to the server|"
                       "could not (receive|send) data (from|to) server|connection to server"));
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03") ||
        (state.isEmpty() &&
         (error.type() == QSqlError::ConnectionError || conexaoPerdida.match(error.text()).hasMatch())))
        return DatabaseError(
            QStringLiteral("A conexão com o servidor de banco de dados '%1' foi perdida; nada foi gravado.")
                .arg(banco));
    if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
        return DatabaseError(
            QStringLiteral("O banco de dados '%1' não tem as tabelas deste sistema.").arg(banco));
    if (state == QLatin1String("22003"))
        return DatabaseError(
            QStringLiteral("Um total ultrapassou o maior valor que o banco de dados comporta."));
    if (state == QLatin1String("53100"))
        return DatabaseError(
            QStringLiteral("Não há espaço em disco para gravar o banco de dados '%1'.").arg(banco));
    if (state == QLatin1String("25006"))
        return DatabaseError(
            QStringLiteral("O banco de dados '%1' está somente para leitura; nada foi gravado.").arg(banco));
    if (state == QLatin1String("28000") || state == QLatin1String("28P01") || state == QLatin1String("42501"))
        return DatabaseError(QStringLiteral("Acesso não autorizado ao banco de dados '%1'.").arg(banco));
    return DatabaseError(detail);
}

// A file the user may not reach looks, to a plain existence check, like a missing one; tell them apart so
// that the user is told to ask for permission rather than to look for the file.
void checkAccess(const QString& filePath) {
    const QByteArray path = QFile::encodeName(filePath);
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        if (errno != EACCES)
            throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(filePath));
        // The folder to name is the outermost one of the path that cannot be searched.
        QString folder = QFileInfo(filePath).absolutePath();
        for (QString parent = QFileInfo(folder).absolutePath(); parent != folder;
             parent = QFileInfo(folder).absolutePath()) {
            if (::faccessat(AT_FDCWD, QFile::encodeName(parent).constData(), X_OK, AT_EACCESS) == 0 ||
                errno != EACCES)
                break;
            folder = parent;
        }
        throw DatabaseError(QStringLiteral("Sem permissão de acesso à pasta '%1'.").arg(folder));
    }
    if (!S_ISREG(status.st_mode))
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(filePath));
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM))
        throw DatabaseError(QStringLiteral("Sem permissão de acesso ao arquivo '%1'.").arg(filePath));
}

// The process's file-creation mask. Linux tells it in /proc; elsewhere it can only be read by setting it.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return static_cast<mode_t>(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

Error alreadyExists(const QString& filePath) {
    return Error(QStringLiteral("O arquivo \"%1\" já existe e não será sobrescrito.").arg(filePath));
}

Error notCreated(const QString& filePath) {
    return Error(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(filePath));
}

// Gives the finished file its name without ever replacing a file (or a planted link) found there.
void placeWithoutReplacing(const QByteArray& from, const QByteArray& to, const QString& filePath) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno == EEXIST)
        throw alreadyExists(filePath);
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throw notCreated(filePath);
    // A file system without that rename (some network shares) still refuses a link over an existing name.
    if (::link(from.constData(), to.constData()) != 0)
        throw errno == EEXIST ? alreadyExists(filePath) : notCreated(filePath);
    ::unlink(from.constData());
}

// Makes the new name in the folder survive a power cut, as the file's contents already do.
bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// Splits a script into statements: a statement ends on a line whose last character is ";".
QStringList statementsOf(const QString& script) {
    QStringList statements;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current;
    return statements;
}

} // namespace

Database::Database(int busyTimeoutMs) : connectionName_(nextConnectionName()), busyTimeoutMs_(busyTimeoutMs) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
}

bool Database::ehServidor(const QString& nome) {
    return nome.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           nome.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString Database::descricao(const QString& nome) {
    if (!ehServidor(nome))
        return QDir::toNativeSeparators(nome);
    const QUrl url(nome);
    const QUrlQuery consulta(url);
    QString servidor = consulta.hasQueryItem(QStringLiteral("host"))
                           ? consulta.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded)
                           : url.host();
    if (servidor.isEmpty())
        servidor = QStringLiteral("localhost");
    const QString porta = consulta.hasQueryItem(QStringLiteral("port"))
                              ? consulta.queryItemValue(QStringLiteral("port"))
                              : (url.port() > 0 ? QString::number(url.port()) : QString());
    return servidor + (porta.isEmpty() ? QString() : QLatin1Char(':') + porta) + url.path();
}

DatabaseError Database::falha(const QSqlError& error) const {
    return servidor_ ? translateServer(error, descricao(filePath_)) : translate(error, filePath_);
}

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

void Database::open(const Location& location) {
    busyTimeoutMs_ = location.busyTimeoutMs;
    open(location.filePath);
}

void Database::open(const QString& filePath) {
    close();
    if (ehServidor(filePath))
        openServer(filePath);
    else
        openFile(filePath);
}

void Database::useDriver(const QString& driver) {
    if (handle().driverName() == driver)
        return;
    QSqlDatabase::removeDatabase(connectionName_);
    QSqlDatabase::addDatabase(driver, connectionName_);
}

void Database::openServer(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    const QString banco = url.path().mid(1);
    if (!url.isValid() || banco.isEmpty() || banco.contains(QLatin1Char('/')))
        throw DatabaseError(QStringLiteral("Endereço de servidor de banco de dados inválido: \"%1\".")
                                .arg(url.toString(QUrl::RemovePassword)));
    // A password in the address would show in process lists, shell histories and ZEP.INI.
    if (!url.password().isEmpty())
        throw DatabaseError(
            QStringLiteral("A senha do servidor de banco de dados não pode estar no endereço; ela "
                           "vem do arquivo ~/.pgpass (ou do indicado em PGPASSFILE)."));
    const QUrlQuery consulta(url);
    QStringList opcoes{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=zeporama")};
    QString servidor = url.host();
    int porta = url.port(5432);
    for (const auto& [chave, valor] : consulta.queryItems(QUrl::FullyDecoded)) {
        bool ok = true;
        if (chave == QLatin1String("host"))
            servidor = valor;
        else if (chave == QLatin1String("port"))
            porta = valor.toInt(&ok);
        else if (chave == QLatin1String("sslmode") &&
                 QRegularExpression(QStringLiteral("^[a-z-]+$")).match(valor).hasMatch())
            opcoes << QStringLiteral("sslmode=") + valor;
        else
            ok = false;
        if (!ok || porta <= 0 || porta > 65535)
            throw DatabaseError(
                QStringLiteral("Parâmetro inválido no endereço do servidor de banco de dados: "
                               "\"%1\".")
                    .arg(chave));
    }
    useDriver(QStringLiteral("QPSQL"));
    QSqlDatabase db = handle();
    db.setHostName(servidor);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(url.userName());
    db.setPassword(QString());
    db.setConnectOptions(opcoes.join(QLatin1Char(';')));
    if (!db.open()) {
        const QSqlError erro = db.lastError();
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao servidor de banco de dados '%1': %2")
                                .arg(descricao(uri), erro.databaseText().trimmed()));
    }
    filePath_ = uri;
    servidor_ = true;
    try {
        // A writer waits for another as long as a file's writer would, then gives up with "locked".
        execRaw(QStringLiteral("SET lock_timeout = %1").arg(busyTimeoutMs_));
        execRaw(QStringLiteral("SET client_min_messages = warning"));
    } catch (...) {
        close();
        throw;
    }
}

void Database::openFile(const QString& filePath) {
    useDriver(QStringLiteral("QSQLITE"));
    checkAccess(filePath);
    QSqlDatabase db = handle();
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    if (!db.open())
        throw translate(db.lastError(), filePath);
    filePath_ = filePath;
    try {
        // Rollback journal, not WAL: the folder may be a network share.
        execRaw(QStringLiteral("PRAGMA journal_mode=DELETE"));
        execRaw(QStringLiteral("PRAGMA synchronous=FULL"));
        execRaw(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Reading the catalogue proves the file is a database at all.
        scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

void Database::close() {
    QSqlDatabase db = handle();
    if (db.isOpen())
        db.close();
    filePath_.clear();
    servidor_ = false;
    transactionDepth_ = 0;
    vezDeEscrever_ = false;
}

bool Database::isOpen() const {
    return handle().isOpen();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepare(sql);
    // Flags are stored as 0 and 1 by both engines.
    for (const QVariant& value : params)
        q.addBindValue(value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value);
    exec(q);
    return q;
}

QSqlQuery Database::prepare(const QString& sql) {
    QSqlQuery q(handle());
    // The file streams rows while other statements run; the server's driver streams only one statement at
    // a time, so there each result is fetched whole and statements may interleave as on the file.
    q.setForwardOnly(!servidor_);
    if (!q.prepare(sql))
        throw falha(q.lastError());
    return q;
}

void Database::exec(QSqlQuery& query) {
    if (!query.exec())
        throw falha(query.lastError());
}

bool Database::next(QSqlQuery& query) {
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw falha(query.lastError());
    return false;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = query(sql, params);
    return next(q) ? q.value(0) : QVariant();
}

void Database::execRaw(const QString& sql) {
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw falha(q.lastError());
}

void Database::transaction(const std::function<void()>& work) {
    if (transactionDepth_ > 0) {
        // A write inside a read snapshot waits for its turn there too (the file upgrades its lock itself).
        tomaVezDeEscrever();
        work();
        return;
    }
    execRaw(servidor_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    transactionDepth_ = 1;
    try {
        tomaVezDeEscrever();
        work();
        execRaw(QStringLiteral("COMMIT"));
        transactionDepth_ = 0;
        vezDeEscrever_ = false;
    } catch (...) {
        transactionDepth_ = 0;
        vezDeEscrever_ = false;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Database::tomaVezDeEscrever() {
    // One writer at a time, as on a file: the lock is the server's and ends with the transaction.
    if (!servidor_ || vezDeEscrever_)
        return;
    execRaw(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ChaveDosEscritores));
    vezDeEscrever_ = true;
}

void Database::snapshot(const std::function<void()>& work) {
    if (transactionDepth_ > 0) {
        work();
        return;
    }
    // A deferred transaction takes its shared lock at the first read and keeps it to the end; the server
    // keeps the state of the first read for the whole transaction.
    execRaw(servidor_ ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ") : QStringLiteral("BEGIN"));
    transactionDepth_ = 1;
    try {
        work();
        transactionDepth_ = 0;
        vezDeEscrever_ = false;
        execRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        transactionDepth_ = 0;
        vezDeEscrever_ = false;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Database::exigeSemTabelas() const {
    if (!handle().tables(QSql::Tables).isEmpty())
        throw Error(QStringLiteral("O banco de dados '%1' do servidor já tem tabelas e não será alterado.")
                        .arg(descricao(filePath_)));
}

void Database::criaEsquema() {
    const QStringList scripts =
        QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : scripts) {
        QFile script(QStringLiteral(":/sql/") + name);
        if (!script.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Recurso interno \"%1\" ilegível.").arg(name));
        for (const QString& statement : statementsOf(QString::fromUtf8(script.readAll())))
            execRaw(statement);
    }
}

void Database::create(const QString& filePath) {
    if (!ehServidor(filePath)) {
        create(filePath, [](Database& db) { db.criaEsquema(); });
        return;
    }
    Database db;
    db.open(filePath);
    db.exigeSemTabelas();
    db.transaction([&] { db.criaEsquema(); });
}

void Database::create(const QString& filePath, const std::function<void(Database&)>& fill) {
    const QFileInfo target(filePath);
    if (target.exists() || target.isSymLink())
        throw alreadyExists(filePath);
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));

    // Built beside the target, so that placing it is a rename within one file system; created exclusively
    // and private (mkostemp: O_EXCL, mode 0600), so that nothing planted there is followed or read.
    QByteArray temporary = QFile::encodeName(
        QDir(folder).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    const QByteArray final = QFile::encodeName(target.absoluteFilePath());
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw notCreated(filePath);
    try {
        const QString building = QFile::decodeName(temporary);
        try {
            Database db;
            db.open(building);
            db.transaction([&] { fill(db); });
        } catch (const DatabaseError& e) {
            // The user knows the file by the name it was to have.
            throw DatabaseError(QString(e.text()).replace(QDir::toNativeSeparators(building), filePath),
                                e.nativeCode());
        }
        // Several workstations may share the finished file: the usual mode, as the umask allows.
        if (::fchmod(fd, 0666 & ~currentUmask()) != 0 || ::fsync(fd) != 0)
            throw notCreated(filePath);
        ::close(fd);
        fd = -1;
        placeWithoutReplacing(temporary, final, filePath);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        ::unlink((temporary + "-journal").constData());
        throw;
    }
    if (!syncFolder(folder)) {
        ::unlink(final.constData());
        throw notCreated(filePath);
    }
}

QString Database::toSql(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate Database::dateFromSql(const QVariant& value) {
    if (value.isNull())
        return {};
    static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString text = value.toString();
    const QDate date = iso.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Data inválida gravada no banco de dados: \"%1\".").arg(text));
    return date;
}

} // namespace zep
