#include "app/game_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <optional>

namespace zipai::app {

namespace {

// The place in the order of the next job to take, in memory every worker shares: a worker that is free
// takes the next job itself, without a round trip to the parent.
struct Handout {
    std::atomic<int> next{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "the handout is shared between processes");

// What a worker tells the parent on its pipe: that it takes a job (so that a crash is laid at the right
// job's door), then the job's result and error output.
enum class Said : std::uint32_t { Taking = 1, Done = 2 };
struct Header {
    Said said;
    std::int32_t job;
    std::uint32_t resultSize;
    std::uint32_t errorsSize;
};

bool writeAll(int fd, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool tell(int fd, Said said, int job, const std::string& result = {}, const std::string& errors = {}) {
    Header h{said, job, static_cast<std::uint32_t>(result.size()), static_cast<std::uint32_t>(errors.size())};
    std::string message(reinterpret_cast<const char*>(&h), sizeof h);
    message += result;
    message += errors;
    return writeAll(fd, message.data(), message.size());
}

// What the job wrote on the error stream (a file of the worker's own), which is then emptied for the next.
std::string takeErrors() {
    std::cerr.flush();
    std::clog.flush();
    std::fflush(stderr);
    off_t end = ::lseek(STDERR_FILENO, 0, SEEK_CUR);
    std::string text(end > 0 ? static_cast<size_t>(end) : 0, '\0');
    for (size_t got = 0; got < text.size();) {
        ssize_t n = ::pread(STDERR_FILENO, text.data() + got, text.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            text.resize(got);
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (::ftruncate(STDERR_FILENO, 0) == 0) ::lseek(STDERR_FILENO, 0, SEEK_SET);
    return text;
}

// A worker: takes jobs until none is left, telling the parent on `out`. Never returns.
[[noreturn]] void work(int out, int errors, Handout& handout, const std::vector<int>& order,
                       const std::function<std::string(int)>& run) {
    ::dup2(errors, STDERR_FILENO);
    ::close(errors);
    for (int at; (at = handout.next.fetch_add(1)) < static_cast<int>(order.size());) {
        const int job = order[static_cast<size_t>(at)];
        if (!tell(out, Said::Taking, job)) ::_exit(1);
        std::string result = run(job);
        if (!tell(out, Said::Done, job, result, takeErrors())) ::_exit(1);
    }
    ::_exit(0);  // no destructor of the parent's state runs here
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;      // the read end of its pipe
    std::string got;  // what it has told and the parent has not yet read whole
    int taking = -1;  // the job it is playing
};

// Why a child's status is not a normal end, or "" when it is.
std::string endOf(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFSIGNALED(status)) return "its process was ended by signal " + std::to_string(WTERMSIG(status));
    return "its process exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

bool runInWorkers(const std::vector<int>& order, int workers, const std::function<std::string(int)>& run,
                  const std::function<void(int, const WorkerOutput*, const std::string& error)>& collect) {
    const int count = static_cast<int>(order.size());
    void* shared =
        ::mmap(nullptr, sizeof(Handout), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    Handout& handout = *new (shared) Handout;

    std::vector<Worker> alive;
    auto start = [&]() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        std::FILE* errors = std::tmpfile();
        if (!errors) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        // Nothing buffered may be written twice, once by each process.
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& w : alive)
                ::close(w.fd);
            work(fds[1], ::fileno(errors), handout, order, run);
        }
        ::close(fds[1]);
        std::fclose(errors);
        if (pid < 0) {
            ::close(fds[0]);
            return false;
        }
        Worker w;
        w.pid = pid;
        w.fd = fds[0];
        alive.push_back(std::move(w));
        return true;
    };

    std::map<int, std::optional<WorkerOutput>> done;  // finished jobs not yet collected; none: it failed
    std::map<int, std::string> failures;
    // Reads what a worker told: Open while it may tell more, Ended once it has closed its pipe (its process
    // has ended), Garbled for what none of ours would write.
    enum class Read { Open, Ended, Garbled };
    auto readFrom = [&](Worker& w) {
        char buf[65536];
        ssize_t n = ::read(w.fd, buf, sizeof buf);
        if (n < 0) return errno == EINTR || errno == EAGAIN ? Read::Open : Read::Garbled;
        if (n == 0) return Read::Ended;
        w.got.append(buf, static_cast<size_t>(n));
        size_t used = 0;
        while (w.got.size() - used >= sizeof(Header)) {
            Header h;
            std::memcpy(&h, w.got.data() + used, sizeof h);
            if ((h.said != Said::Taking && h.said != Said::Done) || h.job < 0 || h.job >= count)
                return Read::Garbled;
            if (h.said == Said::Taking) {
                w.taking = h.job;
                used += sizeof h;
                continue;
            }
            const size_t size = sizeof h + h.resultSize + h.errorsSize;
            if (w.got.size() - used < size) break;
            const char* p = w.got.data() + used + sizeof h;
            done[h.job] =
                WorkerOutput{std::string(p, h.resultSize), std::string(p + h.resultSize, h.errorsSize)};
            w.taking = -1;
            used += size;
        }
        w.got.erase(0, used);
        return Read::Open;
    };

    int collected = 0;
    while (collected < count) {
        // At the start, and after a worker died with jobs still to take: as many workers as can be busy.
        auto wanted = [&] { return std::min(workers, count - handout.next.load()); };
        while (static_cast<int>(alive.size()) < wanted() && start()) {
        }
        if (alive.empty()) break;
        std::vector<pollfd> fds;
        for (const Worker& w : alive)
            fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = fds.size(); i-- > 0;) {
            if (!fds[i].revents) continue;
            Worker& w = alive[i];
            Read read = readFrom(w);
            if (read == Read::Open) continue;
            ::close(w.fd);
            if (read == Read::Garbled) ::kill(w.pid, SIGKILL);
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (w.taking >= 0) {
                std::string why = endOf(status);
                failures[w.taking] = why.empty() ? "its process ended before it handed the game back" : why;
                done[w.taking] = std::nullopt;
            }
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (auto d = done.find(collected); d != done.end(); d = done.find(collected)) {
            collect(collected, d->second ? &*d->second : nullptr, failures[collected]);
            done.erase(d);
            ++collected;
        }
    }
    for (const Worker& w : alive) {  // only when the parent could not wait any more
        ::close(w.fd);
        ::kill(w.pid, SIGKILL);
        ::waitpid(w.pid, nullptr, 0);
    }
    ::munmap(shared, sizeof(Handout));
    return collected == count;
}

}  // namespace zipai::app
