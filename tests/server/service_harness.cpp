/*
 * Gives each test a PostgreSQL database of its own and a service running over it, either inside
 * the test program or as a child process. The cluster's URL comes from a file; a randomly named
 * database is created there and dropped again by its owner's destructor. In the same process a
 * test can replace the clock and adjust the settings, while the child process can be killed,
 * stopped politely and started again with the same settings. A service that does not start is
 * recorded as a test failure, not thrown.
 */
#include "service_harness.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cloud/secure_random.hpp"
#include "cloud/service_protocol.hpp"
#include "cloud_service_keys.hpp"
#include "pg_connection.hpp"
#include "support/loopback.hpp"

namespace server_test {

std::string admin_url() {
    std::ifstream in(WENDRAKE_DATABASE_URL_FILE);
    std::string url;
    std::getline(in, url);
    if (url.empty()) ADD_FAILURE() << "no test database: the fixture writes " << WENDRAKE_DATABASE_URL_FILE;
    return url;
}

// The leading letter lets the name stand unquoted in SQL even when the hex part begins with a
// digit.
scratch_database::scratch_database() : name_("t_" + cloud::random_hex(8)) {
    const std::string admin = admin_url();
    cloud_service::pg_connection c(admin);
    c.exec("CREATE DATABASE " + name_);  // a name of hex digits only
    // Only the part after the last slash changes: "host:5432/postgres" becomes "host:5432/" and
    // the new name.
    url_ = admin.substr(0, admin.rfind('/') + 1) + name_;
}

scratch_database::~scratch_database() {
    try {
        cloud_service::pg_connection c(admin_url());
        // FORCE ends sessions that are still connected, which would otherwise make the drop fail.
        c.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const cloud_service::pg_error&) {
        // The cluster goes with the fixture all the same.
    }
}

cloud_service::service_settings test_settings(const std::string& database_url) {
    cloud_service::service_settings s;
    s.database_url = database_url;
    s.listen_host = "127.0.0.1";
    // Port 0 means any free port; each way of running the service settles the real number itself.
    s.listen_port = 0;
    s.secret_key = cloud::random_hex(32);
    s.application_key = cloud::random_hex(32);
    s.threads = 24;
    s.database_connections = 6;
    return s;
}

local_service::local_service(std::function<std::int64_t()> now_ms,
                             std::function<void(cloud_service::service_settings&)> adjust)
    : settings_(test_settings(db_.url())) {
    // Has to come before the service is built from these settings.
    if (adjust) adjust(settings_);
    svc_ = std::make_unique<cloud_service::service>(settings_, std::move(now_ms));
    std::string error;
    if (!svc_->start(error)) ADD_FAILURE() << "the service did not start: " << error;
    settings_.listen_port = svc_->port();
}

service_process::service_process(const cloud_service::service_settings& s, const std::string& folder)
    : settings_file_(folder + "/wendrake-cloud.json"), port_(s.listen_port ? s.listen_port : loopback::free_port()) {
    namespace keys = cloud_service_keys;
    nlohmann::json j{{keys::database_url, s.database_url},
                     {keys::listen, s.listen_host + ":" + std::to_string(port_)},
                     {keys::secret_key, s.secret_key},
                     {keys::application_key, s.application_key},
                     {keys::threads, s.threads},
                     {keys::database_connections, s.database_connections},
                     {keys::pushes_per_minute, s.pushes_per_minute},
                     {keys::connections_per_address, s.connections_per_address},
                     {keys::polls_per_user, s.polls_per_user}};
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child reads it.
    std::ofstream(settings_file_) << j.dump(2);
    launch();
}

service_process::~service_process() {
    kill_hard();
}

void service_process::launch() {
    pid_ = ::fork();
    // The child does nothing but exec. If that fails, _exit leaves without running the test
    // program's own exit handlers.
    if (pid_ == 0) {
        ::execl(WENDRAKE_CLOUD_EXE, WENDRAKE_CLOUD_EXE, "--settings", settings_file_.c_str(), nullptr);
        ::_exit(127);
    }
    if (!loopback::wait_until_serving(port_, std::chrono::seconds(5)))
        ADD_FAILURE() << "wendrake-cloud does not answer on port " << port_;
}

// SIGKILL gives the service no chance to tidy up, as in a crash. Waiting for the child reaps it,
// and the -1 turns a second call into a no-op.
void service_process::kill_hard() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Waits up to 5 s, 100 times 50 ms, and returns the exit status. It gives -1 if nothing runs, if a
// signal ended the child or if time runs out; in that last case pid_ is kept, so the destructor
// still kills it.
int service_process::terminate() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

void service_process::restart() {
    kill_hard();
    launch();
}

}  // namespace server_test
