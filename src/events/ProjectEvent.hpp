#pragma once
// The one event record of the game: a channel name and a shared params record whose `id`
// selects the action.
#include <memory>
#include <string>

#include "engine/value.hpp"

class ProjectEvent {
public:
    // Channel names; channels are open strings, these are the ones in use.
    static constexpr const char* CHANGE_SCREEN = "ProjectEvent.CHANGE_SCREEN";
    static constexpr const char* SOUNDS_ACTIONS = "ProjectEvent.SOUNDS_ACTIONS";
    static constexpr const char* SHARED_EVENT = "ProjectEvent.SHARED_EVENT";
    static constexpr const char* LIVES_EVENT = "ProjectEvent.LIVES_EVENT";
    static constexpr const char* TIME_DAILY_EVENT = "ProjectEvent.TIME_DAILY_EVENT";
    static constexpr const char* SELECT_FICHA = "ProjectEvent.SELECT_FICHA";
    static constexpr const char* INPUT_LETTER = "ProjectEvent.INPUT_LETTER";
    static constexpr const char* INPUT_LETTER_MULTIPLAYER = "ProjectEvent.INPUT_LETTER_MULTIPLAYER";
    static constexpr const char* VERIFICA_WORD = "ProjectEvent.VERIFICA_WORD";
    static constexpr const char* EXPLODE_FICHA = "ProjectEvent.EXPLODE_FICHA";
    static constexpr const char* WON_EFFECT = "ProjectEvent.WON_EFFECT";
    static constexpr const char* HELP = "ProjectEvent.HELP";
    static constexpr const char* SET_PATH = "ProjectEvent.SET_PATH";
    static constexpr const char* POS_HOLDER = "ProjectEvent.POS_HOLDER";
    static constexpr const char* CARGAR_DATOS = "ProjectEvent.CARGAR_DATOS";
    static constexpr const char* TURN_BASED = "ProjectEvent.TURN_BASED";
    static constexpr const char* APP42_EVENTS = "ProjectEvent.APP42_EVENTS";
    static constexpr const char* NETWORK_INFO = "ProjectEvent.NETWORK_INFO";
    static constexpr const char* FACEBOOK = "ProjectEvent.FACEBOOK";
    static constexpr const char* GAME_CENTER = "ProjectEvent.GAME_CENTER";
    static constexpr const char* FLURRY = "ProjectEvent.FLURRY";
    static constexpr const char* SET_ADS = "ProjectEvent.SET_ADS";
    static constexpr const char* NATIVE_ALERT = "ProjectEvent.NATIVE_ALERT";

    explicit ProjectEvent(std::string type, engine::record params = {})
        : type_(std::move(type)), params_(std::make_shared<engine::record>(std::move(params))) {}
    ProjectEvent(std::string type, std::shared_ptr<engine::record> params)
        : type_(std::move(type)), params_(params ? std::move(params) : std::make_shared<engine::record>()) {}

    // The usual event: a channel and an id, with optional further fields.
    static ProjectEvent make(std::string type, engine::value id, engine::record more = {}) {
        more["id"] = std::move(id);
        return ProjectEvent(std::move(type), std::move(more));
    }

    const std::string& type() const { return type_; }
    // Copies of an event share this record.
    engine::record& params() const { return *params_; }
    std::shared_ptr<engine::record> params_ptr() const { return params_; }

    engine::value param(std::string_view name) const {
        auto it = params_->find(name);
        return it == params_->end() ? engine::value() : it->second;
    }
    engine::value id() const { return param("id"); }
    // The id as a text, for the handlers' switch; a numeric id reads as its decimal text.
    std::string id_text() const { return id().as_text(); }

private:
    std::string type_;
    std::shared_ptr<engine::record> params_;
};
