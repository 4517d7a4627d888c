#pragma once
// A particle emitter node: particles of one texture, emitted at the emitter point (in the node's
// own space) by a particle_config, drawn as tinted textured quads in one batch.
//
// Stepping: by default the emitter puts itself on the runtime's frame handlers when it first joins
// the stage; set_frame_driven(false) before that leaves the stepping to advance(dt). Random draws
// come from the runtime's seeded source unless another source is given.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/node.hpp"
#include "engine/display/texture.hpp"
#include "engine/particles/particle_config.hpp"
#include "engine/random.hpp"

namespace engine {

class particle_emitter : public node {
public:
    particle_emitter(particle_config config, std::shared_ptr<const texture> tex);
    // A malformed document gives one line on stderr (naming `source`) and an emitter that never emits.
    static std::shared_ptr<particle_emitter> from_json(const nlohmann::json& doc, std::shared_ptr<const texture> tex,
                                                       std::string_view source = "particle settings");
    static std::shared_ptr<particle_emitter> from_text(std::string_view text, std::shared_ptr<const texture> tex,
                                                       std::string_view source = "particle settings");
    // Reads the settings from a file (the packaged "*.json" next to the particle picture).
    static std::shared_ptr<particle_emitter> from_file(const std::string& path, std::shared_ptr<const texture> tex);
    ~particle_emitter() override;

    bool valid() const { return valid_; }
    const particle_config& config() const { return config_; }

    // Emits for the given seconds (negative: until stop), or for the configured duration.
    // Particles already out live out their lifetime either way.
    void start(float seconds);
    void start() { start(config_.duration); }
    // Ends the emission; with clear, the particles already out vanish too.
    void stop(bool clear = false);
    bool emitting() const { return emission_left_ != 0; }
    std::size_t num_particles() const { return particles_.size(); }

    // Called once after each start, when the emission has ended and the last particle has died.
    void set_on_complete(std::function<void()> fn) { on_complete_ = std::move(fn); }

    float emitter_x() const { return emitter_x_; }
    float emitter_y() const { return emitter_y_; }
    void set_emitter_position(float x, float y) { emitter_x_ = x, emitter_y_ = y; }

    void set_random_source(random_source* r) { random_ = r; }
    void set_frame_driven(bool on) { frame_driven_ = on; }
    void advance(float dt);

    struct particle {
        float x, y, start_x, start_y, vx, vy;
        float radial_accel, tangential_accel;
        float radius, radius_delta, angle, angle_delta;  // radial emitters
        float size, size_delta, rotation, rotation_delta;
        particle_color color, color_delta;
        float age, life;
    };
    const std::vector<particle>& particles() const { return particles_; }

    rect own_bounds() const override { return {}; }

protected:
    void on_added_to_stage() override;
    void draw_self(render_target& target, const matrix& m, float alpha) const override;

private:
    double uniform();  // [0, 1)
    float spread();    // [-1, 1)
    void emit_one(float already);
    void move(particle& p, float dt) const;

    particle_config config_;
    std::shared_ptr<const texture> texture_;
    bool valid_ = true;
    float emitter_x_ = 0, emitter_y_ = 0;
    // Seconds of emission left; negative means until stop, 0 means not emitting.
    float emission_left_ = 0;
    double frame_time_ = 0;
    bool awaiting_complete_ = false;
    std::vector<particle> particles_;
    std::function<void()> on_complete_;
    random_source* random_ = nullptr;
    random_source own_random_;
    bool frame_driven_ = true;
    std::uint64_t frame_listener_ = 0;
    mutable std::vector<vertex> vertices_;
    mutable std::vector<int> indices_;
};

}  // namespace engine
