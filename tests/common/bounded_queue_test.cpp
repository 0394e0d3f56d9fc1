/*
 * Checks a queue of limited size that hands items from a producer thread to a consumer. Items come
 * out in order, followed by the producer's end or error. A producer stuck on a full queue must be
 * released when the consumer gives up or a stop is requested; otherwise these tests hang rather
 * than fail.
 */
#include "common/bounded_queue.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

TEST(BoundedQueue, HandsItemsInOrderThenTheProducersError) {
    BoundedQueue<int> queue(2);
    // Declared after the queue, so the thread is joined before the queue is destroyed.
    std::jthread producer([&] {
        for (int i = 1; i <= 5; ++i) queue.Push(i);
        queue.Finish(std::make_exception_ptr(std::runtime_error("disk gone")));
    });
    std::vector<int> got;
    try {
        while (std::optional<int> item = queue.Pop()) got.push_back(*item);
        // Reached only if Pop reports a plain end instead of throwing the error given to Finish.
        ADD_FAILURE() << "the error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk gone");
    }
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(BoundedQueue, AProducerWaitingForRoomIsLetGoWhenTheConsumerGivesUp) {
    BoundedQueue<int> queue(1);
    int pushed = 0;
    std::jthread producer([&] {
        while (queue.Push(pushed)) ++pushed;  // fills the queue, then waits for room
    });
    EXPECT_EQ(queue.Pop(), 0);
    queue.GiveUp();
    producer.join();  // would hang if the waiting push were not let go
    EXPECT_FALSE(queue.Push(99));
    // Safe to read only after the join, as the producer thread writes it. The item popped above
    // was pushed, so the count is at least 1.
    EXPECT_GE(pushed, 1);
}

TEST(BoundedQueue, AStopRequestLetsAWaitingProducerGo) {
    BoundedQueue<int> queue(1);
    std::stop_source stop;
    std::jthread producer([&] {
        queue.Push(1, stop.get_token());
        // Nothing pops here, so once the first push has filled the single place, only the stop
        // request can end this wait.
        EXPECT_FALSE(queue.Push(2, stop.get_token()));
    });
    stop.request_stop();
    producer.join();
}

TEST(BoundedQueue, TryPushAndTryPopNeverWait) {
    BoundedQueue<std::string> queue(1);
    EXPECT_EQ(queue.TryPop(), std::nullopt);
    std::string first = "a", second = "b";
    EXPECT_TRUE(queue.TryPush(first));
    EXPECT_FALSE(queue.TryPush(second));
    EXPECT_EQ(second, "b") << "a refused item stays with the caller";
    EXPECT_EQ(queue.TryPop(), "a");
    // The refused item is still whole, so the same variable can be offered again once there is
    // room.
    EXPECT_TRUE(queue.TryPush(second));
    queue.GiveUp();
    std::string third = "c";
    EXPECT_FALSE(queue.TryPush(third));
    EXPECT_EQ(third, "c");
}

TEST(BoundedQueue, AnEndWithoutErrorIsAnEmptyPop) {
    BoundedQueue<std::string> queue(4);
    queue.Push("a");
    queue.Finish();
    EXPECT_EQ(queue.Pop(), "a");
    EXPECT_EQ(queue.Pop(), std::nullopt);
    // The end is lasting: a further Pop gives nothing again instead of waiting.
    EXPECT_EQ(queue.Pop(), std::nullopt);
}

}  // namespace
}  // namespace tarvonel
