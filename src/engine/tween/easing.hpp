#pragma once
// Easing curves: each maps progress 0..1 to an eased 0..1 (back and elastic overshoot).
namespace engine {

enum class ease {
    linear,
    quad_in,
    quad_out,
    quad_in_out,
    cubic_in,
    cubic_out,
    cubic_in_out,
    sine_in,
    sine_out,
    sine_in_out,
    expo_in,
    expo_out,
    expo_in_out,
    back_in,
    back_out,
    back_in_out,
    elastic_in,
    elastic_out,
    elastic_in_out,
    bounce_in,
    bounce_out,
    bounce_in_out,
};

float apply_ease(ease e, float t);

}  // namespace engine
