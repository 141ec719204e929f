// Trains the workbench's training core (the epoch that train_net runs, without
// its printing) and FANN's incremental back-propagation side by side on the
// same nets, examples and starting weights, and prints examples per second.
//
//   train_bench                 the comparison, one line per net shape
//   train_bench --epoch-lines   what printing the epoch lines costs train_net;
//                               standard output should go to a file, the
//                               report goes to the error output
//   train_bench --forms         the workbench's side alone in each compiled
//                               form of its loops
#include <floatfann.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "netcore/layer_kernels.h"
#include "netcore/network.h"
#include "platform/console.h"
#include "platform/random.h"
#include "workbench/training.h"
#include "workbench/workbench.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Shape {
    int nx, nh1, nh2, ny;
};

constexpr Shape shapes[] = {{2, 4, 4, 1}, {10, 50, 50, 5}, {40, 40, 40, 40}, {100, 100, 100, 100}};
constexpr int repetitions = 7;
constexpr double seconds_per_run = 0.25;  // the slower side's time per repetition

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// As many examples as the 10,000-value store holds, up to 1,000.
int examples_for(const Shape& s) { return std::min(1000, examples_capacity / (s.nx + s.ny)); }

// The workbench set up for one shape: random starting weights from its own
// generator, examples with inputs in 0..1 and targets in 0.1..0.9, the
// learning constant and momentum of FANN's side.
void set_up_workbench(const Shape& s, int count) {
    reset_workbench();
    platform::random_restart();
    wb.nx = static_cast<int16_t>(s.nx);
    wb.nh1 = static_cast<int16_t>(s.nh1);
    wb.nh2 = static_cast<int16_t>(s.nh2);
    wb.ny = static_cast<int16_t>(s.ny);
    wb.x[wb.nx] = wb.h1[wb.nh1] = wb.h2[wb.nh2] = 1.0f;
    randomize_weights(wb);
    wb.epsilon = 0.5f;
    wb.momentum = 0.5f;
    wb.turbo_ebp2 = 1;
    wb.target_error = 0.0f;
    wb.examples_number = static_cast<int16_t>(count);
    const int width = s.nx + s.ny;
    for (int i = 0; i != count * width; ++i) {
        float r = static_cast<float>(platform::random_draw()) / 32767.0f;
        wb.examples[i] = i % width < s.nx ? r : 0.1f + 0.8f * r;
    }
}

// FANN's net of the same shape: logistic units (FANN_SIGMOID with steepness
// 0.5 is 1/(1 + e^-s)), linear error, incremental training, learning rate
// and momentum 0.5.
fann* make_fann(const Shape& s) {
    fann* ann = fann_create_standard(4, s.nx, s.nh1, s.nh2, s.ny);
    fann_set_activation_function_hidden(ann, FANN_SIGMOID);
    fann_set_activation_function_output(ann, FANN_SIGMOID);
    fann_set_activation_steepness_hidden(ann, 0.5f);
    fann_set_activation_steepness_output(ann, 0.5f);
    fann_set_train_error_function(ann, FANN_ERRORFUNC_LINEAR);
    fann_set_training_algorithm(ann, FANN_TRAIN_INCREMENTAL);
    fann_set_learning_rate(ann, 0.5f);
    fann_set_learning_momentum(ann, 0.5f);
    return ann;
}

// FANN numbers the neurons layer after layer, each layer's bias neuron last,
// and keeps each neuron's incoming connections in the order of the sending
// neurons: row k, column j of a workbench matrix (bias column last) is one
// connection. The order is checked against FANN's own connection list.
bool load_fann_weights(fann* ann, const Workbench& w) {
    const unsigned total = fann_get_total_connections(ann);
    std::vector<fann_connection> list(total);
    fann_get_connection_array(ann, list.data());
    const int sending[] = {w.nx, w.nh1, w.nh2};
    const int receiving[] = {w.nh1, w.nh2, w.ny};
    const float(*matrices[])[max_units + 1] = {w.w1, w.w2, w.w3};
    unsigned i = 0;
    unsigned first_sender = 0;  // number of the first neuron of the sending layer
    for (int l = 0; l != 3; ++l) {
        const unsigned first_receiver = first_sender + static_cast<unsigned>(sending[l]) + 1;
        for (int k = 0; k != receiving[l]; ++k)
            for (int j = 0; j <= sending[l]; ++j, ++i) {
                if (i >= total || list[i].from_neuron != first_sender + static_cast<unsigned>(j) ||
                    list[i].to_neuron != first_receiver + static_cast<unsigned>(k))
                    return false;
                ann->weights[i] = matrices[l][k][j];
            }
        first_sender = first_receiver;
    }
    if (ann->prev_weights_deltas) std::memset(ann->prev_weights_deltas, 0, total * sizeof(fann_type));
    return i == total;
}

