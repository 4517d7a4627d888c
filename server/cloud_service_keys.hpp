/*
 * Gives read_settings one spelling for each setting it looks up; changing a text here makes files
 * with the old name fall back to the default silently, as an absent key is no error.
 */
#pragma once
// The keys of the service's settings file.
namespace cloud_service_keys {
inline constexpr const char* application_key = "application_key";
inline constexpr const char* connections_per_address = "connections_per_address";
inline constexpr const char* database_connections = "database_connections";
inline constexpr const char* database_url = "database_url";
// One host:port text, split into listen_host and listen_port.
inline constexpr const char* listen = "listen";
inline constexpr const char* polls_per_user = "polls_per_user";
inline constexpr const char* pushes_per_minute = "pushes_per_minute";
inline constexpr const char* secret_key = "secret_key";
inline constexpr const char* threads = "threads";
inline constexpr const char* tls_certificate = "tls_certificate";
inline constexpr const char* tls_private_key = "tls_private_key";
}  // namespace cloud_service_keys
