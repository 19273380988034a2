#include "data/Database.h"

#include "common/Error.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace zep {

namespace {

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteConstraint = 19;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

QString nextConnectionName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("zep-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Turns an engine error into the wording the rest of the system expects from the database engine.
DatabaseError translate(const QSqlError& error) {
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
    return DatabaseError(detail, ok ? code : 0);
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

Database::~Database() {
    close();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

void Database::open(const QString& filePath) {
    close();
    if (!QFileInfo(filePath).isFile())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(filePath));
    QSqlDatabase db = handle();
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    if (!db.open())
        throw translate(db.lastError());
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
    transactionDepth_ = 0;
}

bool Database::isOpen() const {
    return handle().isOpen();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params) {
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw translate(q.lastError());
    for (const QVariant& value : params)
        q.addBindValue(value);
    if (!q.exec())
        throw translate(q.lastError());
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = query(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Database::execRaw(const QString& sql) {
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw translate(q.lastError());
}

void Database::transaction(const std::function<void()>& work) {
    if (transactionDepth_ > 0) {
        work();
        return;
    }
    execRaw(QStringLiteral("BEGIN IMMEDIATE"));
    transactionDepth_ = 1;
    try {
        work();
        execRaw(QStringLiteral("COMMIT"));
        transactionDepth_ = 0;
    } catch (...) {
        transactionDepth_ = 0;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Database::snapshot(const std::function<void()>& work) {
    if (transactionDepth_ > 0) {
        work();
        return;
    }
    // A deferred transaction takes its shared lock at the first read and keeps it to the end.
    execRaw(QStringLiteral("BEGIN"));
    transactionDepth_ = 1;
    try {
        work();
        transactionDepth_ = 0;
        execRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        transactionDepth_ = 0;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Database::create(const QString& filePath) {
    if (QFileInfo::exists(filePath))
        throw Error(QStringLiteral("O arquivo \"%1\" já existe e não será sobrescrito.").arg(filePath));
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
    {
        // An empty file is what open() expects to find; the script then fills it in one transaction.
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(filePath));
    }
    try {
        Database db;
        db.open(filePath);
        QStringList scripts =
            QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        db.transaction([&] {
            for (const QString& name : scripts) {
                QFile script(QStringLiteral(":/sql/") + name);
                if (!script.open(QIODevice::ReadOnly))
                    throw Error(QStringLiteral("Recurso interno \"%1\" ilegível.").arg(name));
                for (const QString& statement : statementsOf(QString::fromUtf8(script.readAll())))
                    db.execRaw(statement);
            }
        });
    } catch (...) {
        QFile::remove(filePath);
        throw;
    }
}

QString Database::toSql(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate Database::dateFromSql(const QVariant& value) {
    return value.isNull() ? QDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace zep
