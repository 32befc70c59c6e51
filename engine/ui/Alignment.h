#pragma once

namespace engine {

// Where content sits inside a rectangle: text inside its rect, children inside a layout group.
enum class Alignment : unsigned char {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// 0 for left, 0.5 for centre, 1 for right.
[[nodiscard]] constexpr float HorizontalFraction(Alignment a) {
    switch (a) {
        case Alignment::TopLeft:
        case Alignment::MiddleLeft:
        case Alignment::BottomLeft:
            return 0.0f;
        case Alignment::TopCenter:
        case Alignment::MiddleCenter:
        case Alignment::BottomCenter:
            return 0.5f;
        case Alignment::TopRight:
        case Alignment::MiddleRight:
        case Alignment::BottomRight:
            return 1.0f;
    }
    return 0.0f;
}

// 0 for top, 0.5 for middle, 1 for bottom: the share of free space left above the content.
[[nodiscard]] constexpr float VerticalFraction(Alignment a) {
    switch (a) {
        case Alignment::TopLeft:
        case Alignment::TopCenter:
        case Alignment::TopRight:
            return 0.0f;
        case Alignment::MiddleLeft:
        case Alignment::MiddleCenter:
        case Alignment::MiddleRight:
            return 0.5f;
        case Alignment::BottomLeft:
        case Alignment::BottomCenter:
        case Alignment::BottomRight:
            return 1.0f;
    }
    return 0.0f;
}

}  // namespace engine
