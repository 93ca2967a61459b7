#pragma once

#include <linux/capability.h>

#include <array>

// Runs the scope without the effective capabilities of the calling thread, so that
// permissions count when the suite runs as root (or as root of a user namespace, which has no
// other user).
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

private:
    using Capabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;
    Capabilities saved_{};
};
