#include <gtest/gtest.h>
#include "sqeq.h"
TEST(core, placeholder) { double x1 = 0, x2 = 0; EXPECT_EQ(sqeq_roots(1, -3, 2, 0, &x1, &x2), 2); }
