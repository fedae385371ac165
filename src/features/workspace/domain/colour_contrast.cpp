/*
 * Measures contrast on luminance from linearised sRGB channels, and flattens a translucent colour;
 * the alpha byte of the inputs is never read.
 */
#include "colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

double channel(ArgbColor color, int shift) {
    return double((color >> shift) & 0xFFu) / 255.0;
}

// Undoes the sRGB curve, since the luminance weights apply to light, not to stored values.
double linear(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(ArgbColor color) {
    return 0.2126 * linear(channel(color, 16)) + 0.7152 * linear(channel(color, 8)) +
           0.0722 * linear(channel(color, 0));
}

double contrastRatio(ArgbColor first, ArgbColor second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ArgbColor composeOver(ArgbColor foreground, double opacity, ArgbColor background) {
    const double alpha = std::clamp(opacity, 0.0, 1.0);
    ArgbColor result = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const double mixed =
            alpha * channel(foreground, shift) + (1.0 - alpha) * channel(background, shift);
        // lround picks the nearest byte: white at opacity 0.5 over black gives 127.5, stored as
        // 128 (0x80).
        result |= ArgbColor(std::lround(mixed * 255.0)) << shift;
    }
    return result;
}

} // namespace vantrel
