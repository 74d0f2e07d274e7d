#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace qx::test {

// Runs a test body on a thread of its own with a stack of a given size, and waits for it, so
// that a test shows that what it does fits in that much stack (the main thread of a phone app
// has about 1 MB). The caller's thread is blocked meanwhile, so the body may use the test's
// objects freely.
class SmallStack {
public:
    static constexpr std::size_t ONE_MB = std::size_t{1} << 20;

    static void run(std::size_t bytes, std::function<void()> body) {
        pthread_attr_t attr;
        ASSERT_EQ(pthread_attr_init(&attr), 0);
        ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
        pthread_t thread;
        const int started = pthread_create(&thread, &attr, &SmallStack::enter, &body);
        pthread_attr_destroy(&attr);
        ASSERT_EQ(started, 0);
        ASSERT_EQ(pthread_join(thread, nullptr), 0);
    }

private:
    static void* enter(void* body) {
        (*static_cast<std::function<void()>*>(body))();
        return nullptr;
    }
};

}  // namespace qx::test
