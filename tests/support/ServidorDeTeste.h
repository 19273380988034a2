#pragma once

#include <QString>

namespace zep::test {

// The PostgreSQL server a test process runs on when ZEP_TEST_ENGINE=postgresql: a throwaway cluster in a
// private temporary folder, reached only through its Unix socket there, started on first use and stopped
// and removed when the process ends. When the process runs as root (initdb refuses to), the cluster runs
// as the postgres user.
class ServidorDeTeste {
public:
    // Whether this process tests the server engine rather than the SQLite file.
    static bool ativo();
    // Creates an empty database in the cluster and returns its URI
    // (postgresql://zep@/NAME?host=SOCKETDIR&port=PORT).
    static QString novaBase();
    // Drops the database of uri, closing whatever connections still use it.
    static void removeBase(const QString& uri);
};

// Whether the tests run on the server engine; a case that only means something for a file skips on it.
inline bool noServidor() {
    return ServidorDeTeste::ativo();
}

} // namespace zep::test
