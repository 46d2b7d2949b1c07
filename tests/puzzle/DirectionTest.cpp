// The one decoding of a slide direction: its vector, opposite, name, the front check's
// naming of it and the arrow a plank shows for it.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "puzzle/Direction.h"

namespace {

using D = DirectionEnum;

// One row of the table: a direction and what each accessor of Direction must answer for it.
struct Case {
    D value;
    glm::vec3 vector;
    D opposite;
    const char* name;
    D mirrored;
    D arrow;
};

// GoogleTest finds this overload by argument type and prints the direction's name for a failing
// row.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DirectionTable : public ::testing::TestWithParam<Case> {};

TEST_P(DirectionTable, DecodesEveryWay) {
    const Case& c = GetParam();
    Direction d(c.value);
    EXPECT_EQ(d.Vector(), c.vector);
    // Sign and axis must multiply back to the vector: for Down the product has to be {0, -1, 0}.
    EXPECT_EQ(d.Sign() * d.Axis(), c.vector);
    EXPECT_EQ(d.Opposite().Value(), c.opposite);
    EXPECT_EQ(d.Opposite().Opposite(), d);
    EXPECT_EQ(d.Opposite().Vector(), -c.vector);
    EXPECT_EQ(d.Name(), c.name);
    // Only Left and Right swap under mirroring; the other four map to themselves.
    EXPECT_EQ(d.Mirrored().Value(), c.mirrored);
    // The arrow lies in the plank's plane, so Forward shows as Down and Backward as Up.
    EXPECT_EQ(d.Arrow(), c.arrow);
}

INSTANTIATE_TEST_SUITE_P(
    AllSix, DirectionTable,
    ::testing::Values(Case{D::Up, {0, 1, 0}, D::Down, "Up", D::Up, D::Up},
                      Case{D::Down, {0, -1, 0}, D::Up, "Down", D::Down, D::Down},
                      Case{D::Left, {-1, 0, 0}, D::Right, "Left", D::Right, D::Left},
                      Case{D::Right, {1, 0, 0}, D::Left, "Right", D::Left, D::Right},
                      Case{D::Forward, {0, 0, 1}, D::Backward, "Forward", D::Forward, D::Down},
                      Case{D::Backward, {0, 0, -1}, D::Forward, "Backward", D::Backward, D::Up}),
    [](const auto& info) { return std::string(Direction(info.param.value).Name()); });

// Pins the enumerators to 0 through 5, so reordering them fails here; 6 and -1 are the nearest
// values outside that range and must throw.
TEST(DirectionTest, ContentNumbersStayAsWritten) {
    EXPECT_EQ(static_cast<int>(D::Up), 0);
    EXPECT_EQ(static_cast<int>(D::Down), 1);
    EXPECT_EQ(static_cast<int>(D::Left), 2);
    EXPECT_EQ(static_cast<int>(D::Right), 3);
    EXPECT_EQ(static_cast<int>(D::Forward), 4);
    EXPECT_EQ(static_cast<int>(D::Backward), 5);
    EXPECT_THROW(Direction(static_cast<D>(6)), std::out_of_range);
    EXPECT_THROW(Direction(static_cast<D>(-1)), std::out_of_range);
}

}  // namespace
