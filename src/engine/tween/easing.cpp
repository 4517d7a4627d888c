/*
 * Turns linear progress into eased progress. Only the in curves and the outgoing bounce are
 * written as formulas. Other out curves mirror them as 1 - f(1 - t), and in-out curves join a
 * half-size in curve to its mirror. apply_ease pins both ends to exactly 0 and 1 before it picks a
 * curve.
 */
#include "engine/tween/easing.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness; each shift centres t on its arc and the constant is that
// arc's lowest point. At t = 2 / d the second arc gives 0.25 + 0.75 = 1, and the third starts from
// 0.0625 + 0.9375 = 1, so they meet.
float bounce_out(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_of(ease e, float t);

// The in-out form: the in curve on the first half, its mirror on the second.
float in_out(ease in, float t) {
    // With quad_in, 0.25 gives 0.5 * 0.25 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    if (t < 0.5f) return 0.5f * in_of(in, t * 2);
    return 1 - 0.5f * in_of(in, (1 - t) * 2);
}

float in_of(ease e, float t) {
    switch (e) {
        case ease::quad_in:
            return t * t;
        case ease::cubic_in:
            return t * t * t;
        case ease::sine_in:
            return 1 - std::cos(t * pi / 2);
        case ease::expo_in:
            // At 0 the power alone would give 2^-10, about 0.001, and not a clean start.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case ease::back_in: {
            constexpr float s = 1.70158f;
            // Negative until t passes s / (s + 1), about 0.63: the pull back before the move.
            return t * t * ((s + 1) * t - s);
        }
        case ease::elastic_in: {
            if (t == 0 || t == 1) return t;
            constexpr float p = 0.3f, s = p / 4;
            float u = t - 1;
            // s is a quarter period, so at u = 0 the sine is -1 and the curve ends on 1.
            return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * pi) / p);
        }
        case ease::bounce_in:
            return 1 - bounce_out(1 - t);
        default:
            return t;
    }
}

}  // namespace

float apply_ease(ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case ease::linear:
            return t;
        case ease::quad_in:
        case ease::cubic_in:
        case ease::sine_in:
        case ease::expo_in:
        case ease::back_in:
        case ease::elastic_in:
        case ease::bounce_in:
            return in_of(e, t);
        case ease::quad_out:
            return 1 - in_of(ease::quad_in, 1 - t);
        case ease::cubic_out:
            return 1 - in_of(ease::cubic_in, 1 - t);
        case ease::sine_out:
            return 1 - in_of(ease::sine_in, 1 - t);
        case ease::expo_out:
            return 1 - in_of(ease::expo_in, 1 - t);
        case ease::back_out:
            return 1 - in_of(ease::back_in, 1 - t);
        case ease::elastic_out:
            return 1 - in_of(ease::elastic_in, 1 - t);
        case ease::bounce_out:
            return bounce_out(t);
        case ease::quad_in_out:
            return in_out(ease::quad_in, t);
        case ease::cubic_in_out:
            return in_out(ease::cubic_in, t);
        case ease::sine_in_out:
            return in_out(ease::sine_in, t);
        case ease::expo_in_out:
            return in_out(ease::expo_in, t);
        case ease::back_in_out:
            return in_out(ease::back_in, t);
        case ease::elastic_in_out:
            return in_out(ease::elastic_in, t);
        case ease::bounce_in_out:
            return in_out(ease::bounce_in, t);
    }
    return t;
}

}  // namespace engine