fann_train_data* make_fann_data(const Workbench& w, int count) {
    fann_train_data* data = fann_create_train(count, w.nx, w.ny);
    const float* ex = w.examples;
    for (int e = 0; e != count; ++e) {
        for (int j = 0; j != w.nx; ++j) data->input[e][j] = *ex++;
        for (int o = 0; o != w.ny; ++o) data->output[e][o] = *ex++;
    }
    return data;
}

// The largest difference between the two nets' weights.
float largest_weight_gap(fann* ann, const Workbench& w) {
    const float(*matrices[])[max_units + 1] = {w.w1, w.w2, w.w3};
    const int sending[] = {w.nx, w.nh1, w.nh2};
    const int receiving[] = {w.nh1, w.nh2, w.ny};
    float gap = 0;
    unsigned i = 0;
    for (int l = 0; l != 3; ++l)
        for (int k = 0; k != receiving[l]; ++k)
            for (int j = 0; j <= sending[l]; ++j, ++i)
                gap = std::max(gap, std::fabs(ann->weights[i] - matrices[l][k][j]));
    return gap;
}

// The workbench's side of one run: the epochs that train_net runs, printing aside.
double time_workbench(const Workbench& start, int epochs) {
    wb = start;
    auto t0 = Clock::now();
    for (int e = 0; e != epochs; ++e) train_epoch(wb);
    return seconds_since(t0);
}

double time_fann(fann* ann, fann_train_data* data, const Workbench& start, int epochs) {
    load_fann_weights(ann, start);
    auto t0 = Clock::now();
    for (int e = 0; e != epochs; ++e) fann_train_epoch(ann, data);
    return seconds_since(t0);
}

int compare() {
    static Workbench start;  // the starting state of both sides for every run
    std::printf("Incremental back-propagation, learning constant 0.5, momentum 0.5, logistic units.\n");
    std::printf("Examples per second, medians of %d alternating runs; ratio = KORVALE / FANN.\n", repetitions);
    std::printf("Weight gap: the largest weight difference after one epoch from the same start (FANN\n"
                "sums in float and clips the unit derivative to 0.01..0.99; saturated units differ).\n\n");
    std::printf("%-16s %8s %8s %14s %14s %8s %12s\n", "net", "examples", "epochs", "KORVALE", "FANN", "ratio",
                "weight gap");
    for (const Shape& s : shapes) {
        const int count = examples_for(s);
        set_up_workbench(s, count);
        start = wb;
        fann* ann = make_fann(s);
        fann_train_data* data = make_fann_data(start, count);
        if (!load_fann_weights(ann, start)) {
            std::fprintf(stderr, "FANN's connections are not in the order expected\n");
            return 1;
        }
        // Same work: after one epoch from the same start the nets should
        // differ only by the rounding of FANN's float sums.
        fann_train_epoch(ann, data);
        time_workbench(start, 1);
        const float gap = largest_weight_gap(ann, wb);

        // Enough epochs that the slower side runs for about seconds_per_run.
        double one = std::max(time_fann(ann, data, start, 1), time_workbench(start, 1));
        int epochs = std::max(1, static_cast<int>(seconds_per_run / one));

        std::vector<double> ours, theirs, ratios;
        for (int r = 0; r != repetitions; ++r) {
            double a, b;
            if (r % 2 == 0) {
                a = time_workbench(start, epochs);
                b = time_fann(ann, data, start, epochs);
            } else {
                b = time_fann(ann, data, start, epochs);
                a = time_workbench(start, epochs);
            }
            const double examples = static_cast<double>(epochs) * count;
            ours.push_back(examples / a);
            theirs.push_back(examples / b);
            ratios.push_back(b / a);
        }
        char name[32];
        std::snprintf(name, sizeof name, "%d-%d-%d-%d", s.nx, s.nh1, s.nh2, s.ny);
        std::printf("%-16s %8d %8d %14.0f %14.0f %8.2f %12.2g\n", name, count, epochs, median(ours), median(theirs),
                    median(ratios), gap);
        std::fflush(stdout);
        fann_destroy_train(data);
        fann_destroy(ann);
    }
    return 0;
}

