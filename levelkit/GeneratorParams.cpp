/*
 * Checks generator parameters and carries them to and from JSON. FromJson starts from the
 * defaults, overwrites what the object names and then runs Problem on the result, so an error left
 * empty means that types and values both passed.
 */
#include "levelkit/GeneratorParams.h"

#include <algorithm>

std::string GeneratorParams::Problem() const {
    if (tiles < 1 || tiles > 80) return "tiles must lie in 1 to 80";
    if (layers < 1 || layers > 3) return "layers must lie in 1 to 3";
    if (lengths.empty()) return "lengths must name at least one plank length";
    for (int l : lengths)
        if (l < 2 || l > 6) return "plank lengths must lie in 2 to 6";
    // With the least no larger than the most, one lower and one upper bound keep both in 1 to 3.
    if (screwsMin < 1 || screwsMax > 3 || screwsMin > screwsMax)
        return "screws per plank must lie in 1 to 3, the least first";
    if (directions.empty()) return "directions must name at least one slide direction";
    for (const std::string& d : directions)
        if (d != "Left" && d != "Right" && d != "Up" && d != "Down")
            return "unknown slide direction '" + d + "' (Left, Right, Up or Down)";
    if (chainDepth < 0 || branching < 0) return "chainDepth and branching must be 0 or more";
    return "";
}

// The keys must stay the ones FromJson knows, or it would refuse a written object as having an
// unknown parameter. The ordered type keeps them in this order.
nlohmann::ordered_json GeneratorParams::ToJson() const {
    return {{"tiles", tiles},           {"layers", layers},       {"lengths", lengths},
            {"screwsMin", screwsMin},   {"screwsMax", screwsMax}, {"directions", directions},
            {"chainDepth", chainDepth}, {"branching", branching}, {"seed", seed}};
}

// `error` must come in empty: it is not cleared here, and text already in it would skip the value
// check.
GeneratorParams GeneratorParams::FromJson(const nlohmann::json& json, std::string& error) {
    GeneratorParams p;
    if (!json.is_object()) {
        error = "generator parameters must be an object";
        return p;
    }
    try {
        for (const auto& [key, value] : json.items()) {
            if (key == "tiles")
                p.tiles = value.get<int>();
            else if (key == "layers")
                p.layers = value.get<int>();
            else if (key == "lengths")
                p.lengths = value.get<std::vector<int>>();
            else if (key == "screwsMin")
                p.screwsMin = value.get<int>();
            else if (key == "screwsMax")
                p.screwsMax = value.get<int>();
            else if (key == "directions")
                p.directions = value.get<std::vector<std::string>>();
            else if (key == "chainDepth")
                p.chainDepth = value.get<int>();
            else if (key == "branching")
                p.branching = value.get<int>();
            else if (key == "seed")
                p.seed = value.get<uint32_t>();
            else
                error = "unknown generator parameter '" + key + "'";
        }
    } catch (const nlohmann::json::exception& e) {
        // The first wrong type ends the loop, so later keys keep their defaults while earlier ones
        // stay set.
        error = std::string("a generator parameter has the wrong type: ") + e.what();
    }
    if (error.empty()) error = p.Problem();
    return p;
}
