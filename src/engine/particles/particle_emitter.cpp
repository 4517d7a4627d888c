/*
 * Simulates the particles of one emitter and draws them as textured quads. The from_ functions
 * build it from settings; bad ones give an emitter that ignores start() and advance(). start() and
 * stop() only set how long to emit, and advance(), called by the frame listener or by hand, does
 * the work: it ages the living particles, then creates new ones through emit_one(), then reports
 * completion. Both emit_one() and advance() move particles with move(). draw_self() only reads the
 * particles and rebuilds its vertex buffers on each call.
 */
#include "engine/particles/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/display/mesh.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
constexpr float deg = std::numbers::pi_v<float> / 180.0f;

// Reports the problem and returns an emitter with default settings, so that callers need not
// handle null. The caller must clear valid_ afterwards; that flag is what keeps it idle.
std::shared_ptr<particle_emitter> broken(std::string_view source, const std::string& why,
                                         std::shared_ptr<const texture> tex) {
    std::cerr << "wendrake: " << source << ": bad particle settings (" << why << "); the emitter stays idle\n";
    auto e = make<particle_emitter>(particle_config{}, std::move(tex));
    return e;
}
}  // namespace

particle_emitter::particle_emitter(particle_config config, std::shared_ptr<const texture> tex)
    : config_(std::move(config)), texture_(std::move(tex)) {
    set_touchable(false);
    // advance() never goes beyond max_particles, so the vector does not reallocate while running.
    particles_.reserve(static_cast<std::size_t>(config_.max_particles));
}

std::shared_ptr<particle_emitter> particle_emitter::from_json(const nlohmann::json& doc,
                                                              std::shared_ptr<const texture> tex,
                                                              std::string_view source) {
    std::string error;
    auto cfg = particle_config::parse(doc, error);
    if (!cfg) {
        auto e = broken(source, error, std::move(tex));
        e->valid_ = false;
        return e;
    }
    return make<particle_emitter>(std::move(*cfg), std::move(tex));
}

std::shared_ptr<particle_emitter> particle_emitter::from_text(std::string_view text, std::shared_ptr<const texture> tex,
                                                              std::string_view source) {
    std::string error;
    auto cfg = particle_config::parse_text(text, error);
    if (!cfg) {
        auto e = broken(source, error, std::move(tex));
        e->valid_ = false;
        return e;
    }
    return make<particle_emitter>(std::move(*cfg), std::move(tex));
}

std::shared_ptr<particle_emitter> particle_emitter::from_file(const std::string& path,
                                                              std::shared_ptr<const texture> tex) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        auto e = broken(path, "the file cannot be read", std::move(tex));
        e->valid_ = false;
        return e;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return from_text(text.str(), std::move(tex), path);
}

particle_emitter::~particle_emitter() {
    if (frame_listener_ && runtime::exists()) runtime::current().remove_frame_listener(frame_listener_);
}

void particle_emitter::on_added_to_stage() {
    // The test of frame_listener_ keeps a second arrival on the stage from adding a second
    // listener, which would advance the particles twice per frame.
    if (!frame_driven_ || frame_listener_ || !runtime::exists()) return;
    // A weak pointer, so that the runtime's listener does not keep the emitter alive.
    std::weak_ptr<node> weak = weak_from_this();
    frame_listener_ = runtime::current().add_frame_listener([weak](float dt) {
        if (auto self = weak.lock()) static_cast<particle_emitter&>(*self).advance(dt);
    });
}

// A generator set on the emitter comes first, then the runtime's shared one, then the emitter's
// own when there is no runtime.
double particle_emitter::uniform() {
    if (random_) return random_->next_double();
    if (runtime::exists()) return runtime::current().random().next_double();
    return own_random_.next_double();
}

// Maps 0..1 to -1..1, so a variance is the reach to either side: a draw of 0.25 gives -0.5, and an
// angle of 90 with variance 10 becomes 85.
float particle_emitter::spread() {
    return static_cast<float>(uniform() * 2.0 - 1.0);
}

void particle_emitter::start(float seconds) {
    if (!valid_ || !std::isfinite(seconds) || seconds == 0) return;
    // All negative times become -1, which advance() never counts down. A new start replaces the
    // time left and keeps the particles already alive.
    emission_left_ = seconds < 0 ? -1.0f : seconds;
    awaiting_complete_ = true;
}

// Without clear the living particles finish their lives. awaiting_complete_ stays set in both
// cases, so on_complete_ still runs from the first advance() that finds no particles.
void particle_emitter::stop(bool clear) {
    emission_left_ = 0;
    frame_time_ = 0;
    if (clear) particles_.clear();
}

