#pragma once
// STUB until the managers branch lands.
#include "engine/display/node.hpp"
class manager_shared : public engine::node {};
