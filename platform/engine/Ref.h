#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// Base of everything that the engine counts. Main thread only.
///
/// An object starts with one reference. Factories hand that reference to the release pool, so what they return lives
/// until the end of the frame unless something (a parent node, a RefPtr) retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++references_; }
    void release();
    /// Gives one reference to the release pool.
    void autorelease();
    int referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    int references_ = 1;
};

/// Releases everything that was autoreleased. The frame loop calls it; so may a test that runs no loop.
void drainReleasePool();

/// A new, autoreleased T.
template <class T, class... Args>
T* make(Args&&... args) {
    auto* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

/// A new, autoreleased T on which `init(args...)` has run; null when that failed.
template <class T, class... Args>
T* create(Args&&... args) {
    auto* object = make<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

/// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() {
        if (object_) object_->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