// Creates one particle that is already the given number of seconds old. Each spread() takes the
// next random number, so with a seeded generator, adding or reordering draws changes everything
// that follows.
void particle_emitter::emit_one(float already) {
    const auto& c = config_;
    particle p{};
    p.life = c.lifespan + c.lifespan_variance * spread();
    // Also protects the divisions by p.life below.
    if (p.life <= 0) return;
    p.x = emitter_x_ + c.source_variance_x * spread();
    p.y = emitter_y_ + c.source_variance_y * spread();
    // The emitter's position, without the variance just applied: gravity particles measure radial
    // and tangential directions from this point.
    p.start_x = emitter_x_;
    p.start_y = emitter_y_;
    float angle = (c.angle + c.angle_variance * spread()) * deg;
    float speed = c.speed + c.speed_variance * spread();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.radial_accel = c.radial_acceleration + c.radial_acceleration_variance * spread();
    p.tangential_accel = c.tangential_acceleration + c.tangential_acceleration_variance * spread();
    p.radius = c.max_radius + c.max_radius_variance * spread();
    float end_radius = c.min_radius + c.min_radius_variance * spread();
    // The per-second change that reaches the end value at the end of life. Sizes, rotation and
    // colours work the same way: size 20 to 10 over 2 seconds is -5 per second.
    p.radius_delta = (end_radius - p.radius) / p.life;
    p.angle = angle;
    p.angle_delta = (c.rotate_per_second + c.rotate_per_second_variance * spread()) * deg;
    float size0 = std::max(0.1f, c.start_size + c.start_size_variance * spread());
    float size1 = std::max(0.1f, c.finish_size + c.finish_size_variance * spread());
    p.size = size0;
    p.size_delta = (size1 - size0) / p.life;
    float rot0 = (c.rotation_start + c.rotation_start_variance * spread()) * deg;
    float rot1 = (c.rotation_end + c.rotation_end_variance * spread()) * deg;
    p.rotation = rot0;
    p.rotation_delta = (rot1 - rot0) / p.life;
    // Both ends are clamped, so the straight line between them stays within 0..1. Braces evaluate
    // their elements from left to right, which fixes the order of the draws.
    auto channel = [&](float base, float var) { return std::clamp(base + var * spread(), 0.0f, 1.0f); };
    particle_color from{
        channel(c.start_color.r, c.start_color_variance.r), channel(c.start_color.g, c.start_color_variance.g),
        channel(c.start_color.b, c.start_color_variance.b), channel(c.start_color.a, c.start_color_variance.a)};
    particle_color to{
        channel(c.finish_color.r, c.finish_color_variance.r), channel(c.finish_color.g, c.finish_color_variance.g),
        channel(c.finish_color.b, c.finish_color_variance.b), channel(c.finish_color.a, c.finish_color_variance.a)};
    p.color = from;
    p.color_delta = {(to.r - from.r) / p.life, (to.g - from.g) / p.life, (to.b - from.b) / p.life,
                     (to.a - from.a) / p.life};
    if (c.emitter_type == particle_config::kind::radial) {
        // Radial particles sit on a circle around the emitter, so the position drawn above is
        // replaced. With angle 0 and radius 50 the particle starts 50 to the left.
        p.x = emitter_x_ - std::cos(p.angle) * p.radius;
        p.y = emitter_y_ - std::sin(p.angle) * p.radius;
    }
    // A particle born part-way through the frame has already lived the rest of it.
    if (already >= p.life) return;
    if (already > 0) move(p, already);
    particles_.push_back(p);
}

