#pragma once

#include <string_view>

namespace zr {

/// An owned block of bytes from `malloc`, with its size.
class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other) { copy(other.bytes_, other.size_); }
    Data(Data&& other) noexcept { move(other); }
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;
    ~Data() { clear(); }

    bool isNull() const { return !bytes_ || size_ == 0; }
    unsigned char* getBytes() const { return bytes_; }
    int getSize() const { return size_; }
    std::string_view view() const;

    /// Leaves the buffer empty when the size is not positive or no memory can be had.
    void copy(const unsigned char* bytes, int size);
    /// Adopts a block from `malloc`. The block held before is not freed.
    void fastSet(unsigned char* bytes, int size);
    void clear();
    void move(Data& other);
    /// Hands the block to the caller, who frees it. `size` may be null.
    unsigned char* takeBuffer(int* size);

private:
    unsigned char* bytes_ = nullptr;
    int size_ = 0;
};

}  // namespace zr
