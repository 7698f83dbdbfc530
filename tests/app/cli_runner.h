#pragma once

// How the front end's tests run heatload-cli: in-process through RunCli, or as the built
// program in a child process.

#ifndef _WIN32  // the child process is started with POSIX means
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "tests/file_test.h"

namespace heatload::testing_cli {

namespace fs = std::filesystem;

struct CliResult {
    int status;
    std::string out;
    std::string err;
    nlohmann::json Json() const { return nlohmann::json::parse(out); }
};

inline CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

using testing_files::FileTest;
using testing_files::ReadFile;

#ifndef _WIN32
// A started heatload-cli whose standard output and error go to files.
class Child {
  public:
    // `prepare` runs in the child before the program starts (limits, signal dispositions);
    // `program` is the executable started, the built one unless a test runs a copy.
    Child(const std::vector<std::string>& args, const fs::path& streams,
          const std::function<void()>& prepare = {}, std::string program = HEATLOAD_CLI)
        : args_(args),
          program_(std::move(program)),
          out_(streams / "stdout"),
          err_(streams / "stderr") {
        // Everything the child needs is made before the fork, so that it only calls what is
        // safe there.
        std::vector<char*> argv{program_.data()};
        for (std::string& arg : args_) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) Exec(argv, prepare);
    }

    ~Child() {
        if (running_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit status once it has ended; kills it and fails after `limit`.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const int status = WaitStatus(limit);
        if (status == -1) return -1;
        if (!WIFEXITED(status)) {
            ADD_FAILURE() << "heatload-cli ended by signal " << WTERMSIG(status);
            return -1;
        }
        return WEXITSTATUS(status);
    }
    // The status as waitpid gives it once the program has ended, whether it exited or a
    // signal ended it; -1 when it did not end in `limit` and was killed.
    int WaitStatus(std::chrono::seconds limit = std::chrono::seconds(60)) {
        running_ = false;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                ADD_FAILURE() << "heatload-cli did not end in time";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return status;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // The bytes the program has written so far, to any file (the kernel's count).
    std::size_t BytesWritten() const {
        std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
        for (std::string key; io >> key;) {
            std::size_t value = 0;
            io >> value;
            if (key == "wchar:") return value;
        }
        return 0;
    }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

  private:
    [[noreturn]] void Exec(std::vector<char*>& argv, const std::function<void()>& prepare) const {
        const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (prepare) prepare();
        execv(program_.c_str(), argv.data());
        _exit(127);
    }

    std::vector<std::string> args_;
    std::string program_;
    fs::path out_, err_;
    pid_t pid_;
    bool running_ = true;
};

// In the child: the file system refuses unnamed files (O_TMPFILE) as some do, so that the
// program falls back to a named temporary file. A seccomp filter answers every openat that
// asks for one with EOPNOTSUPP.
inline void RefuseUnnamedFiles() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low word
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, __O_TMPFILE),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __O_TMPFILE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        _exit(126);  // the test cannot be made here
    }
}
#endif

}  // namespace heatload::testing_cli
