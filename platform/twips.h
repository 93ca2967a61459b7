#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

// Places and sizes are designed in twips: 15 twips to a pixel at 96 dpi.
namespace twips {

inline constexpr double PerPixel = 15.0;

inline int toPixels(double t) {
    return static_cast<int>(std::lround(t / PerPixel));
}
inline double fromPixels(int px) {
    return px * PerPixel;
}
inline QRect rect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
inline QSize size(int width, int height) {
    return {toPixels(width), toPixels(height)};
}

} // namespace twips
