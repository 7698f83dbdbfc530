// Heap allocations per row in the steady state of a batch: the whole batch run in-process
// with one job on a file of N rows and on one of M rows, every operator new counted; the
// difference over M - N rows leaves out what is allocated once (tables, buffers, the first
// chunks) and keeps what each further row costs.
//   batch_allocations SMALL.csv N LARGE.csv M
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "batch/batch.h"

namespace {

// The replaced operator new has no object to count into; this one counter is the price.
std::atomic<long long> allocations{0};

long long AllocationsOfBatch(const std::string& input) {
    heatload::BatchOptions options;
    options.input = input;
    options.output = input + ".allocations-out";
    std::ostringstream out, err;
    const long long before = allocations.load();
    heatload::RunBatch(options, out, err);
    const long long after = allocations.load();
    std::remove(options.output->c_str());
    return after - before;
}

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: batch_allocations SMALL.csv N LARGE.csv M\n");
        return 2;
    }
    const double smallRows = std::atof(argv[2]), largeRows = std::atof(argv[4]);
    const long long small = AllocationsOfBatch(argv[1]);
    const long long large = AllocationsOfBatch(argv[3]);
    std::printf("%.3f\n", static_cast<double>(large - small) / (largeRows - smallRows));
    return 0;
}
