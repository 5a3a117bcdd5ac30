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

// The cores this process may run on (its CPU affinity), at least 1.
int usableCores();

// Runs the jobs 0 to order.size() - 1, each once, in at most `workers` processes forked from this one. Each
// process takes the next job of `order` as soon as it is free, so the jobs listed first (the longest
// expected) start first and a long one is not left to start last. `run(k)` returns job k's result; what
// it writes on the error stream is captured for that job alone. `collect` gets each job's output in the
// jobs' own order (job k as soon as jobs 0 to k are done), so what a caller prints is what it would print
// running them in turn. A job whose process does not end normally yields an error message (and no
// output) instead, and a fresh process takes over the jobs left. Returns false when the jobs could not
// all be handed out (no process could be started): those from the first one not collected on are left
// to the caller.
bool runInWorkers(const std::vector<int>& order, int workers, const std::function<std::string(int)>& run,
                  const std::function<void(int, const WorkerOutput*, const std::string& error)>& collect);

}  // namespace zipai::app
