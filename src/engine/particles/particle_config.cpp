/*
 * Turns a particle-designer JSON document into a checked particle_config. Text goes through
 * parse_text() to parse(), which starts from the default settings and overwrites those whose keys
 * are present. The first bad value ends the reading, with its message in error. The emitter type,
 * particle count and blend factor are read into floats first, then checked or converted, since the
 * reader knows only floats.
 */
#include "engine/particles/particle_config.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Bounds the storage too, since the emitter reserves room for max_particles when it is built.
constexpr int particle_limit = 20000;
// The blend factors of the usual format are GL constants: a destination factor of GL_ONE adds.
constexpr int gl_one = 1;

// Reads one optional number; a present key that is not a finite number is an error.
bool read(const nlohmann::json& doc, const char* key, float& out, std::string& error) {
    auto it = doc.find(key);
    // An absent or null key leaves out as it was, so the caller's default stands.
    if (it == doc.end() || it->is_null()) return true;
    // Text is not converted: "5" in quotes is an error, and so is true.
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    double v = it->get<double>();
    if (!std::isfinite(v)) {
        error = std::string("\"") + key + "\" is not finite";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Builds the four keys from the prefix: "startColor" gives "startColorRed" and so on. Channels are
// not limited to 0..1 here; the emitter clamps them when it creates a particle.
bool read_color(const nlohmann::json& doc, const std::string& prefix, particle_color& c, std::string& error) {
    return read(doc, (prefix + "Red").c_str(), c.r, error) && read(doc, (prefix + "Green").c_str(), c.g, error) &&
           read(doc, (prefix + "Blue").c_str(), c.b, error) && read(doc, (prefix + "Alpha").c_str(), c.a, error);
}

}  // namespace

std::optional<particle_config> particle_config::parse(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    particle_config c;
    // These start at the values that hold when their keys are absent: gravity, the default count
    // and normal blending.
    float type = 0, max_particles = static_cast<float>(c.max_particles), dest_blend = 771;
    // The chain stops at the first false, so error names the first bad key in this order. Settings
    // read before it are thrown away with c.
    bool ok =
        read(doc, "emitterType", type, error) && read(doc, "maxParticles", max_particles, error) &&
        read(doc, "particleLifespan", c.lifespan, error) &&
        read(doc, "particleLifespanVariance", c.lifespan_variance, error) &&
        read(doc, "emissionRate", c.emission_rate, error) && read(doc, "duration", c.duration, error) &&
        read(doc, "sourcePositionVariancex", c.source_variance_x, error) &&
        read(doc, "sourcePositionVariancey", c.source_variance_y, error) && read(doc, "angle", c.angle, error) &&
        read(doc, "angleVariance", c.angle_variance, error) && read(doc, "speed", c.speed, error) &&
        read(doc, "speedVariance", c.speed_variance, error) && read(doc, "gravityx", c.gravity_x, error) &&
        read(doc, "gravityy", c.gravity_y, error) && read(doc, "radialAcceleration", c.radial_acceleration, error) &&
        read(doc, "radialAccelVariance", c.radial_acceleration_variance, error) &&
        read(doc, "tangentialAcceleration", c.tangential_acceleration, error) &&
        read(doc, "tangentialAccelVariance", c.tangential_acceleration_variance, error) &&
        read(doc, "maxRadius", c.max_radius, error) && read(doc, "maxRadiusVariance", c.max_radius_variance, error) &&
        read(doc, "minRadius", c.min_radius, error) && read(doc, "minRadiusVariance", c.min_radius_variance, error) &&
        read(doc, "rotatePerSecond", c.rotate_per_second, error) &&
        read(doc, "rotatePerSecondVariance", c.rotate_per_second_variance, error) &&
        read(doc, "startParticleSize", c.start_size, error) &&
        read(doc, "startParticleSizeVariance", c.start_size_variance, error) &&
        read(doc, "finishParticleSize", c.finish_size, error) &&
        read(doc, "finishParticleSizeVariance", c.finish_size_variance, error) &&
        read(doc, "rotationStart", c.rotation_start, error) &&
        read(doc, "rotationStartVariance", c.rotation_start_variance, error) &&
        read(doc, "rotationEnd", c.rotation_end, error) &&
        read(doc, "rotationEndVariance", c.rotation_end_variance, error) &&
        read_color(doc, "startColor", c.start_color, error) &&
        read_color(doc, "startColorVariance", c.start_color_variance, error) &&
        read_color(doc, "finishColor", c.finish_color, error) &&
        read_color(doc, "finishColorVariance", c.finish_color_variance, error) &&
        read(doc, "blendFuncDestination", dest_blend, error);
    if (!ok) return std::nullopt;
    // Compared before any conversion, so 0.5 is refused rather than cut down to 0.
    if (type != 0 && type != 1) {
        error = "\"emitterType\" must be 0 (gravity) or 1 (radial)";
        return std::nullopt;
    }
    // Checked before the cast to int, so that the cast stays in range and the emitter never gets a
    // negative count to reserve. Both ends are allowed; 0 gives an emitter that holds no
    // particles.
    if (max_particles < 0 || max_particles > particle_limit) {
        error = "\"maxParticles\" must be between 0 and " + std::to_string(particle_limit);
        return std::nullopt;
    }
    // Zero passes, because the emitter then works out a rate from the count and the lifespan.
    if (c.emission_rate < 0) {
        error = "\"emissionRate\" is negative";
        return std::nullopt;
    }
    c.emitter_type = type == 1 ? kind::radial : kind::gravity;
    // The fraction is dropped: 99.7 gives 99 particles.
    c.max_particles = static_cast<int>(max_particles);
    // A factor of 1 selects add; the starting value 771, kept when the key is absent, selects
    // normal.
    c.blend = static_cast<int>(dest_blend) == gl_one ? blend_mode::add : blend_mode::normal;
    return c;
}

std::optional<particle_config> particle_config::parse_text(std::string_view text, std::string& error) {
    // The last argument turns exceptions off, so malformed or empty text comes back as a discarded
    // value. Well-formed JSON that is not an object, such as [1], gets past this test and is
    // refused by parse().
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the document is not valid JSON";
        return std::nullopt;
    }
    return parse(doc, error);
}

}  // namespace engine
