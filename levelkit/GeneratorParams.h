// GeneratorParams: what the level generator is asked for. A generated level file carries
// them (its top-level "comment"), so the same parameters and seed make the same level again.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct GeneratorParams {
    int tiles = 8;
    int layers = 2;                        // 1 to 3: a screw reaches two layers down
    std::vector<int> lengths = {2, 3, 4};  // plank lengths, 2 to 6 (templates/PlankN)
    int screwsMin = 1;                     // per plank, 1 to 3
    int screwsMax = 2;
    std::vector<std::string> directions = {"Left", "Right", "Up", "Down"};  // slide ways
    int chainDepth = 0;  // wanted longest chain of "must leave first", within 1; 0: any
    int branching = 0;   // wanted most tiles one tile holds up, within 1; 0: any
    uint32_t seed = 1;

    // The first problem with the values, or empty when they make sense.
    std::string Problem() const;

    nlohmann::ordered_json ToJson() const;
    // Missing keys keep their defaults; a key of the wrong type is an error in `error`.
    static GeneratorParams FromJson(const nlohmann::json& json, std::string& error);
};
