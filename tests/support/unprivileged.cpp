/*
 * Clears the calling thread's effective capabilities on construction and puts the saved sets back
 * on destruction; a refused system call aborts the run.
 */
#include "support/unprivileged.h"

#include <QtGlobal>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

template <class Sets> bool capabilities(long call, Sets &sets) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(call, &header, sets.data()) == 0;
}

} // namespace

Unprivileged::Unprivileged() {
    if (!capabilities(SYS_capget, saved_))
        qFatal("cannot read the capabilities");
    // The permitted set stays as it was, which lets the destructor raise the effective bits again.
    Capabilities none = saved_;
    for (__user_cap_data_struct &set : none)
        set.effective = 0;
    if (!capabilities(SYS_capset, none))
        qFatal("cannot drop the capabilities");
}

Unprivileged::~Unprivileged() {
    if (!capabilities(SYS_capset, saved_))
        qFatal("cannot restore the capabilities");
}
