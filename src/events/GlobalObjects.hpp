#pragma once
// The process-wide data bag through which components share state: a sender writes keys, then
// dispatches; the handler reads them.
#include "engine/bag.hpp"

struct GlobalObjects {
    static engine::bag datos;
};
