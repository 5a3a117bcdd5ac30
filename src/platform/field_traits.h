/*
 * Converts component fields to and from JSON with one specialisation per type, so code that
 * handles fields can stay generic over what they hold. The specialisations share one set of static
 * members: a flag for values that refer to scene nodes, a type name, a writer and a reader. A type
 * without a specialisation does not compile, since the primary template is only declared. Readers
 * of names and node paths look them up through the ContentContext, while those of plain values
 * ignore it. The two node specialisations add remap, which swaps each node for the one a map
 * gives.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/content_context.h"
#include "platform/math_types.h"
#include "platform/scene_node.h"

namespace zipai {

struct AnimationClipSet;

// How a field's value travels between content (JSON) and the component. A game type that content
// configures specialises this next to its own declaration. fromJson returns "" or a one-line reason.
template <class V>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "bool"; }
    static nlohmann::json toJson(bool v) { return v; }
    static std::string fromJson(const nlohmann::json& j, bool& out, const ContentContext&) {
        // Nothing is coerced: 0, 1 and "true" are refused, and out keeps its value.
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
};

template <>
struct FieldTraits<int> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "int"; }
    static nlohmann::json toJson(int v) { return v; }
    static std::string fromJson(const nlohmann::json& j, int& out, const ContentContext&) {
        if (j.is_number_integer()) {
            // Read as 64 bits and compared before narrowing, so 3000000000 is refused instead of
            // wrapping to a negative int.
            auto v = j.get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) return "expected a 32-bit whole number";
            out = static_cast<int>(v);
            return {};
        }
        // A number written with a fraction or an exponent parses as a float yet can still be
        // whole: 5.0 and 1e3 are taken as 5 and 1000, while 2.5 is refused because its floor is 2.
        // The range is tested before the cast, since converting a double that int cannot hold is
        // undefined behaviour.
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) {
                out = static_cast<int>(d);
                return {};
            }
        }
        return "expected a whole number";
    }
};

template <>
struct FieldTraits<float> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "float"; }
    // JSON cannot express infinity or NaN, so both are written as null.
    static nlohmann::json toJson(float v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); }
    static std::string fromJson(const nlohmann::json& j, float& out, const ContentContext&) {
        // Whole numbers pass this test too, so 3 reads as 3.0.
        if (!j.is_number()) return "expected a number";
        out = j.get<float>();
        return {};
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "string"; }
    static nlohmann::json toJson(const std::string& v) { return v; }
    static std::string fromJson(const nlohmann::json& j, std::string& out, const ContentContext&) {
        if (!j.is_string()) return "expected a text";
        out = j.get<std::string>();
        return {};
    }
};

template <>
struct FieldTraits<std::vector<std::string>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "strings"; }
    static nlohmann::json toJson(const std::vector<std::string>& v) { return v; }
    static std::string fromJson(const nlohmann::json& j, std::vector<std::string>& out,
                                const ContentContext&) {
        if (!j.is_array()) return "expected an array of texts";
        // The old list is dropped only once the value is known to be an array. An item refused
        // later leaves the texts read before it in out.
        out.clear();
        for (const auto& e : j) {
            if (!e.is_string()) return "expected an array of texts";
            out.push_back(e.get<std::string>());
        }
        return {};
    }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "vec2"; }
    static nlohmann::json toJson(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
    static std::string fromJson(const nlohmann::json& j, Vec2& out, const ContentContext&) {
        // The length is tested first, so both items exist by the time they are looked at; out
        // changes only when both are numbers.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return "expected [x, y]";
        out = {j[0].get<float>(), j[1].get<float>()};
        return {};
    }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "vec3"; }
    static nlohmann::json toJson(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static std::string fromJson(const nlohmann::json& j, Vec3& out, const ContentContext&) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return "expected [x, y] or [x, y, z]";
        for (const auto& e : j)
            if (!e.is_number()) return "expected [x, y] or [x, y, z]";
        // Two numbers set z to 0 rather than keeping the old one: [3, 4] gives (3, 4, 0).
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
        return {};
    }
};

// Colours are written "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with components 0..1.
template <>
struct FieldTraits<Color> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "color"; }
    // Alpha is written even when it is 1, so the array has four numbers whichever form the colour
    // was read from.
    static nlohmann::json toJson(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
    static std::string fromJson(const nlohmann::json& j, Color& out, const ContentContext&);
};

template <>
struct FieldTraits<SceneNode> {
    // Goes together with remap below: a type that sets this to true has to provide one.
    static constexpr bool holdsNodes = true;
    static const char* typeName() { return "node"; }
    // An empty node is written as null, which fromJson turns back into an empty node.
    static nlohmann::json toJson(const SceneNode& n) {
        return n ? nlohmann::json(n.path()) : nlohmann::json();
    }
    static std::string fromJson(const nlohmann::json& j, SceneNode& out, const ContentContext& ctx) {
        // null is a valid value that clears the reference, so the context is not asked and no
        // error is given.
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a node path";
        std::string error;
        // out takes whatever the lookup returns, even when it fails; only the returned text tells
        // the two cases apart.
        out = ctx.node(j.get<std::string>(), error);
        return error;
    }
    // map is called with the node held now and its result is stored unconditionally, so it must
    // also return an answer for nodes that are to stay as they are.
    template <class Map>
    static void remap(SceneNode& n, const Map& map) {
        n = map(n);
    }
};

// A list of nodes (content: an array of node paths); clones remap the ones inside the cloned subtree.
template <>
struct FieldTraits<std::vector<SceneNode>> {
    static constexpr bool holdsNodes = true;
    static const char* typeName() { return "nodes"; }
    // Empty nodes are kept as null items, so each node stays at its index.
    static nlohmann::json toJson(const std::vector<SceneNode>& v) {
        auto j = nlohmann::json::array();
        for (const auto& n : v)
            j.push_back(FieldTraits<SceneNode>::toJson(n));
        return j;
    }
    static std::string fromJson(const nlohmann::json& j, std::vector<SceneNode>& out,
                                const ContentContext& ctx) {
        if (!j.is_array()) return "expected an array of node paths";
        // Filled aside and moved into out at the end, so a refused item leaves the old list whole.
        std::vector<SceneNode> nodes;
        for (size_t i = 0; i < j.size(); ++i) {
            SceneNode n;
            // Items follow the rules of a single node, so null is allowed and gives an empty
            // entry.
            std::string error = FieldTraits<SceneNode>::fromJson(j[i], n, ctx);
            // The index counts from 0: a number in third place gives "item 2: expected a node
            // path".
            if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
            nodes.push_back(n);
        }
        out = std::move(nodes);
        return {};
    }
    template <class Map>
    static void remap(std::vector<SceneNode>& v, const Map& map) {
        // Nodes are replaced in place, so the length and order of the list stay the same.
        for (auto& n : v)
            n = map(n);
    }
};

template <>
struct FieldTraits<Sprite> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "sprite"; }
    static nlohmann::json toJson(const Sprite& s) { return s ? nlohmann::json(s.name()) : nlohmann::json(); }
    static std::string fromJson(const nlohmann::json& j, Sprite& out, const ContentContext& ctx) {
        // As with nodes, null means no sprite and matches what toJson writes for an empty one; a
        // name has to be looked up.
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a sprite name";
        std::string error;
        out = ctx.sprite(j.get<std::string>(), error);
        return error;
    }
};

template <>
struct FieldTraits<SoundClip> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "sound"; }
    // Only the clip's name is written, and fromJson finds the clip again by that name through the
    // context.
    static nlohmann::json toJson(const SoundClip& s) {
        return s ? nlohmann::json(s.name()) : nlohmann::json();
    }
    static std::string fromJson(const nlohmann::json& j, SoundClip& out, const ContentContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a sound clip name";
        std::string error;
        out = ctx.sound(j.get<std::string>(), error);
        return error;
    }
};

// A list of sprites: either an array of sprite names, or the name of a picture bank table
// (a table with the column "sprite").
template <>
struct FieldTraits<std::vector<Sprite>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "sprites"; }
    // Writes an array of names even when the list was read from a table, since the vector does not
    // record where its sprites came from.
    static nlohmann::json toJson(const std::vector<Sprite>& v) {
        auto j = nlohmann::json::array();
        for (const auto& s : v)
            j.push_back(s ? nlohmann::json(s.name()) : nlohmann::json());
        return j;
    }
    static std::string fromJson(const nlohmann::json& j, std::vector<Sprite>& out, const ContentContext& ctx);
};

// A value held through a shared pointer, read and written by the rules of V and under V's type
// name, so content looks the same as for a plain V.
template <class V>
struct FieldTraits<std::shared_ptr<V>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return FieldTraits<V>::typeName(); }
    static nlohmann::json toJson(const std::shared_ptr<V>& v) {
        // A null pointer is written as an empty array, whatever V is.
        return v ? FieldTraits<V>::toJson(*v) : nlohmann::json::array();
    }
    static std::string fromJson(const nlohmann::json& j, std::shared_ptr<V>& out, const ContentContext& ctx) {
        // Reads into a new object rather than the one out points to, so other holders of the old
        // object see no change. out is switched over only on success and otherwise keeps its old
        // pointer.
        auto value = std::make_shared<V>();
        std::string error = FieldTraits<V>::fromJson(j, *value, ctx);
        if (error.empty()) out = std::move(value);
        return error;
    }
};

}  // namespace zipai
