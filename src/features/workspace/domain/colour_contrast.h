#pragma once

// Contrast between colours as the web content accessibility guidelines measure it: the ratio of
// the relative luminances (each plus 0.05), from 1:1 to 21:1. Body text needs at least 4.5:1.

#include "features/workspace/domain/workspace_models.h"

namespace vantrel {

inline constexpr double kMinimumTextContrast = 4.5;

// The relative luminance of the colour's red, green and blue (sRGB), from 0 (black) to 1 (white).
double relativeLuminance(ArgbColor color);

// The contrast ratio of two colours, the same whichever comes first.
double contrastRatio(ArgbColor first, ArgbColor second);

// What the eye sees of a colour drawn with the given opacity over an opaque background, mixed
// per channel as browsers compose layers, each channel rounded to the nearest value.
ArgbColor composeOver(ArgbColor foreground, double opacity, ArgbColor background);

} // namespace vantrel
