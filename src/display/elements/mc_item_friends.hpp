#pragma once
// One friend in the friends list: the row, the friend's round picture, the first name and a play
// arrow. A tap that did not turn into a drag of the list (nor moved more than 20 px) picks the
// friend: a new match against them starts and the friends screen closes.
#include <memory>
#include <string>

#include "display/elements/mc_player_levels.hpp"
#include "display/elements/row_tap.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "engine/display/node.hpp"
#include "screens/zamp_friends_ids.hpp"

class mc_item_friends : public engine::node {
public:
    static constexpr std::uint32_t row_tint = 0x27CFEA;

    // (x, y): the row's centre in the row container.
    mc_item_friends(float x, float y);

    void set_item(const std::string& id, const std::string& first_name, const std::string& picture_url);

    const std::string& friend_id() const { return id_; }
    const std::string& first_name() const { return first_name_; }
    const std::string& picture_url() const { return picture_; }

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_player_levels> picture;
    std::shared_ptr<mc_image> play;
    std::shared_ptr<mc_texto_myriad_40> txt_name;

protected:
    void on_added_to_stage() override;

private:
    void on_touch(engine::touch_event& e);
    void choose() const;

    std::string id_, first_name_, picture_;
    row_tap tap_{zamp_friends_keys::scrolling_friends, zamp_friends_ids::pos_friends};
};
