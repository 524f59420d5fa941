#pragma once

#include <csignal>

#include <sys/resource.h>

namespace quilvane::fixtures {

// Caps a resource of this process while it lives (the size of the files it may write, the files it
// may open), so a save fails part way. Writing past the size cap fails with EFBIG instead of raising
// SIGXFSZ.
class ResourceLimit {
public:
    using Resource = decltype(RLIMIT_FSIZE);
    ResourceLimit(Resource resource, rlim_t value) : resource_(resource) {
        ::getrlimit(resource_, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = value;
        ::setrlimit(resource_, &limit);
    }
    ~ResourceLimit() {
        ::setrlimit(resource_, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;

private:
    Resource resource_;
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace quilvane::fixtures
