// A save file that cannot be read says where in it the fault is, as line:column, whether the
// text is not JSON or a value in it is not one a store holds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/save/SaveFormat.h"

namespace Vellmark::SaveManager {
namespace {

struct PlaceCase {
    const char* name;
    const char* text;
    const char* start;  // of the error
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

const PlaceCase kPlaces[] = {
    {"ACutOffFile", "{\"version\": 1,\n \"values\": {\n  \"gold\": {\"int\": ", "3:"},
    {"AValueOfTheWrongKind",
     "{\"version\": 1,\n \"values\": {\n  \"a\": {\"int\": 1},\n  \"gold\": {\"int\": \"x\"}}}",
     "4:3: value \"gold\" is not a 32-bit int"},
    {"AnUnknownType",
     "{\"version\": 1, \"values\": {\"gold\": {\"int\": 2}, \"hat\": {\"colour\": 1}}}",
     "1:47: value \"hat\" has unknown type \"colour\""},
};

class SaveFormatPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SaveFormatPlaceTest, TheErrorStartsWithTheLineAndColumn) {
    DecodeResult decoded = DecodeStore(GetParam().text);
    EXPECT_EQ(decoded.error.rfind(GetParam().start, 0), 0u) << decoded.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFormatPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vellmark::SaveManager
