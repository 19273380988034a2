#pragma once

#include "common/Error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QDate;

namespace zep {

// The one connection to the database: a ZEP.MDB file (SQLite) or, for several workstations, a PostgreSQL
// server database named by a URI ("postgresql://usuario@servidor:5432/banco", or with
// "?host=/pasta/do/socket"; the password only from ~/.pgpass or PGPASSFILE, never in the URI). Both take
// the same schema and the same statements. Every statement goes through query(), which binds its values as
// parameters; every write that must be atomic goes through transaction(), which lets one writer in at a
// time (SQLite's BEGIN IMMEDIATE; on the server an advisory lock held to the end of the transaction) so
// that two workstations never dead-lock on a lock upgrade. Engine failures come out as DatabaseError with
// the wording TraduzErroBanco recognises, whichever the engine.
class Database {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    explicit Database(int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file (never creates one: a missing file is the engine's "Could not find file"; a
    // file or folder the user may not reach is a DatabaseError saying permission is lacking), or connects to
    // the server database of a URI (ehServidor).
    void open(const QString& filePath);
    // Whether the name is a server database's URI ("postgresql://" or "postgres://") rather than a file.
    static bool ehServidor(const QString& nome);
    // The URI's database as the user reads it in messages: "servidor/banco" (never a password: a URI with one
    // is refused).
    static QString descricao(const QString& nome);
    bool servidor() const { return servidor_; }
    // The database file; empty for a server database (nothing of it lies on this computer's disk).
    QString arquivo() const { return servidor_ ? QString() : filePath_; }
    void close();

    // What another connection to the same file needs: a job on its own thread opens one (a connection
    // belongs to the thread that opened it) from this value, taken on the thread that owns this one.
    struct Location {
        QString filePath;
        int busyTimeoutMs = DefaultBusyTimeoutMs;
    };
    Location location() const { return {filePath_, busyTimeoutMs_}; }
    // Opens the file of location with its busy timeout.
    void open(const Location& location);
    bool isOpen() const;
    QString filePath() const { return filePath_; }

    // Prepares sql, binds params in order to its "?" placeholders, executes it and returns the query
    // positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // A statement prepared once and run many times (a bulk write): bind each run's values with
    // QSqlQuery::bindValue(position, value), then exec().
    QSqlQuery prepare(const QString& sql);
    void exec(QSqlQuery& query);
    // Moves the query to its next row. A failure while reading (a damaged page, a lost file) throws
    // instead of ending the rows early, so a damaged file never yields a silently shortened list.
    bool next(QSqlQuery& query);
    // Runs query() and returns the first column of the first row (an invalid QVariant when no row).
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Runs work inside one write transaction; any exception rolls back and propagates. Nested calls join
    // the outer transaction.
    void transaction(const std::function<void()>& work);
    // Runs work inside one read transaction, so that every statement in it sees the same state of the file
    // even while another workstation writes (a writer waits until it ends). Keep it short and never ask the
    // user anything inside it. Nested calls, and calls inside a write transaction, join the outer one.
    void snapshot(const std::function<void()>& work);

    QSqlDatabase handle() const;

    // Creates the tables and the reference rows of the schema in the open database (inside the caller's
    // transaction, for a migration).
    void criaEsquema();
    // A server database that already has tables is never filled: throws Error saying so.
    void exigeSemTabelas() const;

    // Creates a new database file from the compiled-in schema and reference rows. Refuses an existing file.
    // For a server URI, creates them in its database, which must be empty of tables, in one transaction.
    static void create(const QString& filePath);
    // Creates a new database file whose contents fill writes, inside one transaction. The file is built
    // under a private temporary name beside filePath and appears under filePath only complete and synced,
    // never replacing anything there: a failure or a kill midway leaves no file under that name.
    static void create(const QString& filePath, const std::function<void(Database&)>& fill);

    // How a quarter's first day is stored and read back. A NULL reads as an invalid date; any other value
    // that is not exactly yyyy-mm-dd is a DatabaseError, never a date silently lost.
    static QString toSql(const QDate& date);
    static QDate dateFromSql(const QVariant& value);
    // How a value the user may leave empty is bound: the value, or NULL when there is none.
    template <typename T> static QVariant toSql(const std::optional<T>& value) {
        return value ? QVariant::fromValue(*value) : QVariant();
    }

private:
    void execRaw(const QString& sql);
    void openFile(const QString& filePath);
    void useDriver(const QString& driver);
    void tomaVezDeEscrever();
    DatabaseError falha(const QSqlError& error) const;
    void openServer(const QString& uri);

    QString connectionName_;
    QString filePath_;
    bool servidor_ = false;
    int busyTimeoutMs_;
    int transactionDepth_ = 0;
    // The server's writers' lock is held by the open transaction.
    bool vezDeEscrever_ = false;
};

} // namespace zep
