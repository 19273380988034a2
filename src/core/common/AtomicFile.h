#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace zep {

// Every file the program writes for the user (submission files, backups, workbooks, PDFs) goes through
// this class, so that a file name always holds either the old file or the complete new one. The bytes go
// to a temporary file created exclusively beside the destination (same folder, so the final rename is
// atomic and never a copy across file systems); every write is checked, the file is synced, and only then
// is it renamed over the old one and the folder synced. Any failure, a full disk included, leaves the old
// file untouched, removes the temporary file and throws zep::Error naming the file and the reason.
//
// A destination that exists and is not a regular file (a device, a folder, a symbolic link), or that is
// one of the protected files (ArquivosDoPrograma::protegidos: the database, its journal, the settings file,
// the sending log), is refused before anything is written, whether it exists yet or not.
class AtomicFile {
public:
    // Shared: a new file gets the usual permissions (0666 less the umask), a replaced one keeps its own.
    // Private: the file is readable by its owner only (intermediate files with health data).
    enum class Access { Shared, Private };

    explicit AtomicFile(const QString& destination, Access access = Access::Shared,
                        const QStringList& protectedFiles = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Syncs the bytes and puts the file in place. Nothing may be written afterwards.
    void commit();

    const QString& destination() const { return destination_; }

    // The whole file in one call.
    static void writeAll(const QString& destination, const QByteArray& bytes, Access access = Access::Shared,
                         const QStringList& protectedFiles = {});

    // The user's words for a system error number (errno).
    static QString reason(int errorNumber);

private:
    [[noreturn]] void fail(const QString& what, int errorNumber);
    void discard();

    QString destination_;
    QByteArray temporaryPath_;
    int fd_ = -1;
    // The permissions the file takes when it is put in place; none for a private file (0600 stays).
    std::optional<mode_t> finalMode_;
    bool committed_ = false;
};

} // namespace zep
