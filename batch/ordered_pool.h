#pragma once

// The worker pool that computes chunks of rows and hands them back in input order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "batch/result_rows.h"

namespace heatload {

// Computes chunks of rows on worker threads and gives them back in the order they were
// submitted. The submitting thread is one of the jobs: between reading and writing it
// computes queued chunks too. At most Capacity chunks are in flight and written chunks are
// reused, so memory does not grow with the file.
class OrderedPool {
  public:
    using CalculatorFactory = std::function<std::unique_ptr<RowCalculator>()>;

    // One calculator for each of the `jobs` threads, the submitting one included.
    OrderedPool(unsigned jobs, const CalculatorFactory& makeCalculator);
    // However the batch ends, no worker outlives the chunks it works on.
    ~OrderedPool() { Stop(); }
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    bool Full() const { return inFlight_.size() >= capacity_; }
    bool Empty() const { return inFlight_.empty(); }
    // A chunk to fill and then submit; the pool must not be full.
    Chunk& Fresh();
    void Submit(Chunk& chunk);
    // The oldest chunk once computed. Rethrows whatever stopped the thread computing it.
    Chunk& Oldest();
    // The oldest chunk is written: it becomes a buffer for a later one.
    void Release();
    // Ends and joins the workers.
    void Stop();

  private:
    void Work(RowCalculator& calculator);
    bool HelpWithOneChunk(std::size_t leaveForWorkers);
    static void ComputeCatching(RowCalculator& calculator, Chunk& chunk);

    const std::size_t capacity_;
    std::unique_ptr<RowCalculator> own_;                       // the submitting thread's calculator
    std::vector<std::unique_ptr<RowCalculator>> calculators_;  // one per worker
    std::deque<std::unique_ptr<Chunk>> inFlight_;
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::vector<std::thread> workers_;
    std::deque<Chunk*> queue_;
    std::mutex mutex_;
    std::condition_variable work_, finished_;
    bool stopping_ = false;
};

}  // namespace heatload
