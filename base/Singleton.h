#pragma once

/// Base of a class with one instance, which is made on first use and never destroyed.
///
/// The first call belongs on the main thread. The constructor of T is public, or T makes `Singleton<T>` its friend.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T* GetInstance() {
        if (!instance_) instance_ = new T;
        return instance_;
    }
    /// Whether `GetInstance` has made it, which asking does not.
    static bool HasInstance() { return instance_ != nullptr; }

protected:
    Singleton() = default;

    /// For the derived class to mark that its set-up has run.
    bool initialized_ = false;

private:
    static inline T* instance_ = nullptr;
};
