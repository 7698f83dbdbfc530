// What a second thread gains on this machine for work that shares nothing: the same loop of
// extended-precision arithmetic run on one thread, then on two at once, each doing the full
// amount. Prints the two times in seconds; the gain is twice the first over the second. One
// round per call, so that a measurement can alternate it with the programs it compares.
//   arithmetic_scaling
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr long kSteps = 80'000'000;  // about a batch of 100 000 rows' time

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

int main() {
    const double one = Seconds(1);
    const double two = Seconds(2);
    std::printf("%.6f %.6f\n", one, two);
    return 0;
}
