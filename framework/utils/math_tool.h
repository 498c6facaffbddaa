// Small numeric helpers: wrapping, range mapping, snapping, percentages, averages.
#pragma once

#include <span>

namespace VornUtils::MathTool {

// Wraps value into the half-open range [min, max); 0 when the range is empty.
int Wrap(int value, int min, int max);

// Linear map of x from [xMin, xMax] onto [yMin, yMax]; yMin when xMin == xMax.
float Map(float x, float xMin, float xMax, float yMin, float yMax);
// The float map rounded to the nearest integer (halves to even).
int Map(int x, int xMin, int xMax, int yMin, int yMax);

// v > 0: v + 1, otherwise 1 / (|v| + 1): a signed step turned into a scale factor.
float MapScaler(float v);

// Snaps input onto the grid start + k * gap (nearest, halves to even); gap 0 keeps input.
float SnapTo(float input, float gap, float start = 0.0f);
float SnapToFloor(float input, float gap, float start = 0.0f);
float SnapToCeil(float input, float gap, float start = 0.0f);

// Progress of a from start toward b in [0, 1]: 1 past b (or when b < start), 0 before start.
float Percent(float a, float b, float start = 0.0f);

// Mean of the values; 0 for an empty list. The int form uses integer division.
float Average(std::span<const float> values);
int Average(std::span<const int> values);

}  // namespace VornUtils::MathTool
