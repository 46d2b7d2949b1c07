// The error a switch raises when an enum value lies outside its members. Its message names
// the parameter and carries the value, so the engine's log of the failure shows both.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace CurrencySystem {

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, int64_t actualValue)
        : std::out_of_range(
              "Specified argument was out of the range of valid values. (Parameter '" + paramName +
              "') Actual value was " + std::to_string(actualValue) + "."),
          paramName_(std::move(paramName)),
          actualValue_(actualValue) {}

    const std::string& ParamName() const { return paramName_; }
    int64_t ActualValue() const { return actualValue_; }

private:
    std::string paramName_;
    int64_t actualValue_;
};

}  // namespace CurrencySystem
