#pragma once

#include <atomic>

namespace zr {

/// A reference count that may change on any thread, and the handle by which the API client knows a requester.
///
/// The creator owns the first reference, and there is no release pool. Objects that are owned otherwise (screens,
/// singletons) leave the count at 1.
class ZRRef {
public:
    ZRRef() = default;
    ZRRef(const ZRRef&) = delete;
    ZRRef& operator=(const ZRRef&) = delete;
    virtual ~ZRRef() = default;

    void retain();
    /// Deletes the object when this was the last reference.
    void release();
    int getReferenceCount() const { return references_; }

    /// A free mark of the owner's. Main thread only.
    void setSpecialTag(int tag) { specialTag_ = tag; }
    int getSpecialTag() const { return specialTag_; }

private:
    std::atomic<int> references_ = 1;
    int specialTag_ = 0;
};

}  // namespace zr
