#pragma once

#include "store/AtomicFile.h"

namespace ledgora::bench {

// The real file-system calls, except that flushing to disk returns at once: timing the
// store's writes with and without it tells the flushes' share.
class NoFlushFileSystem final : public FileSystemOps {
public:
    int fsync(int) override { return 0; }
};

}  // namespace ledgora::bench
