#include "app/game_workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace zipai::app {

namespace {

// A file with no name, shared with the child across the fork: what the child writes there the parent
// reads back once the child is gone, however much it is (a pipe would block a child that writes a lot).
using TempFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

TempFile tempFile() {
    return TempFile(std::tmpfile(), &std::fclose);
}

std::string readBack(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    return text;
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

struct Running {
    int job = 0;
    TempFile result{nullptr, &std::fclose};
    TempFile errors{nullptr, &std::fclose};
};

// Why a child's status is not a normal end, or "" when it is.
std::string endOf(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFSIGNALED(status)) return "its process was ended by signal " + std::to_string(WTERMSIG(status));
    return "its process exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

bool runInWorkers(int count, int jobs, const std::function<std::string(int)>& run,
                  const std::function<void(int, const WorkerOutput*, const std::string& error)>& collect) {
    std::map<pid_t, Running> running;
    std::map<int, std::optional<WorkerOutput>> done;  // finished jobs not yet collected; none: it failed
    std::map<int, std::string> failures;
    int next = 0, collected = 0;
    bool started = true;
    while (collected < count) {
        while (started && next < count && static_cast<int>(running.size()) < jobs) {
            Running r;
            r.job = next;
            r.result = tempFile();
            r.errors = tempFile();
            if (!r.result || !r.errors) {
                started = false;
                break;
            }
            // Nothing buffered may be written twice, once by each process.
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid < 0) {
                started = false;
                break;
            }
            if (pid == 0) {
                ::dup2(::fileno(r.errors.get()), STDERR_FILENO);
                const bool written = writeAll(::fileno(r.result.get()), run(r.job));
                std::fflush(stderr);
                ::_exit(written ? 0 : 1);  // no destructor of the parent's state runs here
            }
            running.emplace(pid, std::move(r));
            ++next;
        }
        if (running.empty()) break;  // none could be started
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;  // not one of ours
        Running& r = it->second;
        if (std::string why = endOf(status); why.empty()) {
            done[r.job] = WorkerOutput{readBack(r.result.get()), readBack(r.errors.get())};
        } else {
            done[r.job] = std::nullopt;
            failures[r.job] = why;
        }
        running.erase(it);
        for (auto d = done.find(collected); d != done.end(); d = done.find(collected)) {
            collect(collected, d->second ? &*d->second : nullptr, failures[collected]);
            done.erase(d);
            ++collected;
        }
    }
    return collected == count;
}

}  // namespace zipai::app
