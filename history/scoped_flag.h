#pragma once
// A flag raised for the length of a scope.  On the way out, also by an
// exception, it either takes back its previous value or is simply lowered
// (for flags that mean "this call owns the project" and never nest).

namespace velmora {

class ScopedFlag {
public:
    enum class OnExit { RestorePrevious, Clear };

    explicit ScopedFlag(bool &flag, OnExit on_exit = OnExit::RestorePrevious)
        : flag_(flag), exit_value_(on_exit == OnExit::RestorePrevious ? flag : false) {
        flag_ = true;
    }
    ~ScopedFlag() { flag_ = exit_value_; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &flag_;
    bool exit_value_;
};

}  // namespace velmora
