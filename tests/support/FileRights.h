#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// Runs the work on a thread of its own without root's rights over files, so that modes hold for it as they do for a
/// user; so do the threads that it starts. Rights belong to each thread, so the test's own thread keeps them.
inline void withoutRightsOverFiles(const std::function<void()> &work)
{
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3] = {};
        ASSERT_EQ(syscall(SYS_capget, &header, rights), 0);
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            rights[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
        ASSERT_EQ(syscall(SYS_capset, &header, rights), 0);
        work();
    }).join();
}
