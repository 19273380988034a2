/*
 * Lowers the soft RLIMIT_FSIZE and ignores SIGXFSZ while the object lives; the destructor restores
 * both.
 */
#include "support/FileSizeLimit.h"

#include <csignal>

namespace zep::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    // Only the soft limit changes; the hard limit stays as it was.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
}

} // namespace zep::test
