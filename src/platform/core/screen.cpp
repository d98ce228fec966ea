/*
 * Stores a new screen size; 0 x 720 becomes 1 x 720.
 */
#include "platform/core/screen.h"

#include <algorithm>

namespace tf {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace tf
