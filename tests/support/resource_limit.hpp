#pragma once

#include <csignal>
#include <fstream>
#include <string>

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

// The address space this process holds now, in bytes (VmSize), or 0 when it cannot be read.
inline rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
        }
    }
    return 0;
}

// Lets the process map at most headroom bytes more than it holds now, so an allocation past that
// fails where it is made. The sanitizers reserve far more address space than a program uses, so
// their builds run without the cap.
class AddressSpaceHeadroom {
public:
    explicit AddressSpaceHeadroom(rlim_t headroom)
        : limit_(RLIMIT_AS,
                 Sanitized() || AddressSpaceInUse() == 0 ? RLIM_INFINITY : AddressSpaceInUse() + headroom) {}

    static constexpr bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return true;
#else
        return false;
#endif
#else
        return false;
#endif
    }

private:
    ResourceLimit limit_;
};

} // namespace quilvane::fixtures
