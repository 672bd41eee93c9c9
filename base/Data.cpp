/*
 * Manages a block from `malloc`: a copy gets a block of its own, while a move passes the block on
 * and leaves the source empty. Both `clear` and `move` go through `takeBuffer`, which resets
 * pointer and size together.
 */
#include "base/Data.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace zr {

const Data Data::Null;

Data& Data::operator=(const Data& other) {
    copy(other.bytes_, other.size_);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept {
    move(other);
    return *this;
}

std::string_view Data::view() const {
    if (isNull()) return {};
    return {reinterpret_cast<const char*>(bytes_), static_cast<std::size_t>(size_)};
}

void Data::copy(const unsigned char* bytes, int size) {
    // The source may be this buffer's own block, so that is freed last.
    auto* block = size > 0 ? static_cast<unsigned char*>(std::malloc(size)) : nullptr;
    if (block) std::memcpy(block, bytes, size);
    // Has to come before `fastSet`, which overwrites the pointer without freeing.
    clear();
    if (block) fastSet(block, size);
}

void Data::fastSet(unsigned char* bytes, int size) {
    bytes_ = bytes;
    size_ = size;
}

void Data::clear() {
    std::free(takeBuffer(nullptr));
}

void Data::move(Data& other) {
    // Without this, `clear` would free the very block that is to be kept.
    if (&other == this) return;
    clear();
    bytes_ = other.takeBuffer(&size_);
}

unsigned char* Data::takeBuffer(int* size) {
    if (size) *size = size_;
    size_ = 0;
    return std::exchange(bytes_, nullptr);
}

}  // namespace zr
