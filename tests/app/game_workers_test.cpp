// The bot's worker processes: whichever order the games are handed out in, however many processes play
// them and whatever becomes of one of them, each game's result and error output comes back whole, in the
// games' own order, as if they had been played in turn.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>

#include "app/game_workers.h"
#include "support/temp_dir.h"

namespace {

using zipai::app::runInWorkers;
using zipai::app::WorkerOutput;

struct Collected {
    std::vector<int> jobs;  // in the order collected
    std::map<int, WorkerOutput> outputs;
    std::map<int, std::string> errors;  // the jobs that yielded no output, and why
};

Collected runAll(const std::vector<int>& order, int workers, const std::function<std::string(int)>& run,
                 bool* allHandedOut = nullptr) {
    Collected c;
    bool ok =
        runInWorkers(order, workers, run, [&](int k, const WorkerOutput* out, const std::string& error) {
            c.jobs.push_back(k);
            if (out)
                c.outputs[k] = *out;
            else
                c.errors[k] = error;
        });
    if (allHandedOut) *allHandedOut = ok;
    return c;
}

std::vector<int> inTurn(int count) {
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Job 3's result is long enough to fill a pipe many times over.
std::string resultOf(int k) {
    return std::string(k == 3 ? 300000 : 10 + k, static_cast<char>('a' + k));
}

// A job that writes on the error stream both ways a game might.
std::string chatty(int k) {
    std::cerr << "job " << k << " through the stream\n";
    std::fprintf(stderr, "job %d through stdio\n", k);
    return resultOf(k);
}

TEST(GameWorkers, EachJobsResultAndErrorsComeBackInTheJobsOrderWhateverTheHandout) {
    struct Case {
        std::vector<int> order;
        int workers;
    };
    for (const Case& c : {Case{inTurn(7), 1}, Case{inTurn(7), 3}, Case{{6, 5, 4, 3, 2, 1, 0}, 3},
                          Case{{3, 0, 6, 1, 5, 2, 4}, 8}, Case{{1, 0}, 2}}) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.order.size() << " jobs");
        Collected got = runAll(c.order, c.workers, chatty);
        EXPECT_EQ(got.jobs, inTurn(static_cast<int>(c.order.size())));
        EXPECT_TRUE(got.errors.empty());
        for (int k : c.order) {
            EXPECT_EQ(got.outputs[k].result, resultOf(k));
            EXPECT_EQ(got.outputs[k].errors, "job " + std::to_string(k) + " through the stream\njob " +
                                                 std::to_string(k) + " through stdio\n");
        }
    }
}

TEST(GameWorkers, HandsTheJobsOutInTheOrderGiven) {
    zipai::testing::TempDir dir;
    const std::string log = (dir.path() / "started").string();
    const std::vector<int> order = {4, 2, 0, 1, 3};
    Collected got = runAll(order, 1, [&](int k) {
        std::ofstream(log, std::ios::app) << k << " ";
        return std::string();
    });
    std::ifstream in(log);
    std::stringstream started;
    started << in.rdbuf();
    EXPECT_EQ(started.str(), "4 2 0 1 3 ");
    EXPECT_EQ(got.jobs, inTurn(5));
}

// A game that kills its process is reported as not played, with why; a fresh process plays the rest.
TEST(GameWorkers, AJobWhoseProcessDiesIsReportedAndTheOthersAreStillPlayed) {
    auto run = [](int k) {
        if (k == 1) ::raise(SIGKILL);
        if (k == 4) ::_exit(3);
        return "played " + std::to_string(k);
    };
    for (int workers : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        bool allHandedOut = false;
        Collected got = runAll(inTurn(6), workers, run, &allHandedOut);
        EXPECT_TRUE(allHandedOut);
        EXPECT_EQ(got.jobs, inTurn(6));
        EXPECT_EQ(got.errors[1], "its process was ended by signal 9");
        EXPECT_EQ(got.errors[4], "its process exited with status 3");
        for (int k : {0, 2, 3, 5})
            EXPECT_EQ(got.outputs[k].result, "played " + std::to_string(k));
        EXPECT_EQ(got.outputs.size(), 4u);
    }
}

TEST(GameWorkers, NoJobsNoProcess) {
    Collected got = runAll({}, 4, [](int) -> std::string {
        ADD_FAILURE() << "ran a job";
        return {};
    });
    EXPECT_TRUE(got.jobs.empty());
}

// The default number of games played side by side follows the cores the process is allowed, not the
// machine's: a bot run pinned to one core plays in turn.
TEST(GameWorkers, CountsOnlyTheCoresTheProcessMayUse) {
    EXPECT_GE(zipai::app::usableCores(), 1);
    EXPECT_LE(zipai::app::usableCores(), static_cast<int>(::sysconf(_SC_NPROCESSORS_CONF)));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(::sched_getcpu(), &one);
        ::_exit(::sched_setaffinity(0, sizeof one, &one) == 0 && zipai::app::usableCores() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
