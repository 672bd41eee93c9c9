#pragma once

namespace engine {

/// A shared library that is loaded where it is first needed rather than with the program, so that a start which needs
/// none of it waits neither for it nor for the libraries that it loads in turn. It stays loaded for the life of the
/// process.
class LateLibrary {
public:
    /// `file` is looked up as the dynamic loader looks up the libraries of the program; `package` holds it, and is
    /// named in the log line of a library that cannot be loaded.
    LateLibrary(const char* file, const char* package);

    /// Points `function` at the library's function of that name. False, and `function` is left alone, where the
    /// library or the function is missing; the log says which.
    template <class Pointer>
    bool take(Pointer& function, const char* name) const {
        void* found = find(name);
        if (found) function = reinterpret_cast<Pointer>(found);
        return found != nullptr;
    }

private:
    void* find(const char* name) const;

    const char* file_;
    void* handle_;
};

}  // namespace engine