// train_net on a console whose only answer is the "n" that ends the training
// at the first pause, after `epochs` epochs.
double time_train_net(const Workbench& start, int epochs) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    if (write(fds[1], "n\n", 2) != 2) return 0;
    close(fds[1]);
    platform::Console answers(fds[0], false);
    platform::Console* previous = platform::set_console(&answers);
    wb = start;
    wb.epochs_per_step = static_cast<int16_t>(epochs);
    auto t0 = Clock::now();
    train_net(wb);
    std::fflush(stdout);
    double t = seconds_since(t0);
    platform::set_console(previous);
    close(fds[0]);
    return t;
}

int epoch_lines() {
    if (isatty(STDOUT_FILENO))
        std::fprintf(stderr, "(standard output is a terminal: the figures below are for a terminal, not a file)\n");
    static Workbench start;
    struct Training {
        Shape shape;
        int examples, epochs;
    };
    const Training trainings[] = {{{2, 4, 4, 1}, 10, 20000}, {{2, 4, 4, 1}, 100, 5000}, {{10, 50, 50, 5}, 100, 200}};
    std::fprintf(stderr, "Printing the epoch lines: train_net against its epochs alone, medians of %d runs.\n\n",
                 repetitions);
    std::fprintf(stderr, "%-16s %8s %8s %12s %12s %10s\n", "net", "examples", "epochs", "epochs s", "train_net s",
                 "printing");
    for (const Training& tr : trainings) {
        set_up_workbench(tr.shape, tr.examples);
        start = wb;
        std::vector<double> core, net;
        for (int r = 0; r != repetitions; ++r) {
            core.push_back(time_workbench(start, tr.epochs));
            net.push_back(time_train_net(start, tr.epochs));
        }
        const Shape& s = tr.shape;
        char name[32];
        std::snprintf(name, sizeof name, "%d-%d-%d-%d", s.nx, s.nh1, s.nh2, s.ny);
        double c = median(core), n = median(net);
        std::fprintf(stderr, "%-16s %8d %8d %12.4f %12.4f %9.1f%%\n", name, tr.examples, tr.epochs, c, n,
                     (n - c) / c * 100);
    }
    return 0;
}

int forms() {
    static Workbench start;
    std::printf("The workbench's training core alone, examples per second, medians of %d runs.\n\n", repetitions);
    std::printf("%-16s", "net");
    const std::vector<KernelForm> all = available_kernel_forms();
    for (KernelForm f : all) std::printf(" %14s", kernel_form_name(f));
    std::printf("\n");
    for (const Shape& s : shapes) {
        const int count = examples_for(s);
        set_up_workbench(s, count);
        start = wb;
        const int epochs = std::max(1, static_cast<int>(seconds_per_run / time_workbench(start, 1)));
        char name[32];
        std::snprintf(name, sizeof name, "%d-%d-%d-%d", s.nx, s.nh1, s.nh2, s.ny);
        std::printf("%-16s", name);
        for (KernelForm f : all) {
            const KernelForm before = use_kernel_form(f);
            std::vector<double> rates;
            for (int r = 0; r != repetitions; ++r)
                rates.push_back(static_cast<double>(epochs) * count / time_workbench(start, epochs));
            use_kernel_form(before);
            std::printf(" %14.0f", median(rates));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--epoch-lines") == 0) return epoch_lines();
    if (argc > 1 && std::strcmp(argv[1], "--forms") == 0) return forms();
    return compare();
}
