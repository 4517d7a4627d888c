/*
 * Builds one JSON object from the run's summary and the game's shared bag. The summary's fields go
 * in at the top level and the bag's entries under "datos", each first converted by a recursive
 * helper; an entry that has no plain form is left out without a message.
 */
#include "app/state_dump.hpp"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app_stage_wendrake_ids.hpp"

namespace {

// Gives nullopt for a handle, and one handle at any depth makes the whole outer value nullopt: a
// record {a: 1, b: [handle]} is dropped entirely, not shown with a gap. An absent value does count
// as plain and becomes null.
std::optional<nlohmann::json> plain(const engine::value& v) {
    using k = engine::value::kind;
    switch (v.type()) {
        case k::absent:
            return nlohmann::json(nullptr);
        case k::boolean:
            return nlohmann::json(v.as_bool());
        case k::integer:
            return nlohmann::json(v.as_int());
        case k::real:
            return nlohmann::json(v.as_real());
        case k::text:
            return nlohmann::json(v.as_text());
        case k::list: {
            auto out = nlohmann::json::array();
            for (const auto& item : *v.as_list())
                if (auto j = plain(item))
                    out.push_back(*j);
                else
                    return std::nullopt;
            return out;
        }
        case k::record: {
            auto out = nlohmann::json::object();
            for (const auto& [name, item] : *v.as_record())
                if (auto j = plain(item))
                    out[name] = *j;
                else
                    return std::nullopt;
            return out;
        }
        case k::handle:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string dump_state(const state_summary& s, const engine::bag& datos) {
    nlohmann::json out;
    out["design"] = {{"width", s.design_width}, {"height", s.design_height}};
    char colour[16];
    // The mask keeps the low 24 bits, so there are always six digits: 0xFF prints as "0x0000FF",
    // eight characters and a terminator, within the 16 bytes.
    std::snprintf(colour, sizeof colour, "0x%06X", s.stage_color & 0xFFFFFF);
    out["stage_color"] = colour;
    out[app_stage_wendrake_keys::activo_back_boton] = datos.get_text(app_stage_wendrake_keys::activo_back_boton);
    out["visible_modules"] = s.visible_modules;
    out["running"] = s.running;
    if (!s.play.empty())
        if (auto j = plain(engine::value(s.play))) out["play"] = *j;
    // Sorted, so that two dumps compare line by line.
    std::map<std::string, nlohmann::json> keys;
    for (const auto& [name, v] : datos.entries())
        if (auto j = plain(v)) keys.emplace(name, *j);
    out["datos"] = keys;
    // Bad UTF-8 from a damaged store must not stop the dump.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
