#include "data/program_running_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "app/single_instance_win.h"
#include "base/handle_win.h"

namespace prm::tools {
namespace {

TEST(ProgramRunningTest, FollowsTheProgramsSingleInstanceMutex) {
    EXPECT_FALSE(ParominIsRunning());
    {
        const base::UniqueKernelHandle mutex(::CreateMutexW(nullptr, TRUE, app::kSingleInstanceMutex));
        ASSERT_TRUE(mutex);
        EXPECT_TRUE(ParominIsRunning());
        EXPECT_TRUE(ParominIsRunning()) << "asking does not take the mutex away";
        ::ReleaseMutex(mutex.Get());
    }
    EXPECT_FALSE(ParominIsRunning());
}

}  // namespace
}  // namespace prm::tools
