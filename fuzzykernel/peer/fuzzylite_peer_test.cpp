// On well-formed rule bases (at most one AND group per consequence, placed
// before its plain rules, no group member of strength 0) the kernel test is
// Mamdani min/max inference: each output strength must be, bit for bit as a
// float, the activation degree that the fuzzylite library gives the same
// rules with Minimum conjunction and Maximum aggregation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fuzzykernel/kernel.h"
#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/test_support.h"

#ifdef HAVE_FUZZYLITE
#include <fl/Headers.h>
#endif

namespace {

struct Block {
    int output, output_class;
    bool group;
    std::vector<std::pair<int, int>> hypotheses;  // input, input class
};

struct RuleBase {
    int n_in = 0, n_out = 0;
    float strength[4][strength_classes] = {};
    std::string fuzzy_in;
    std::vector<Block> blocks;  // in slot order
};

// A strength a well-formed test uses: exactly 0 or 1, or within 0.001..0.999,
// where the library's tolerance of 1e-6 never decides.
float draw_strength(std::mt19937& g) {
    int kind = std::uniform_int_distribution<int>(0, 9)(g);
    if (kind == 0) return 0.0f;
    if (kind == 1) return 1.0f;
    return std::uniform_real_distribution<float>(0.001f, 0.999f)(g);
}

RuleBase draw_rule_base(std::mt19937& g) {
    RuleBase b;
    auto pick = [&g](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    b.n_in = pick(1, 4);
    b.n_out = pick(1, 3);
    // Every input has at least one record, so that no run shifts; classes in any order.
    std::vector<std::pair<int, int>> nonzero;
    for (int k = 0; k != b.n_in; ++k) {
        std::vector<int> classes(strength_classes);
        for (int c = 0; c != strength_classes; ++c) classes[c] = c;
        std::shuffle(classes.begin(), classes.end(), g);
        int records = pick(1, 6);
        for (int r = 0; r != records; ++r) {
            float s = draw_strength(g);
            int c = classes[r];
            b.strength[k][c] = s;
            if (s != 0.0f) nonzero.push_back({k, c});
            char text[64];
            std::snprintf(text, sizeof text, "%d\r\n%.9g\r\n%s\r\n", c, static_cast<double>(s),
                          r + 1 == records ? "&" : "$");
            b.fuzzy_in += text;
        }
    }
    auto any_hypothesis = [&]() { return std::make_pair(pick(0, b.n_in - 1), pick(0, strength_classes - 1)); };
    int consequences = pick(1, 5);
    for (int q = 0; q != consequences; ++q) {
        int output = pick(0, b.n_out - 1), output_class = pick(0, strength_classes - 1);
        bool taken = false;
        for (const Block& k : b.blocks) taken = taken || (k.output == output && k.output_class == output_class);
        if (taken) continue;
        if (pick(0, 1) && !nonzero.empty()) {
            Block group{output, output_class, true, {}};
            for (int m = pick(2, 3); m != 0; --m) group.hypotheses.push_back(nonzero[pick(0, nonzero.size() - 1)]);
            b.blocks.push_back(group);
        }
        for (int p = pick(0, 3); p != 0; --p) b.blocks.push_back({output, output_class, false, {any_hypothesis()}});
    }
    std::shuffle(b.blocks.begin(), b.blocks.end(), g);
    // Each consequence's group goes to the first place its blocks hold.
    for (std::size_t i = 0; i != b.blocks.size(); ++i)
        for (std::size_t j = i + 1; j != b.blocks.size(); ++j)
            if (!b.blocks[i].group && b.blocks[j].group && b.blocks[j].output == b.blocks[i].output &&
                b.blocks[j].output_class == b.blocks[i].output_class)
                std::swap(b.blocks[i], b.blocks[j]);
    return b;
}

void set_rule_base(const RuleBase& b) {
    mt.n_in = static_cast<int16_t>(b.n_in);
    mt.n_out = static_cast<int16_t>(b.n_out);
    int slot = 0;
    for (const Block& k : b.blocks)
        for (std::size_t m = 0; m != k.hypotheses.size(); ++m) {
            int16_t link = k.group && m + 1 != k.hypotheses.size() ? 1 : 0;
            mt.rules[slot++] = {static_cast<int16_t>(k.hypotheses[m].first), static_cast<int16_t>(k.hypotheses[m].second),
                                static_cast<int16_t>(k.output), static_cast<int16_t>(k.output_class), link};
        }
    mt.n_rules = static_cast<int16_t>(slot);
}

#ifdef HAVE_FUZZYLITE

std::string variable_name(char side, int k, int c) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%d_%d", side, k, c);
    return text;
}
std::string input_name(int k, int c) { return variable_name('i', k, c); }
std::string output_name(int k, int c) { return variable_name('o', k, c); }

// The library's activation degree of every output class for the rule base.
std::vector<std::vector<double>> library_degrees(const RuleBase& b) {
    fl::Engine engine;
    // One input variable per input class, fed its strength through a ramp
    // that is the identity on 0..1.
    for (int k = 0; k != b.n_in; ++k)
        for (int c = 0; c != strength_classes; ++c) {
            auto* v = new fl::InputVariable(input_name(k, c), 0.0, 1.0);
            v->addTerm(new fl::Ramp("on", 0.0, 1.0));
            v->setValue(b.strength[k][c]);
            engine.addInputVariable(v);
        }
    std::vector<fl::OutputVariable*> outputs;
    for (int k = 0; k != b.n_out; ++k)
        for (int c = 0; c != strength_classes; ++c) {
            auto* v = new fl::OutputVariable(output_name(k, c), 0.0, 1.0);
            v->addTerm(new fl::Triangle("on", 0.0, 0.5, 1.0));
            v->setAggregation(new fl::Maximum);
            v->setDefuzzifier(new fl::Centroid(100));
            engine.addOutputVariable(v);
            outputs.push_back(v);
        }
    auto* block = new fl::RuleBlock;
    block->setConjunction(new fl::Minimum);
    block->setDisjunction(new fl::Maximum);
    block->setImplication(new fl::Minimum);
    block->setActivation(new fl::General);
    for (const Block& k : b.blocks) {
        std::string text = "if ";
        for (std::size_t m = 0; m != k.hypotheses.size(); ++m) {
            if (m) text += " and ";
            text += input_name(k.hypotheses[m].first, k.hypotheses[m].second) + " is on";
        }
        text += " then " + output_name(k.output, k.output_class) + " is on";
        block->addRule(fl::Rule::parse(text, &engine));
    }
    engine.addRuleBlock(block);
    engine.process();
    std::vector<std::vector<double>> degrees(b.n_out, std::vector<double>(strength_classes));
    for (int k = 0; k != b.n_out; ++k)
        for (int c = 0; c != strength_classes; ++c) {
            fl::OutputVariable* v = outputs[k * strength_classes + c];
            degrees[k][c] = v->fuzzyOutput()->activationDegree(v->getTerm(0));
        }
    return degrees;
}

#endif

class FuzzylitePeer : public MoltraveFolder {};

TEST_F(FuzzylitePeer, KernelTestGivesTheLibrarysActivationDegrees) {
#ifndef HAVE_FUZZYLITE
    GTEST_SKIP() << "the fuzzylite library is not installed: the peer test is skipped";
#else
    std::mt19937 g(20261227);
    int fired = 0;
    for (int round = 0; round != 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TearDown();
        SetUp();
        RuleBase b = draw_rule_base(g);
        set_rule_base(b);
        write_file("fuzzy.in", b.fuzzy_in);
        kernel_test();
        std::vector<std::vector<double>> want = library_degrees(b);
        for (int k = 0; k != b.n_out; ++k)
            for (int c = 0; c != strength_classes; ++c) {
                EXPECT_EQ(mt.strenght_o[k][c], static_cast<float>(want[k][c])) << "output " << k << " class " << c;
                if (mt.strenght_o[k][c] != 0.0f) ++fired;
            }
    }
    EXPECT_GT(fired, 300);  // the draws fire rules, not only empty bases
#endif
}

}  // namespace
