/*
 * Trains a map of neurons whose weights are signed bytes in hundredths, all kept in the global
 * som. Start weights are drawn at random; for a pattern, each neuron's activation sums the
 * reciprocals of its distances. The update then moves the strongest neuron and its neighbours
 * towards the pattern and a distant one away from it. Activations must be computed before the
 * update, which picks the winner from them.
 */
#include "screenmap/map.h"

#include <cmath>

#include "platform/random.h"
#include "platform/text_display.h"
#include "screenmap/som.h"

// Draws of 30 and 60 give 0.5 and so weight 50; 10 and 60 give about 0.17 and are refused with -1.
// Accepted weights run from 40 to 59.
int som_start_weight(int a, int b) {
    double x = a, y = b;
    float r = static_cast<float>(x > y ? y / x : x / y);
    if (!(r > 0.4 && r < 0.6)) return -1;  // two draws of 0 give NaN: drawn again too
    return static_cast<int>(r * 100.0);
}

void som_init_weights() {
    for (int n = 0; n < som_neurons; ++n) {
        for (int c = 0; c < som.pattern_size; ++c) {
            int w;
            do {
                int a = platform::random_draw();
                int b = platform::random_draw();
                w = som_start_weight(a, b);
            } while (w < 0);
            som.neuron_weights[c][n] = static_cast<std::int8_t>(w);
        }
    }
}

void som_distance_term(double x) {
    float xf = static_cast<float>(x);
    // The added 0.01 keeps the reciprocal finite: an exact match gives about 100.
    som.distance_term = static_cast<float>(std::fabs(static_cast<double>(xf)) + 0.01);
}

void som_activations() {
    for (float& a : som.activation) a = 0.0f;
    double term[256];  // the term of each weight byte, indexed by byte + 128
    for (int c = 0; c < som.pattern_size; ++c) {
        double v = som.pattern[c];
        // A weight has only 256 values, so the reciprocals are worked out once per component and
        // looked up for each neuron: weight 50 means 0.50 and sits at index 178.
        for (int w = -128; w < 128; ++w) {
            som_distance_term(v - w / 100.0);
            term[w + 128] = 1.0 / som.distance_term;
        }
        const std::int8_t* weights = som.neuron_weights[c];
        for (int n = 0; n < som_neurons; ++n)
            som.activation[n] = static_cast<float>(som.activation[n] + term[weights[n] + 128]);
    }
}

int som_winner() {
    int s = 0;
    // The strict comparison gives a tie to the lowest index.
    for (int n = 1; n < som_neurons; ++n)
        if (som.activation[n] > som.activation[s]) s = n;
    return s;
}

// For example 499 gives 1999, 500 gives 1500, 1500 gives 500 and 1501 gives 1.
int som_anti_winner(int s) {
    if (s < 500) return s + 1500;
    if (s < 1000) return s + 1000;
    if (s <= 1500) return s - 1000;
    return s - 1500;
}

std::int8_t som_add_step(std::int8_t weight, double step, bool subtract) {
    if (!std::isfinite(step)) return weight;
    // fmod is exact, so the low 8 bits of the truncated step survive any size.
    int low = static_cast<int>(std::fmod(std::trunc(step), 256.0));
    // The sum wraps and is not clamped: 120 plus 10 is 130, stored as -126. A step of 300.7 counts
    // as 44.
    int sum = subtract ? weight - low : weight + low;
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(sum & 0xFF));
}

void som_update_weights(float rate, std::int16_t pass, std::int16_t pass_count) {
    int s = som_winner();
    int t = som_anti_winner(s);
    // With 100 passes the nearest neighbours move in passes 0 to 49, those two away only in 0 to
    // 24.
    bool near = pass < pass_count / 2;
    bool far = pass < pass_count / 4;
    double one = rate, two = 2.0 * rate, three = 3.0 * rate;
    auto& display = platform::text_display();
    for (int c = 0; c < som.pattern_size; ++c) {
        double v = som.pattern[c];
        std::int8_t* weights = som.neuron_weights[c];
        // The step is in hundredths: value 1, weight 50 and factor 10 give 5, so the weight
        // becomes 55.
        auto move = [&](int k, double factor, bool subtract = false) {
            double w = weights[k] / 100.0;
            weights[k] = som_add_step(weights[k], (v - w) * factor, subtract);
        };
        move(t, three, true);
        move(s, one);
        if (near && s > 0) move(s - 1, three);
        if (far && s > 1) move(s - 2, two);
        if (near && s < som_neurons - 1) move(s + 1, three);
        if (far && s < som_neurons - 2) move(s + 2, two);
        // Neurons 80 apart are treated as neighbours too; the bounds keep each index inside the
        // weight array.
        if (near && s > 79) move(s - 80, three);
        if (far && s > 159) move(s - 160, two);
        if (near && s < som_neurons - 80) move(s + 80, three);
        if (far && s < som_neurons - 160) move(s + 160, two);
        display.move_to(10, 25);
        display.stdout_print("                     ITERAZIONE %d                       ", pass);
    }
}
