/*
 * Reduces the many calls of the cloud client to one virtual function. A derived class implements
 * submit and gets every call declared here through it, with the outcome going to the handler it
 * was given.
 */
#pragma once
// The calls of the cloud client as requests: each call names its operation and its arguments,
// and the form of the store sends, queues or executes them in `submit`.
#include <nlohmann/json.hpp>

#include "cloud/cloud_client.hpp"
#include "cloud/cloud_request.hpp"

namespace cloud {

// Still abstract, since submit has no body. The options reach submit by reference to a parameter
// of the calling method, so an implementation that queues the request must copy what it needs
// before it returns; the arguments and the handler come by value and can be moved.
class request_client : public cloud_client {
public:
    // The default for the options is repeated on these overrides because C++ takes default
    // arguments from the static type: without it, a call through this class would have to spell
    // them out.
    void create_user(const std::string& name, const std::string& password, const std::string& email,
                     result_handler done, write_options opts = {}) override;
    void delete_user(const std::string& name, result_handler done, write_options opts = {}) override;
    void insert(const std::string& db, const std::string& collection, const nlohmann::json& doc, result_handler done,
                write_options opts = {}) override;
    void update_by_id(const std::string& db, const std::string& collection, const std::string& id,
                      const nlohmann::json& doc, result_handler done, write_options opts = {}) override;
    void update_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                       const nlohmann::json& doc, result_handler done, write_options opts = {}) override;
    void delete_by_id(const std::string& db, const std::string& collection, const std::string& id, result_handler done,
                      write_options opts = {}) override;
    void delete_by_key(const std::string& db, const std::string& collection, const std::string& key_value,
                       result_handler done, write_options opts = {}) override;
    // The one call here without write options, because it changes nothing.
    void find(const std::string& db, const std::string& collection, const query& where, const find_options& options,
              result_handler done) override;
    void store_device_token(const std::string& user_name, const std::string& token, const std::string& device_type,
                            result_handler done, write_options opts = {}) override;
    void send_push(const std::string& user_name, const std::string& text, result_handler done,
                   write_options opts = {}) override;

protected:
    // The arguments are named as `request::args` says.
    virtual void submit(operation op, nlohmann::json args, result_handler done, const write_options& opts) = 0;
};

}  // namespace cloud
