// The worker pool of the batch: chunks computed in parallel, handed back in input order.
#include "batch/ordered_pool.h"

#include <algorithm>

#include "engine/fpu.h"

namespace heatload {

// With jobs 4, capacity is 2·4+2 = 10 chunks. With jobs 0 or 1, it is 4. own_ serves the
// submitting thread, so only jobs−1 workers are started.
OrderedPool::OrderedPool(unsigned jobs, const CalculatorFactory& makeCalculator)
    : capacity_(2 * std::max(1u, jobs) + 2), own_(makeCalculator()) {
    for (unsigned i = 1; i < jobs; ++i) calculators_.push_back(makeCalculator());
    for (std::unique_ptr<RowCalculator>& calculator : calculators_) {
        // Each lambda holds a reference into calculators_. That vector is complete before the
        // first thread starts and is not resized afterwards.
        workers_.emplace_back([this, &calculator] {
            UseExtendedPrecision();
            Work(*calculator);
        });
    }
}

Chunk& OrderedPool::Fresh() {
    if (spare_.empty()) {
        inFlight_.push_back(std::make_unique<Chunk>());
    } else {
        inFlight_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    Chunk& chunk = *inFlight_.back();
    chunk.done = false;
    chunk.failure = nullptr;
    return chunk;
}

void OrderedPool::Submit(Chunk& chunk) {
    // With no workers, the chunk is computed on this thread before Submit returns.
    if (workers_.empty()) {
        ComputeCatching(*own_, chunk);
        chunk.done = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&chunk);
    }
    work_.notify_one();
    // This thread takes a chunk only when more are queued than there are workers. For example,
    // with 3 workers and 4 queued, it computes one.
    HelpWithOneChunk(workers_.size());
}

// Computes a queued chunk on this thread when more are waiting than `leaveForWorkers`.
bool OrderedPool::HelpWithOneChunk(std::size_t leaveForWorkers) {
    Chunk* chunk = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() <= leaveForWorkers) return false;
        chunk = queue_.front();
        queue_.pop_front();
    }
    ComputeCatching(*own_, *chunk);
    std::lock_guard lock(mutex_);
    // Set under the mutex so that Oldest's check sees it. No notify is needed, because only the
    // submitting thread runs this, and that is the thread that would wait.
    chunk->done = true;
    return true;
}

Chunk& OrderedPool::Oldest() {
    Chunk& chunk = *inFlight_.front();
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Waits only when nothing is queued. Otherwise it computes a queued chunk, which may
            // not be the oldest, and checks again.
            if (chunk.done) break;
            if (queue_.empty()) {
                finished_.wait(lock, [&] { return chunk.done; });
                break;
            }
        }
        HelpWithOneChunk(0);
    }
    if (chunk.failure) std::rethrow_exception(chunk.failure);
    return chunk;
}

void OrderedPool::Release() {
    // The written chunk moves to spare_, where Fresh reuses it instead of allocating.
    spare_.push_back(std::move(inFlight_.front()));
    inFlight_.pop_front();
}

void OrderedPool::Work(RowCalculator& calculator) {
    for (;;) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Stopping takes precedence over the queue: chunks still queued are left uncomputed.
            if (stopping_) return;
            chunk = queue_.front();
            queue_.pop_front();
        }
        ComputeCatching(calculator, *chunk);
        {
            std::lock_guard lock(mutex_);
            chunk->done = true;
        }
        finished_.notify_all();
    }
}

// A failure of the calculation travels with its chunk, so that the writer meets it in
// input order, after the chunks before it.
void OrderedPool::ComputeCatching(RowCalculator& calculator, Chunk& chunk) {
    try {
        calculator.Compute(chunk);
    } catch (...) {
        chunk.failure = std::current_exception();
    }
}

void OrderedPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    // Cleared so that the destructor's Stop joins nothing, and a later Submit computes on this
    // thread.
    workers_.clear();
}

}  // namespace heatload
