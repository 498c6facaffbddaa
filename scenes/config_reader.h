// Reads optional values from a JSON configuration asset: a value of the wrong
// kind keeps the default and is logged with the asset's label.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/tables/block_config.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/platform/resources.h"

namespace cubemerge {

class ConfigReader {
public:
    using Json = nlohmann::ordered_json;

    ConfigReader(const char* logContext, std::string label) : context_(logContext), label_(std::move(label)) {}

    // The asset named by the label, read whole; null (logged, naming what is
    // used instead: fallback) when it is missing or not an object.
    std::shared_ptr<const Json> document(const char* fallback) const {
        auto doc = eng::resources::loadJson(label_);
        if (doc && doc->is_object()) return doc;
        eng::log::warnf(context_, "{} is missing or not an object; {}", label_, fallback);
        return nullptr;
    }

    // The object under key, or an empty object.
    static const Json& section(const Json& root, const char* key) {
        static const Json empty = Json::object();
        auto it = root.find(key);
        return it != root.end() && it->is_object() ? *it : empty;
    }

    void readFloat(const Json& j, const char* key, float& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number()) return keep(key, "is not a number");
        out = it->get<float>();
    }

    void readColor(const Json& j, const char* key, eng::Color& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        eng::Color c;
        if (!it->is_string() || !ParseHexColor(it->get<std::string>(), c)) return keep(key, "is not a #RRGGBB colour");
        out = c;
    }

    // True when the value was there and read.
    bool readVec3(const Json& j, const char* key, eng::Vec3& out) const {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            keep(key, "is not three numbers");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    }

    // Logs that key's value is unusable ("<label>: "<key>" <why>; the default is kept").
    void keep(const char* key, const char* why) const {
        eng::log::warnf(context_, "{}: \"{}\" {}; the default is kept", label_, key, why);
    }

    const char* context() const { return context_; }
    const std::string& label() const { return label_; }

private:
    const char* context_;
    std::string label_;
};

}  // namespace cubemerge
