/*
 * Translates failure kinds to HTTP statuses and back. The way back is wider: several statuses
 * share one kind, so 429 becomes refused, which would be sent as 403.
 */
#include "cloud/service_protocol.hpp"

namespace cloud::service_protocol {

int status_for(failure_kind k) {
    switch (k) {
        case failure_kind::not_found:
            return 404;
        case failure_kind::invalid_argument:
            return 400;
        case failure_kind::refused:
            return 403;
        case failure_kind::conflict:
            return 409;
        case failure_kind::unavailable:
            return 503;
    }
    // Reached when k holds a value outside the named kinds.
    return 500;
}

failure_kind kind_for_status(int status) {
    switch (status) {
        case 400:
        case 413:
            return failure_kind::invalid_argument;
        case 401:
        case 403:
        case 429:
            return failure_kind::refused;
        case 404:
            return failure_kind::not_found;
        case 409:
            return failure_kind::conflict;
        // Other statuses, 500 among them, count as unavailable.
        default:
            return failure_kind::unavailable;
    }
}

}  // namespace cloud::service_protocol
