// What a second thread gains on this machine for work that shares nothing: the same loop of
// extended-precision arithmetic run on one thread, then on two at once, each doing the full
// amount. Prints the gain, two threads' work per second over one thread's, the best of
// several alternating rounds so that a passing load of the shared machine falls on both alike.
//   arithmetic_scaling [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr long kSteps = 60'000'000;

// Four independent chains of multiply-add, so that the loop is bound by the arithmetic units
// and not by one chain's latency; the result is returned so that nothing is optimised away.
long double Arithmetic() {
    long double a = 1.0L, b = 1.1L, c = 1.2L, d = 1.3L;
    for (long i = 0; i < kSteps; ++i) {
        a = a * 0.999999L + 0.000001L;
        b = b * 0.999998L + 0.000002L;
        c = c * 0.999997L + 0.000003L;
        d = d * 0.999996L + 0.000004L;
    }
    return a + b + c + d;
}

// Seconds for `threads` threads to run the loop once each, all at the same time.
double Seconds(unsigned threads) {
    std::vector<long double> results(threads);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> running;
    for (unsigned t = 0; t < threads; ++t) {
        running.emplace_back([&results, t] { results[t] = Arithmetic(); });
    }
    for (std::thread& thread : running) thread.join();
    const auto end = std::chrono::steady_clock::now();
    if (results[0] == 0) std::puts("");  // keeps the results alive
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    double best1 = 1e9, best2 = 1e9;
    for (int round = 0; round < rounds; ++round) {
        best1 = std::min(best1, Seconds(1));
        best2 = std::min(best2, Seconds(2));
    }
    std::printf("%.2f\n", 2 * best1 / best2);
    return 0;
}
