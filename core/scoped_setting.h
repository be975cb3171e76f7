// A setting changed for one computation and put back when the computation
// ends, on every path out of it.
#pragma once

template <typename T>
class ScopedSetting {
public:
    // Sets the setting to value until the guard ends.
    ScopedSetting(T& setting, T value) : setting_(setting), saved_(setting) { setting_ = value; }
    // Leaves the setting as it is, for the computation to change freely.
    explicit ScopedSetting(T& setting) : setting_(setting), saved_(setting) {}
    ~ScopedSetting() { setting_ = saved_; }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

    // The value the setting had before.
    const T& saved() const { return saved_; }

private:
    T& setting_;
    T saved_;
};
