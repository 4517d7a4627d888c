// wendrake-cloud: the networked cloud service of the challenges.
//   wendrake-cloud --settings FILE
// Serves until SIGINT or SIGTERM; exit status 0 then, 1 when it cannot start, 2 on a bad flag.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "cloud_service.hpp"

int main(int argc, char** argv) {
    std::string settings_file;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc)
            settings_file = argv[++i];
        else {
            std::fprintf(stderr, "usage: wendrake-cloud --settings FILE\n");
            return 2;
        }
    }
    if (settings_file.empty()) {
        std::fprintf(stderr, "usage: wendrake-cloud --settings FILE\n");
        return 2;
    }
    struct stat st {};
    if (::stat(settings_file.c_str(), &st) == 0 && (st.st_mode & 077))
        std::fprintf(stderr,
                     "wendrake-cloud: the settings file '%s' holds the secret key and is readable by other "
                     "users; make it readable by the service's user only (chmod 600)\n",
                     settings_file.c_str());
    auto read = cloud_service::read_settings(settings_file);
    if (!read) {
        std::fprintf(stderr, "wendrake-cloud: %s\n", read.error().message.c_str());
        return 1;
    }
    // Signals are taken by one thread, which stops the service; the others never see them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Each connected player keeps connections open: take every file descriptor the system allows.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    cloud_service::service svc(std::move(read).value());
    std::string error;
    if (!svc.start(error)) {
        std::fprintf(stderr, "wendrake-cloud: cannot start: %s\n", error.c_str());
        return 1;
    }
    std::printf("wendrake-cloud: serving on port %d\n", svc.port());
    std::fflush(stdout);
    std::thread([&svc, stop_signals] {
        int sig = 0;
        sigwait(&stop_signals, &sig);
        svc.stop();
    }).detach();
    svc.wait();
    std::printf("wendrake-cloud: stopped\n");
    return 0;
}
