#pragma once

// Runs the hkmj tool as a user does and collects what it prints.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hk::tooltest {

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

inline ToolRun hkmj(const std::string& args) {
    // ctest runs the tests of this file in parallel processes: one stderr file each.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string errPath = testing::TempDir() + "hkmj_stderr_" + test->test_suite_name() +
                                "_" + test->name() + "_" + std::to_string(getpid()) + ".txt";
    const std::string command =
        std::string("'") + HKMJ_TOOL_PATH + "' " + args + " 2>'" + errPath + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// A refused command line: nothing on stdout, one line on stderr that says `says`, exit code 2.
inline void expectRefused(const std::string& args, const std::string& says) {
    SCOPED_TRACE(args);
    const ToolRun run = hkmj(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

}  // namespace hk::tooltest
