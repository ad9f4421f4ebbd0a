// The user's log (see Log.h). One process-wide destination behind a mutex; each line goes out
// in one write call, so it is never split by another writer.
#include "platform/system/Log.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace vantor {

namespace {

struct TDestination {
    std::mutex mutex;
    bool read = false;
    int fd = -1;
    bool ownsFd = false;
};

TDestination& Destination() {
    static TDestination* destination = new TDestination;  // lines may come while exiting
    return *destination;
}

// Opens what VANTOR_LOG names; the caller holds the mutex.
void Open(TDestination& d) {
    d.read = true;
    const char* value = std::getenv("VANTOR_LOG");
    if (!value || !*value) return;
    if (std::strcmp(value, "stderr") == 0) {
        d.fd = STDERR_FILENO;
        return;
    }
    d.fd = ::open(value, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    d.ownsFd = d.fd >= 0;
}

std::string Prefix() {
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%s[%d] %02d:%02d:%02d.%03d ", program_invocation_short_name,
                  int(getpid()), local.tm_hour, local.tm_min, local.tm_sec,
                  int(now.tv_usec / 1000));
    return text;
}

}  // namespace

bool TLog::On() {
    TDestination& d = Destination();
    std::lock_guard lock(d.mutex);
    if (!d.read) Open(d);
    return d.fd >= 0;
}

void TLog::Write(const std::string& text) {
    TDestination& d = Destination();
    std::lock_guard lock(d.mutex);
    if (!d.read) Open(d);
    if (d.fd < 0) return;
    std::string line = Prefix() + text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';  // one event, one line
    line += '\n';
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(d.fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += n;
        left -= size_t(n);
    }
}

void TLog::Reopen() {
    TDestination& d = Destination();
    std::lock_guard lock(d.mutex);
    if (d.ownsFd) ::close(d.fd);
    d.fd = -1;
    d.ownsFd = false;
    Open(d);
}

}  // namespace vantor
