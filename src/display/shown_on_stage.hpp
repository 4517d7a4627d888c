#pragma once
// Whether a node is drawn at all: it stands on a stage and neither it nor any ancestor is hidden.
#include "engine/display/node.hpp"

inline bool shown_on_stage(const engine::node& n) {
    const engine::node* p = &n;
    for (; p->parent(); p = p->parent())
        if (!p->visible()) return false;
    return p->visible() && dynamic_cast<const engine::stage*>(p) != nullptr;
}
