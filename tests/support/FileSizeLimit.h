#pragma once

#include <sys/resource.h>

namespace zep::test {

// While it lives, no file of the process may grow past a size: a write beyond it fails (EFBIG) as a write to
// a full disk does (ENOSPC), without a small file system to fill. The signal such a write raises is ignored
// meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

} // namespace zep::test