void particle_emitter::move(particle& p, float dt) const {
    const auto& c = config_;
    p.age += dt;
    if (c.emitter_type == particle_config::kind::radial) {
        p.angle += p.angle_delta * dt;
        p.radius += p.radius_delta * dt;
        // Uses the emitter's present position, so radial particles follow a moving emitter;
        // gravity particles keep the start point they were born with.
        p.x = emitter_x_ - std::cos(p.angle) * p.radius;
        p.y = emitter_y_ - std::sin(p.angle) * p.radius;
    } else {
        float dx = p.x - p.start_x, dy = p.y - p.start_y;
        // The floor avoids a division by zero. A particle exactly on its start point gets a zero
        // direction and feels gravity alone.
        float dist = std::max(0.01f, std::hypot(dx, dy));
        float nx = dx / dist, ny = dy / dist;
        // (nx, ny) points away from the start and (-ny, nx) is that direction turned a quarter.
        // For a particle straight to the right, n is (1, 0), so a tangential acceleration of 10
        // adds 10 to ay, downwards.
        float ax = c.gravity_x + nx * p.radial_accel - ny * p.tangential_accel;
        float ay = c.gravity_y + ny * p.radial_accel + nx * p.tangential_accel;
        p.vx += ax * dt;
        p.vy += ay * dt;
        // Uses the velocity just updated; swapping the two steps would change the paths.
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    // Rounding could take a size that shrinks towards its end slightly below zero.
    p.size = std::max(0.0f, p.size + p.size_delta * dt);
    p.rotation += p.rotation_delta * dt;
    p.color.r += p.color_delta.r * dt;
    p.color.g += p.color_delta.g * dt;
    p.color.b += p.color_delta.b * dt;
    p.color.a += p.color_delta.a * dt;
}

void particle_emitter::advance(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (!valid_ || !(dt > 0) || !std::isfinite(dt)) return;
    // Age and move the particles out, dropping the ones whose life is over.
    for (std::size_t i = 0; i < particles_.size();) {
        particle& p = particles_[i];
        if (p.age + dt >= p.life) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays, so the particle moved here is still aged in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        move(p, dt);
        ++i;
    }
    // Comes after the ageing loop, because emit_one() already moves new particles to the end of
    // this step.
    if (emission_left_ != 0) {
        // Without a set rate, 100 particles living 2 seconds give 50 per second, about as many
        // births as deaths. A lifespan of 0 or less gives no emission.
        float rate = config_.emission_rate > 0
                         ? config_.emission_rate
                         : (config_.lifespan > 0 ? static_cast<float>(config_.max_particles) / config_.lifespan : 0.0f);
        // Emission may end inside this step: with 0.05 s left and a dt of 0.1, only the first 0.05
        // s emit.
        float span = emission_left_ > 0 ? std::min(dt, emission_left_) : dt;
        if (rate > 0) {
            double gap = 1.0 / rate;
            // A particle at the start of every gap, the first one at once; a particle born f
            // seconds before the end of the emitted span has already lived f of them.
            frame_time_ += span;
            // At 10 per second from zero, a step of 0.25 creates particles aged 0.25, 0.15 and
            // 0.05 and leaves frame_time_ at -0.05, so the next is due 0.05 s into the following
            // step.
            while (frame_time_ > 0) {
                // A full emitter skips the birth but still uses up its gap, so no burst follows
                // when room appears.
                if (particles_.size() < static_cast<std::size_t>(config_.max_particles))
                    emit_one(static_cast<float>(frame_time_) + (dt - span));
                frame_time_ -= gap;
            }
        }
        if (emission_left_ > 0) {
            emission_left_ -= span;
            if (emission_left_ <= 0) {
                emission_left_ = 0;
                frame_time_ = 0;
            }
        }
    }
    if (awaiting_complete_ && emission_left_ == 0 && particles_.empty()) {
        // Cleared before the callback, which may call start() and set it again.
        awaiting_complete_ = false;
        if (on_complete_) {
            // The callback may release the last reference to this emitter, or replace on_complete_
            // while it runs; the held pointer and the copy cover both.
            auto keep = weak_from_this().lock();
            auto fn = on_complete_;
            fn();
        }
    }
}

void particle_emitter::draw_self(render_target& target, const matrix& m, float alpha) const {
    if (particles_.empty() || !texture_) return;
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    const float u0 = texture_->u0, v0 = texture_->v0, u1 = texture_->u1, v1 = texture_->v1;
    for (const particle& p : particles_) {
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * alpha;
        if (a <= 0 || p.size <= 0) continue;
        // Rounds to the nearest step: 0.5 gives 128. The clamp keeps a channel from spilling into
        // its neighbour when packed.
        auto ch = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        std::uint32_t rgb = (ch(p.color.r) << 16) | (ch(p.color.g) << 8) | ch(p.color.b);
        // The texture is scaled so that its larger side is the particle's size.
        float tw = static_cast<float>(texture_->width), th = static_cast<float>(texture_->height);
        // A 64 by 32 texture at size 20 gives k = 0.3125 and a quad of 20 by 10. The floor of 1
        // avoids dividing by zero for an empty texture.
        float k = p.size / std::max(1.0f, std::max(tw, th));
        float hw = tw * k / 2, hh = th * k / 2;
        float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Turns the quad about its own centre and moves it to the particle's place, before m
        // applies the emitter's own transform.
        matrix local{cs, sn, -sn, cs, p.x, p.y};
        matrix pm = m * local;
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back(make_vertex(pm, -hw, -hh, rgb, a, u0, v0));
        vertices_.push_back(make_vertex(pm, hw, -hh, rgb, a, u1, v0));
        vertices_.push_back(make_vertex(pm, -hw, hh, rgb, a, u0, v1));
        vertices_.push_back(make_vertex(pm, hw, hh, rgb, a, u1, v1));
        // Two triangles share the edge between corners 1 and 2; base shifts them to this
        // particle's four vertices.
        for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + i);
    }
    // All quads go out in one call, which works because they share one texture and one blend mode.
    if (!indices_.empty()) target.draw_triangles(texture_.get(), vertices_, indices_, config_.blend);
}

}  // namespace engine
