/*
 * Gives out the decoding's memory limits, each divided, rounding down, by one shared atomic
 * divisor, which must be positive.
 */
#include "platform/engine/pictures/Limits.h"

#include <atomic>

namespace engine::textures {
namespace {

std::atomic<int> divisor{1};

}  // namespace

void divideShares(int by) {
    divisor = by;
}

std::size_t usualShare() {
    return decodeShare / divisor;
}

std::size_t largerShare() {
    return largeDecodeShare / divisor;
}

std::size_t workingBytes(std::size_t bytes) {
    return bytes / divisor;
}

}  // namespace engine::textures
