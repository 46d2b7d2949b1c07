// WriteContext: turns the references and assets held by fields back into file values.
//
// Saving a tree writes references into it as local ids; copying a live object also keeps
// references that lead out of the copied tree (as {"external": n}).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Object;
}

namespace engine::content {

class Asset;

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual nlohmann::ordered_json WriteRef(const Object* target) = 0;  // null for none
    virtual nlohmann::ordered_json WriteAsset(const std::shared_ptr<Asset>& asset) = 0;
};

}  // namespace engine::content
