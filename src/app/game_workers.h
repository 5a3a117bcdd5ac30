#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zipai::app {

// What one game handed back from a worker: its result, as text, and what it wrote on the error stream.
struct WorkerOutput {
    std::string result;
    std::string errors;
};

// Runs `count` independent jobs, each in a process of its own forked from this one, at most `jobs` at once,
// and hands each one's output to `collect` in the jobs' order (job k as soon as jobs 0 to k are done), so
// what a caller prints is what it would print running them in turn. `run(k)` returns job k's result; what
// it writes on the error stream is captured. A job whose process does not end normally yields an error
// message (and no output) instead. Returns false when a process could not be started.
bool runInWorkers(int count, int jobs, const std::function<std::string(int)>& run,
                  const std::function<void(int, const WorkerOutput*, const std::string& error)>& collect);

}  // namespace zipai::app
