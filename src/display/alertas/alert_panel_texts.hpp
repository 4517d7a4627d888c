#pragma once
// The title and body labels that the "Locked!" panels share.
#include <memory>
#include <string_view>

#include "display/textos/mc_texto_myriad_50.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"

std::shared_ptr<mc_texto_soopa_90> add_alert_title(engine::node& panel, float x, float y, std::string_view text);
std::shared_ptr<mc_texto_myriad_50> add_alert_body(engine::node& panel, float x, float y, std::string_view text);
// Puts a panel at the centre of the design screen.
void centre_alert_panel(engine::node& panel);
