/*
 * Gives the shared static bag its single definition and storage.
 */
#include "events/GlobalObjects.hpp"

engine::bag GlobalObjects::datos;
