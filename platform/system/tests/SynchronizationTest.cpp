#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/system/Event.h"
#include "platform/system/Thread.h"
#include "platform/system/WaitFunctions.h"

namespace {

HANDLE AutoEvent() {
    return CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

}  // namespace

TEST(Events, AutoResetServesOneWaitManualResetStays) {
    HANDLE automatic = AutoEvent();
    HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(automatic));
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(automatic));
    EXPECT_TRUE(CloseHandle(manual));
}

TEST(Events, TheLowestSignalledIndexIsServedFirst) {
    HANDLE events[3] = {AutoEvent(), AutoEvent(), AutoEvent()};
    SetEvent(events[2]);
    SetEvent(events[0]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 0);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 20), WAIT_TIMEOUT);

    SetEvent(events[0]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 10), WAIT_TIMEOUT);
    SetEvent(events[1]);
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 10), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);  // all three taken
    for (HANDLE event : events) {
        CloseHandle(event);
    }
}

TEST(Events, AWaitEndsWhenAnotherThreadSignals) {
    HANDLE event = AutoEvent();
    std::thread setter([event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(event);
}

TEST(Events, BadHandlesAndRequests) {
    HANDLE event = AutoEvent();
    ASSERT_TRUE(CloseHandle(event));
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    HANDLE open = AutoEvent();
    HANDLE twice[2] = {open, open};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(CreateEvent(nullptr, FALSE, FALSE, u"named"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    CloseHandle(open);
}

namespace {

struct Work {
    std::atomic<int> runs{0};
    void* stackSeen = nullptr;
    std::size_t stackSize = 0;
};

UINT CountAndReturn(LPVOID parameter) {
    auto* work = static_cast<Work*>(parameter);
    ++work->runs;
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstack(&attr, &work->stackSeen, &work->stackSize);
    pthread_attr_destroy(&attr);
    return 42;
}

}  // namespace

TEST(Threads, TheHandleStaysValidAfterTheThreadEnds) {
    Work work;
    CWinThread* thread = AfxBeginThread(&CountAndReturn, &work, THREAD_PRIORITY_NORMAL, 0, 0);
    ASSERT_NE(thread, nullptr);
    const HANDLE handle = thread->m_hThread;
    EXPECT_NE(thread->m_nThreadID, 0u);
    ASSERT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // well after its end
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(handle, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_NORMAL);
    EXPECT_EQ(work.runs, 1);
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
}

TEST(Threads, StackSizeAndPriority) {
    Work work;
    CWinThread* thread =
        AfxBeginThread(&CountAndReturn, &work, THREAD_PRIORITY_BELOW_NORMAL, 4u << 20, 0);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_GE(work.stackSize, 4u << 20);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    CloseHandle(thread->m_hThread);

    EXPECT_EQ(AfxBeginThread(&CountAndReturn, &work, 8), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(AfxBeginThread(&CountAndReturn, &work, -1), nullptr);
    EXPECT_EQ(AfxBeginThread(&CountAndReturn, &work, 3, 0, 0x10), nullptr);
}

TEST(Threads, ASuspendedThreadWaitsForResume) {
    Work work;
    CWinThread* thread = AfxBeginThread(&CountAndReturn, &work, 3, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 30), WAIT_TIMEOUT);
    EXPECT_EQ(work.runs, 0);
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(work.runs, 1);
    CloseHandle(thread->m_hThread);
}

namespace {

// A worker in the shape of the GPS page's: three auto-reset events, served in list order.
struct Worker {
    HANDLE events[3];
    std::vector<int> served;
};

UINT ServeUntilExit(LPVOID parameter) {
    auto* worker = static_cast<Worker*>(parameter);
    for (;;) {
        const DWORD result = WaitForMultipleObjects(3, worker->events, FALSE, INFINITE);
        const int index = static_cast<int>(result - WAIT_OBJECT_0);
        worker->served.push_back(index);
        ResetEvent(worker->events[index]);
        if (index == 2) {
            return 0;
        }
    }
}

}  // namespace

TEST(Threads, AWorkerServesANewPositionBeforeTheExit) {
    Worker worker{{AutoEvent(), AutoEvent(), AutoEvent()}, {}};
    SetEvent(worker.events[2]);
    SetEvent(worker.events[1]);
    SetEvent(worker.events[0]);
    CWinThread* thread = AfxBeginThread(&ServeUntilExit, &worker, THREAD_PRIORITY_NORMAL);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(worker.served, (std::vector<int>{0, 1, 2}));
    CloseHandle(thread->m_hThread);
    for (HANDLE event : worker.events) {
        CloseHandle(event);
    }
}
