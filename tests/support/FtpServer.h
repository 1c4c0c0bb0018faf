#pragma once
// A pyftpdlib server on 127.0.0.1 and a free port for the FTP tests (tests/datastore/server/FtpTestServer.py).
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Killed when the object goes, and with the test process should that die first.
class FtpServer {
public:
    // With tls the server offers TLS with a self-signed certificate (see the script).
    FtpServer(const std::string& root, const std::string& control, bool mlsd, const std::string& user,
              const std::string& password, bool tls = false)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::string script = std::string(std::getenv("TARNEL_SOURCE_DIR")) + "/tests/datastore/server/FtpTestServer.py";
        const char* python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that dies
            ::dup2(fds[1], 1);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execlp(python, python, script.c_str(), root.c_str(), user.c_str(), password.c_str(), control.c_str(),
                     mlsd ? "" : "--no-mlsd", tls ? "--tls" : "", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string line;
        pollfd poller{fds[0], POLLIN, 0};
        for (int waited = 0; waited < 100 && line.find('\n') == std::string::npos; ++waited) {
            if (::poll(&poller, 1, 100) <= 0) continue;
            char buffer[64];
            ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, size_t(n));
        }
        ::close(fds[0]);
        port_ = std::atoi(line.c_str());
    }
    ~FtpServer() { Stop(); }

    void Stop()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int waited = 0; waited < 50; ++waited) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            ::usleep(100000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

