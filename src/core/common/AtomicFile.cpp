/*
 * Writes a file through a hidden temporary sibling. The constructor refuses an unsuitable or
 * protected destination and creates the temporary file with mkostemp. write() pushes every byte
 * into it, and commit() syncs it, sets its permissions, closes it and renames it over the
 * destination. commit() is the last call: a failure, or destruction without commit, goes through
 * discard(), which closes the descriptor and unlinks the temporary file. Each thrown Error ends
 * with reason()'s text for errno.
 */
#include "common/AtomicFile.h"

#include "common/Error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zep {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path with its folder resolved (symbolic links, "..") and its own name kept: two names of one file
// compare equal this way even before the file exists (the journal of a database, a log not yet written).
QString resolved(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty for a folder that does not exist; the absolute path is then used
    // as written.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

mode_t currentUmask() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

QString AtomicFile::reason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco foi excedida");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case ENOENT:
        return QStringLiteral("a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("o caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("o caminho é uma pasta");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EFBIG:
        return QStringLiteral("o arquivo excede o tamanho permitido");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais");
    case ELOOP:
        return QStringLiteral("o caminho tem links simbólicos demais (ou em ciclo)");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("o dispositivo não existe");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case ENOMEM:
        return QStringLiteral("memória insuficiente");
    case EEXIST:
        return QStringLiteral("o arquivo já existe");
    case EXDEV:
        return QStringLiteral("o destino está em outro disco");
    default:
        // The system's own words would be English: the number tells a technician what happened.
        return QStringLiteral("erro do sistema número %1").arg(errorNumber);
    }
}

AtomicFile::AtomicFile(const QString& destination, Access access, const QStringList& protectedFiles)
    : destination_(QFileInfo(destination).absoluteFilePath()) {
    const QByteArray target = QFile::encodeName(destination_);
    struct stat old {};
    // lstat does not follow a final symbolic link, so a link at the destination counts as existing
    // but not regular, and is refused.
    const bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw Error(QStringLiteral("O arquivo \"%1\" não pode ser substituído: não é um arquivo comum.")
                        .arg(destination_));
    const QString name = resolved(destination_);
    for (const QString& file : protectedFiles) {
        if (file.isEmpty())
            continue;
        struct stat guarded {};
        // A protected file matches in one of two ways. Its resolved name can equal the
        // destination's, which works even when neither exists yet. Or, when the destination
        // exists, stat of the protected name reaches the same device and inode, as a hard link
        // does.
        const bool same =
            resolved(file) == name ||
            (exists && ::stat(QFile::encodeName(file).constData(), &guarded) == 0 && sameFile(old, guarded));
        if (same)
            throw Error(QStringLiteral("O arquivo \"%1\" não pode ser substituído: é usado pelo próprio "
                                       "programa (banco de dados, configuração ou registro de envios).")
                            .arg(destination_));
    }

    const QFileInfo info(destination_);
    // Example: /data/out.txt gives /data/.out.txt.XXXXXX; mkostemp replaces the six X in place, so
    // temporaryPath_ then holds the real name used by rename and discard.
    temporaryPath_ =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    // mkostemp creates the file exclusively with mode 0600: nothing planted under the name is followed and
    // a half-written file is never readable by others.
    fd_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        temporaryPath_.clear();
        throw Error(
            QStringLiteral("Não foi possível criar o arquivo \"%1\": %2.").arg(destination_, reason(error)));
    }
    if (access == Access::Shared) {
        // A replaced file keeps its permission bits, with 07777 dropping the file type; a new file
        // gets 0666 less the umask, so umask 022 gives 0644. Private leaves finalMode_ empty and
        // the 0600 stays.
        finalMode_ = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    }
}

AtomicFile::~AtomicFile() {
    if (!committed_)
        discard();
}

// A second call does nothing, since fd_ is then -1 and the path empty.
void AtomicFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporaryPath_.isEmpty())
        ::unlink(temporaryPath_.constData());
    temporaryPath_.clear();
}

void AtomicFile::fail(const QString& what, int errorNumber) {
    discard();
    throw Error(what.arg(destination_, reason(errorNumber)));
}

void AtomicFile::write(const char* data, qint64 size) {
    const QString failure = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.");
    if (fd_ < 0)
        fail(failure, EBADF);
    while (size > 0) {
        // write may take fewer bytes than asked; the loop advances by what was taken and repeats a
        // call a signal interrupted.
        const ssize_t written = ::write(fd_, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(failure, errno);
        }
        data += written;
        size -= written;
    }
}

void AtomicFile::commit() {
    const QString failure = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.");
    if (fd_ < 0)
        fail(failure, EBADF);
    // The bytes are synced before the rename, so that after a crash the new name does not point at
    // bytes still only in memory.
    if (::fsync(fd_) != 0)
        fail(failure, errno);
    if (finalMode_ && ::fchmod(fd_, *finalMode_) != 0)
        fail(failure, errno);
    // fd_ is cleared before close so that a failing close is not closed a second time by discard,
    // which still unlinks the temporary file.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(failure, errno);
    if (::rename(temporaryPath_.constData(), QFile::encodeName(destination_).constData()) != 0)
        fail(failure, errno);
    temporaryPath_.clear();
    // From here the destructor leaves everything alone; a folder that fails to open or sync throws
    // nothing.
    committed_ = true;
    // The rename is durable only once the folder itself is synced; a file system that cannot sync a folder
    // has already made the rename as durable as it can.
    const int folder = ::open(QFile::encodeName(QFileInfo(destination_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void AtomicFile::writeAll(const QString& destination, const QByteArray& bytes, Access access,
                          const QStringList& protectedFiles) {
    AtomicFile file(destination, access, protectedFiles);
    file.write(bytes);
    file.commit();
}

} // namespace zep
