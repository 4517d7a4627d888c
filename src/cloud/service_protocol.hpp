#pragma once
// What the networked cloud service and its HTTP client say to each other: the paths, headers and
// fields on the wire, and how each failure kind travels as an HTTP status. Both sides use these
// names, so a path or a field is spelt in one place.
#include <string>

#include "cloud/cloud_client.hpp"

namespace cloud::service_protocol {

// Paths.
inline constexpr const char* call_path = "/v1/call";        // POST {op, args}: one call of the client
inline constexpr const char* pushes_path = "/v1/pushes";    // GET ?after=N&wait_ms=M: the caller's messages
inline constexpr const char* session_path = "/v1/session";  // POST {user, secret}: a signed session token
inline constexpr const char* switch_path = "/v1/switch";    // POST {user, secret}: the social-network switch
inline constexpr const char* health_path = "/v1/health";    // GET: answers once the service can serve

// Headers.
inline constexpr const char* application_key_header = "X-Wendrake-Application-Key";
inline constexpr const char* authorization_header = "Authorization";
inline constexpr const char* bearer_prefix = "Bearer ";
inline constexpr const char* idempotency_key_header = "Idempotency-Key";

// Fields of the bodies beside an outcome's own.
inline constexpr const char* after_field = "after";
inline constexpr const char* args_field = "args";
inline constexpr const char* expires_at_field = "expires_at_ms";
inline constexpr const char* messages_field = "messages";
inline constexpr const char* op_field = "op";
inline constexpr const char* push_sequence_field = "push_sequence";
inline constexpr const char* secret_field = "secret";
inline constexpr const char* sent_at_field = "sent_at_ms";
inline constexpr const char* sequence_field = "sequence";
inline constexpr const char* text_field = "text";
inline constexpr const char* token_field = "token";
inline constexpr const char* user_field = "user";
inline constexpr const char* wait_ms_field = "wait_ms";

// The longest a long poll is held open by the service.
inline constexpr int max_wait_ms = 25000;

// Each failure kind's status; 401 (no or a bad session) and 403 (a wrong application key) are
// refusals too, and 429 (too many messages) as well.
int status_for(failure_kind k);
// The kind a status stands for when its body says none (a proxy's page, a crash): 5xx and
// anything unknown are unavailable, and only those are worth a retry.
failure_kind kind_for_status(int status);

}  // namespace cloud::service_protocol
