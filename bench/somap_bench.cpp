// SOMAP's training step (activations, winner, update) on the 2000-neuron map,
// the program's form against the plain form of the same rule (two double
// divisions per term), side by side on the same start weights and patterns,
// in patterns per second. Both sides must end with the same weights bit for bit.
//
//   somap_bench    one line per pattern size; the pass lines go to /dev/null
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/random.h"
#include "platform/text_display.h"
#include "screenmap/map.h"
#include "screenmap/reference_step.h"
#include "screenmap/som.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int pattern_count = 200;
constexpr int repetitions = 7;
constexpr double seconds_per_run = 0.2;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The map at its start weights and a fixed set of patterns from the generator.
struct Work {
    SomState start;
    std::vector<float> patterns;
};

Work make_work(int size) {
    reset_som();
    platform::random_restart();
    som.pattern_size = static_cast<std::int16_t>(size);
    som_init_weights();
    Work w{som, {}};
    for (int i = 0; i < pattern_count * size; ++i) w.patterns.push_back(platform::random_draw() / 32767.0f);
    return w;
}

// One pass over the patterns with one form of the activations; returns the seconds taken.
template <bool plain>
double pass(const Work& w, int size) {
    auto start = Clock::now();
    for (int p = 0; p < pattern_count; ++p) {
        std::memcpy(som.pattern, &w.patterns[static_cast<std::size_t>(p) * size], sizeof(float) * size);
        if (plain)
            som_activations_plain(som, som.activation);
        else
            som_activations();
        som_update_weights(40.0f, 0, 9);  // finds the winner itself
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Patterns per second of one form: whole passes from the start weights until
// the time is long enough to measure.
template <bool plain>
double rate(const Work& w, int size) {
    som = w.start;
    int passes = 0;
    double seconds = 0;
    while (seconds < seconds_per_run) {
        seconds += pass<plain>(w, size);
        ++passes;
    }
    return passes * pattern_count / seconds;
}

}  // namespace

int main() {
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    platform::reset_text_display(false);
    std::fprintf(stderr, "SOMAP training step, 2000 neurons, %d patterns a pass (patterns per second, median of %d)\n",
                 pattern_count, repetitions);
    std::fprintf(stderr, "%6s %14s %14s %8s %s\n", "size", "program", "plain", "ratio", "weights");
    bool all_same = true;
    for (int size : {5, 10, 20}) {
        Work w = make_work(size);
        // The same three passes through each form must leave the same map.
        som = w.start;
        for (int i = 0; i < 3; ++i) pass<true>(w, size);
        SomState plain_end = som;
        som = w.start;
        for (int i = 0; i < 3; ++i) pass<false>(w, size);
        bool same = std::memcmp(plain_end.neuron_weights, som.neuron_weights, sizeof som.neuron_weights) == 0 &&
                    std::memcmp(plain_end.activation, som.activation, sizeof som.activation) == 0;
        all_same = all_same && same;
        std::vector<double> fast, slow;
        for (int r = 0; r < repetitions; ++r) {
            fast.push_back(rate<false>(w, size));
            slow.push_back(rate<true>(w, size));
        }
        double f = median(fast), s = median(slow);
        std::fprintf(stderr, "%6d %14.0f %14.0f %7.2fx %s\n", size, f, s, f / s, same ? "identical" : "DIFFERENT");
    }
    return all_same ? 0 : 1;
}
