#pragma once
// A screen that shows every label preset (its box shaded behind its text), the buttons, the
// spinner, the coin bar and both states of the sound switch: `wendrake --gallery`.
#include "engine/display/node.hpp"

void build_widget_gallery(engine::stage& stage);
