// Running a test body as an ordinary user, for the cases where permissions
// matter: they do not bind root, so as root the body runs in a child process
// that has become "nobody". gtest assertions do not work across fork, so a
// body returns text: "" when its checks held, else what went wrong, or
// "SKIP: why" when it cannot run here.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vornak::test {

constexpr uid_t kNobody = 65534;

// Runs body in a child process and returns what it returned.
inline std::string inChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "fork failed";
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string result = body();
        const ssize_t written = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR) {
            break;
        }
        result.append(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process failed: " + result;
    }
    return result;
}

inline bool becomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// In this process for an ordinary user; as root in a child become nobody.
inline std::string asOrdinaryUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0) {
        return body();
    }
    return inChild(
        [&] { return becomeNobody() ? body() : std::string("SKIP: cannot become nobody"); });
}

// The user the permission cases run as owns path.
inline void ownedByTestUser(const std::filesystem::path& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

} // namespace vornak::test

// Skips the test when the body could not run here (GTEST_SKIP must be
// called from the test itself).
#define EXPECT_CHILD_OK(result)                                                                    \
    do {                                                                                           \
        const std::string r_ = (result);                                                           \
        if (r_.rfind("SKIP: ", 0) == 0) {                                                          \
            GTEST_SKIP() << r_.substr(6);                                                          \
        }                                                                                          \
        EXPECT_EQ(r_, "");                                                                         \
    } while (false)
