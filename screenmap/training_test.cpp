/*
 * Checks the learning-rate step by itself, then training and verification, mostly by typing
 * answers ahead and running a whole session. A line such as "prof 5 5 y x" gives the profile file,
 * the passes, the pattern size, the stretching answer and the word for the closing prompt. Results
 * are read from the shared som record, the screen model and the collected output, so what must
 * outlive a reset is copied first.
 */
#include "screenmap/training.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

#include "screenmap/map.h"
#include "screenmap/profile.h"
#include "screenmap/session.h"
#include "screenmap/som.h"
#include "screenmap/som_test_support.h"

namespace {

using TrainingTest = SomFolder;

// The rate is rounded to 32 bits at each step, and the texts show it: 40 / 1.2 prints as
// 33.333332, not 33.333333.
TEST_F(TrainingTest, RateFallsBy1Point2AfterEachPass) {
    const char* expected[] = {"40.000000", "33.333332", "27.777777", "23.148148", "19.290123",
                              "16.075102", "13.395918", "11.163265", "9.302721"};
    float rate = 40.0f;
    for (const char* e : expected) {
        char text[32];
        std::snprintf(text, sizeof text, "%f", rate);
        EXPECT_STREQ(text, e);
        rate = som_next_rate(rate);
    }
}

const std::string profile =
    "0.1 0.2 0.3 0.4 0.5\n"   // rising
    "0.9 0.8 0.7 0.6 0.5\n"   // falling
    "0.3 0.3 0.3 0.3 0.3\n"   // flat
    "0.1 0.5 0.9 0.5 0.1\n"   // peak
    "0.7 0.1\n";              // partial: ignored

struct Picture {
    platform::Cell cells[2000];
    bool operator==(const Picture& o) const { return std::equal(cells, cells + 2000, o.cells); }
};

// Cells are addressed from 1: n = 80 is column 1 of row 2, and n = 1999 is column 80 of row 25.
Picture picture(const platform::TextScreen& s) {
    Picture p;
    for (int n = 0; n < 2000; ++n) p.cells[n] = s.at(n % 80 + 1, n / 80 + 1);
    return p;
}

int circles(const Picture& p) {
    int n = 0;
    for (const auto& c : p.cells) n += c.glyph == 0x09;
    return n;
}

TEST_F(TrainingTest, AFifoAsProfileIsReadWithoutWaitingForAWriter) {
    ASSERT_EQ(mkfifo(path("prof").c_str(), 0600), 0);
    // Should the open wait for a writer, one comes after two seconds, so that
    // the test fails instead of hanging.
    std::string fifo = path("prof");
    std::promise<void> finished;
    std::thread rescue([fifo, done = finished.get_future()] {
        if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return;
        // A non-blocking open for writing fails when nobody reads the FIFO, so a late rescue
        // cannot hang itself. If a reader is waiting, the open and close give it end of file.
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    type("prof 1 5 y x\n");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(som_session(), 0);  // no writer: an empty profile
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Wakes the helper at once. The checks above are EXPECT, not ASSERT, because returning before
    // the join would destroy a running thread object and terminate the process.
    finished.set_value();
    rescue.join();
}

TEST_F(TrainingTest, TwoRunsWithTheSameAnswersGiveTheSameScreen) {
    write_file("prof", profile);
    type("prof 5 5 y x\n");
    EXPECT_EQ(som_session(), 0);
    Picture first = picture(screen());
    std::int8_t weights[som_neurons];
    std::memcpy(weights, som.neuron_weights[2], sizeof weights);
    EXPECT_EQ(circles(first), 4);  // every class but "none" is drawn
    // The fixture is cycled by hand for a fresh second run; the framework's own TearDown then
    // pairs with this SetUp.
    TearDown();
    SetUp();
    write_file("prof", profile);
    type("prof 5 5 y x\n");
    EXPECT_EQ(som_session(), 0);
    EXPECT_TRUE(first == picture(screen()));
    EXPECT_EQ(std::memcmp(weights, som.neuron_weights[2], sizeof weights), 0);
}

TEST_F(TrainingTest, ZeroPassesVerifiesOnTheStartWeights) {
    write_file("prof", profile);
    type("prof 0 5 y x\n");
    EXPECT_EQ(som_session(), 0);
    std::string out = output();
    EXPECT_EQ(out.find("ITERAZIONE"), std::string::npos);
    // The closing prompt goes to the display, not to the collected output, so the bell is the last
    // character here.
    EXPECT_EQ(out.back(), '\a');
    // the weights are the generator's start weights
    std::int8_t trained[som_neurons];
    std::memcpy(trained, som.neuron_weights[0], sizeof trained);
    reset_som();
    // The generator restarts before the weights are drawn again; otherwise the sequence would go
    // on from where the session left it.
    platform::random_restart();
    som.pattern_size = 5;
    som_init_weights();
    EXPECT_EQ(std::memcmp(trained, som.neuron_weights[0], sizeof trained), 0);
    // the verification's texts on row 25, the later over the earlier
    std::string row25;
    for (int c = 1; c <= 80; ++c) row25 += static_cast<char>(screen().at(c, 25).glyph);
    // Index 19 is column 20. The prompt has 38 characters and the VERIFICA text 46, so eight
    // blanks of the earlier text remain.
    EXPECT_EQ(row25.substr(19, 46), "PREMERE UN CARATTERE+RETURN PER USCIRE        ");
    EXPECT_EQ(screen().at(20, 25).colour, 7);
}

TEST_F(TrainingTest, TrainingPassLinesOnePerComponentOfEveryPattern) {
    write_file("prof", profile);
    type("prof 2 5 y x\n");
    EXPECT_EQ(som_session(), 0);
    std::string out = output();
    std::string prompts =
        "FILE ADDESTRAMENTO(ES:PROFILO):ITERAZIONI/STEP(ES:9):DIMENSIONE PATTERN[1-20](ES:5):PATTERN STRETCHING?[(n)/y]";
    std::string expected = prompts;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 4 * 5; ++k)
            expected += "                     ITERAZIONE " + std::to_string(pass) + "                       ";
    EXPECT_EQ(out, expected + "\a");
}

TEST_F(TrainingTest, AfterTrainingTheFileStandsAtItsStart) {
    write_file("prof", profile);
    som.pattern_size = 5;
    som.stretch_on = 1;
    std::FILE* f = std::fopen("prof", "rb");
    type("");
    som_train(3, f);
    // Each pass reads into the end of the file; the rewind after it restores the position and
    // clears the end-of-file mark.
    EXPECT_EQ(std::ftell(f), 0);
    EXPECT_FALSE(std::feof(f));
    EXPECT_TRUE(som_read_pattern(f));
    EXPECT_EQ(som.pattern[0], 0.1f);
    std::fclose(f);
}

}  // namespace
