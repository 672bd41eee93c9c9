#pragma once

#include <climits>
#include <cstdlib>
#include <string>

#include "base/Data.h"

namespace zr {

/// Where a file is read to.
class ResizableBuffer {
public:
    virtual ~ResizableBuffer() = default;
    virtual void resize(std::size_t size) = 0;
    /// Null while the buffer is empty, as it is when no memory could be had.
    virtual void* buffer() const = 0;

    /// Has `read(target, size)` deliver `size` bytes, and keeps as many as it says it did. True when that was all.
    template <class Read>
    bool fill(std::size_t size, Read read) {
        resize(size);
        const std::size_t count = buffer() ? read(buffer(), size) : 0;
        if (count < size) resize(count);
        return count == size;
    }
};

/// A string or a `Data`, which it does not own, as a read buffer.
template <class T>
class ResizableBufferAdapter;

template <>
class ResizableBufferAdapter<std::string> final : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(std::string* text) : text_(text) {}

    void resize(std::size_t size) override { text_->resize(size); }
    void* buffer() const override { return text_->empty() ? nullptr : text_->data(); }

private:
    std::string* text_;
};

template <>
class ResizableBufferAdapter<Data> final : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(Data* data) : data_(data) {}

    void resize(std::size_t size) override {
        void* block = size > 0 && size <= INT_MAX ? std::realloc(data_->getBytes(), size) : nullptr;
        if (!block) return data_->clear();
        data_->fastSet(static_cast<unsigned char*>(block), static_cast<int>(size));
    }
    void* buffer() const override { return data_->getBytes(); }

private:
    Data* data_;
};

}  // namespace zr
