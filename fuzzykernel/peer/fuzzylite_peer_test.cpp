#include <gtest/gtest.h>
TEST(Peer, Placeholder) {}
