/*
 * Checks the queue through which add requests reach a worker. Reading the head leaves the request
 * in place until RemoveHead, so a consumer reads, works and then removes. The tests cover order
 * and emptying, a worker that blocks on an empty queue until a request is appended, and the
 * freeing of a very long queue.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "playlist/add_queue.h"

namespace {

std::unique_ptr<AddRequest> Request(const char* name) {
    auto request = std::make_unique<AddRequest>();
    request->FileName = HeapText::Copy(name);
    return request;
}

TEST(AddRequestQueue, HandsOutRequestsInTheOrderTheyCame) {
    AddRequestQueue queue;
    EXPECT_TRUE(queue.Empty());
    queue.Append(Request("a.mp3"));
    queue.Append(Request("b.mp3"));
    EXPECT_EQ(queue.WaitForHead().FileName.View(), "a.mp3");
    EXPECT_EQ(queue.WaitForHead().FileName.View(), "a.mp3");  // stays until removed
    queue.RemoveHead();
    EXPECT_EQ(queue.WaitForHead().FileName.View(), "b.mp3");
    queue.RemoveHead();
    EXPECT_TRUE(queue.Empty());
    queue.RemoveHead();  // nothing to remove
    queue.Append(Request("c.mp3"));
    // Appending after the queue ran empty must link the new request at the head again.
    EXPECT_EQ((*queue.HeadLink())->FileName.View(), "c.mp3");
}

TEST(AddRequestQueue, AWaitingWorkerWakesWhenARequestComes) {
    // The worker thread owns a share of the queue, so a worker that never wakes fails the test
    // instead of hanging it.
    auto queue = std::make_shared<AddRequestQueue>();
    std::promise<std::string> taken;
    std::future<std::string> worker = taken.get_future();
    std::thread([queue, taken = std::move(taken)]() mutable {
        taken.set_value(std::string(queue->WaitForHead().FileName.View()));
    }).detach();
    // A timeout here shows that the worker is waiting and did not return from an empty queue.
    EXPECT_EQ(worker.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    queue->Append(Request("song.mp3"));
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(worker.get(), "song.mp3");
}

TEST(AddRequestQueue, ALongQueueIsFreedWithoutRecursion) {
    auto queue = std::make_unique<AddRequestQueue>();
    // If each request freed its successor from its own destructor, 200000 of them would nest that
    // many calls and could exhaust the stack.
    for (int i = 0; i < 200000; ++i) queue->Append(Request("x"));
    queue.reset();
}

}  // namespace
