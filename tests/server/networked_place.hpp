#pragma once
// Where the game's players meet over the network: the real wendrake-cloud on a loopback port,
// over a database of its own in the cluster the test fixture started, as players on different
// devices reach it. What it holds is read straight from the database.
#include <string>
#include <vector>

#include "cloud/cloud_model.hpp"
#include "pg_connection.hpp"
#include "service_harness.hpp"
#include "support/cloud_players.hpp"

namespace server_test {

class networked_place : public test_support::cloud_place {
public:
    // The service's settings file is written into `folder`.
    explicit networked_place(const std::string& folder)
        : settings_(test_settings(database_.url())), process_(settings_, folder) {}

    std::string location() const override { return process_.address(); }
    std::string application_key() const override { return settings_.application_key; }
    const std::string& database_url() const { return database_.url(); }

    std::vector<cloud::stored_document> matches() override {
        cloud_service::pg_connection c(database_.url());
        auto rows = c.exec(
            "SELECT id, created_at, body_text FROM documents WHERE collection = $1 ORDER BY created_at DESC, seq DESC",
            {std::string(cloud::matches_collection)});
        std::vector<cloud::stored_document> out;
        for (int i = 0; i < rows.size(); ++i)
            out.push_back({rows.text(i, 0), rows.number(i, 1), nlohmann::json::parse(rows.text(i, 2))});
        return out;
    }
    std::vector<std::string> pushes_to(const std::string& user) override {
        cloud_service::pg_connection c(database_.url());
        auto rows = c.exec("SELECT text FROM pushes WHERE user_name = $1 ORDER BY seq", {user});
        std::vector<std::string> out;
        for (int i = 0; i < rows.size(); ++i) out.push_back(rows.text(i, 0));
        return out;
    }

    std::vector<nlohmann::json> documents(const std::string& collection, const std::string& key) override {
        cloud_service::pg_connection c(database_.url());
        auto rows = c.exec("SELECT body_text FROM documents WHERE collection = $1 AND doc_key = $2 ORDER BY seq",
                           {collection, key});
        std::vector<nlohmann::json> out;
        for (int i = 0; i < rows.size(); ++i) out.push_back(nlohmann::json::parse(rows.text(i, 0)));
        return out;
    }

private:
    scratch_database database_;
    cloud_service::service_settings settings_;
    service_process process_;
};

}  // namespace server_test
