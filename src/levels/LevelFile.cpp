/*
 * Turns TOML text into a Level, or into the first fault met on the way. readLevelFile loads the
 * bytes for readLevel, which screens them, parses them, has readTable fill the Level through small
 * Reader objects and hands the result to checkLevel. A missing or wrong field throws a Fault from
 * wherever it is noticed; readLevel catches it and adds the file name. Readers refer into the
 * parsed tree, so that tree has to live until readTable returns.
 */
#include "levels/LevelFile.h"

// Both switches must stand before the include. With exceptions off, toml::parse returns a result
// holding a table or an error, which readLevel tests.
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace levels {

std::string LevelError::text() const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
}

namespace {

// Nothing in a level is further than this from the origin, or larger: a typo, not a design.
constexpr float kFar = 1000;

// Searched both ways: readObject goes from word to kind, kindName from kind to word. A kind
// without an entry here is refused as unknown.
constexpr std::array<std::pair<const char*, Kind>, 17> kKinds = {{
    {"car", Kind::Car},
    {"taken_bay", Kind::TakenBay},
    {"cone", Kind::Cone},
    {"cone_row", Kind::ConeRow},
    {"wall", Kind::Wall},
    {"kerb", Kind::Kerb},
    {"pillar", Kind::Pillar},
    {"ramp", Kind::Ramp},
    {"barrier", Kind::Barrier},
    {"bin", Kind::Bin},
    {"water", Kind::Water},
    {"drop", Kind::Drop},
    {"tree", Kind::Tree},
    {"building", Kind::Building},
    {"lamp", Kind::Lamp},
    {"walker", Kind::Walker},
    {"container", Kind::Container},
}};

// Thrown inside the reader only, caught at its door: the first fault ends the read.
struct Fault {
    int line;
    std::string what;
};

int lineOf(const toml::node& n) {
    return static_cast<int>(n.source().begin.line);
}

// Typed look-ups in one table. A getter given a fallback makes its key optional; without one, a
// missing key is a fault. The table is held by reference and must outlive the Reader.
class Reader {
public:
    explicit Reader(const toml::table& t) : table_(t) {}

    const toml::node* find(const char* key) const { return table_.get(key); }
    int line() const { return lineOf(table_); }

    // A null node stands for something missing, so the fault takes the line of the table that
    // should have held it. Being noreturn, it lets getters end on a call to it without returning a
    // value.
    [[noreturn]] void fail(const toml::node* at, const std::string& what) const {
        throw Fault{at ? lineOf(*at) : line(), what};
    }

    std::string text(const char* key, std::optional<std::string> fallback = std::nullopt) const {
        const toml::node* n = find(key);
        if (!n) {
            if (fallback)
                return *fallback;
            fail(nullptr, std::string("missing '") + key + "'");
        }
        if (!n->is_string())
            fail(n, std::string("'") + key + "' is not a text in quotes");
        return std::string(*n->value<std::string_view>());
    }

    // The range applies to a value from the file; a fallback is returned as it is. Passing
    // std::nullopt makes the key required.
    float number(const char* key, std::optional<float> fallback, float min = -kFar, float max = kFar) const {
        const toml::node* n = find(key);
        if (!n) {
            if (fallback)
                return *fallback;
            fail(nullptr, std::string("missing '") + key + "'");
        }
        return numberOf(*n, key, min, max);
    }

    // The lower limit holds for both coordinates, which is how a size is kept above zero; the
    // upper one stays at kFar.
    Vec2 point(const char* key, std::optional<Vec2> fallback = std::nullopt, float min = -kFar) const {
        const toml::node* n = find(key);
        if (!n) {
            if (fallback)
                return *fallback;
            fail(nullptr, std::string("missing '") + key + "'");
        }
        return pointOf(*n, key, min);
    }

    bool flag(const char* key, bool fallback) const {
        const toml::node* n = find(key);
        if (!n)
            return fallback;
        if (!n->is_boolean())
            fail(n, std::string("'") + key + "' is not true or false");
        return *n->value<bool>();
    }

    const toml::table& table(const char* key) const {
        const toml::node* n = find(key);
        if (!n)
            fail(nullptr, std::string("missing [") + key + "]");
        if (!n->is_table())
            fail(n, std::string("'") + key + "' is not a table");
        return *n->as_table();
    }

    // A missing list comes back as null and is no fault here: objects and lanes may be absent,
    // while readTable itself insists on a route.
    const toml::array* array(const char* key) const {
        const toml::node* n = find(key);
        if (n && !n->is_array())
            fail(n, std::string("'") + key + "' is not a list");
        return n ? n->as_array() : nullptr;
    }

    template <class E, std::size_t N>
    E choice(const char* key, const std::array<std::pair<const char*, E>, N>& names, E fallback) const {
        const toml::node* n = find(key);
        if (!n)
            return fallback;
        const std::string word = text(key);
        for (auto& [name, value] : names)
            if (word == name)
                return value;
        // Reached when no name matched; the fault lists the accepted words, such as "day, dusk,
        // night".
        std::string known;
        for (auto& [name, value] : names)
            known += (known.empty() ? "" : ", ") + std::string(name);
        fail(n, "unknown " + std::string(key) + " '" + word + "' (one of: " + known + ")");
    }

    // Static, as is pointOf, because elements of a list have no key to look up; the caller
    // supplies the name for the message.
    static float numberOf(const toml::node& n, const std::string& what, float min = -kFar, float max = kFar) {
        // The conversion takes integers too, so 3 and 3.0 read alike.
        std::optional<double> v = n.value<double>();
        if (!v || !n.is_number())
            throw Fault{lineOf(n), "'" + what + "' is not a number"};
        // TOML can spell nan and inf. A nan would slip through both comparisons, so finiteness is
        // tested separately.
        if (!std::isfinite(*v) || *v < min || *v > max)
            throw Fault{lineOf(n), "'" + what + "' is out of range (" + num(min) + " to " + num(max) + ")"};
        return static_cast<float>(*v);
    }

    // The second number is a z but is stored in Vec2's y: [3, 24] gives x = 3, y = 24. Code using
    // these points reads y as z.
    static Vec2 pointOf(const toml::node& n, const std::string& what, float min = -kFar) {
        const toml::array* a = n.as_array();
        if (!a || a->size() != 2)
            throw Fault{lineOf(n), "'" + what + "' is not a pair [x, z]"};
        return {numberOf(*a->get(0), what, min), numberOf(*a->get(1), what, min)};
    }

private:
    // A stream prints limits briefly, 0.5 as "0.5", where std::to_string would give "0.500000".
    static std::string num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    const toml::table& table_;
};

// A list such as object = [1, 2] is valid TOML, so each entry is checked before a Reader is put on
// it.
const toml::table& tableAt(const toml::node& n, const char* list) {
    if (!n.is_table())
        throw Fault{lineOf(n), std::string("an entry of '") + list + "' is not a table"};
    return *n.as_table();
}

Object readObject(const toml::table& t) {
    Reader r(t);
    Object o;
    // Kept in the object because checkLevel runs on the Level alone and needs a line for its
    // fault.
    o.line = r.line();
    const toml::node* kindNode = r.find("kind");
    if (!kindNode)
        r.fail(nullptr, "object without a 'kind'");
    const std::string kind = r.text("kind");
    bool known = false;
    for (auto& [name, value] : kKinds)
        if (kind == name) {
            o.kind = value;
            known = true;
        }
    if (!known)
        r.fail(kindNode, "unknown kind '" + kind + "'");
    o.at = r.point("at");
    const bool needsTo = o.kind == Kind::ConeRow || o.kind == Kind::Walker;
    // Other kinds get their own position as `to`, so checkLevel can test both ends of an object
    // without asking its kind.
    o.to = needsTo ? r.point("to") : r.point("to", o.at);
    o.yaw = r.number("yaw", 0, -360, 360);
    o.size = r.point("size", Vec2{1, 1}, 0.05f);
    o.spacing = r.number("spacing", 3, 0.5f, 100);
    // The default depends on the kind, which therefore has to be read first: 2.6 for a container,
    // 8 for the rest.
    o.height = r.number("height", o.kind == Kind::Container ? 2.6f : 8.0f, 0.1f, 100);
    o.paint = static_cast<int>(r.number("paint", 0, 0, 4));
    return o;
}

constexpr std::array<std::pair<const char*, Surface>, 3> kSurfaces = {
    {{"asphalt", Surface::Asphalt}, {"concrete", Surface::Concrete}, {"grass", Surface::Grass}}};
constexpr std::array<std::pair<const char*, Lighting>, 3> kLightings = {
    {{"day", Lighting::Day}, {"dusk", Lighting::Dusk}, {"night", Lighting::Night}}};
constexpr std::array<std::pair<const char*, Bay::Entry>, 4> kEntries = {{{"back", Bay::Entry::Back},
                                                                         {"front", Bay::Entry::Front},
                                                                         {"left", Bay::Entry::Left},
                                                                         {"right", Bay::Entry::Right}}};
constexpr std::array<std::pair<const char*, Vehicle>, 3> kVehicles = {
    {{"own", Vehicle::Own}, {"van", Vehicle::Van}, {"truck", Vehicle::Truck}}};

// Reads fields in a fixed order, which decides the fault reported when a file has several. The
// Level leaves here without its file name; readLevel sets that.
Level readTable(const toml::table& root) {
    Reader r(root);
    Level l;
    l.world = r.text("world");
    // Whole-number fields go through float and the cast drops a fraction: 2.7 becomes 2.
    l.number = static_cast<int>(r.number("number", std::nullopt, 1, 999));
    // World "lot" with number 3 gives the id "lot:3".
    l.id = l.world + ":" + std::to_string(l.number);
    l.name = r.text("name");
    l.lesson = r.text("lesson");
    l.hits = static_cast<int>(r.number("hits", 5, 1, 5));
    l.intro = r.number("intro", 6, 1, 20);
    l.margin = r.number("margin", 0.5f, 0, 10);
    l.lighting = r.choice("lighting", kLightings, Lighting::Day);
    l.vehicle = r.choice("vehicle", kVehicles, Vehicle::Own);
    // Without a stars table both limits keep the values a new Level has; with one, each key may
    // still be left out.
    if (const toml::node* stars = r.find("stars")) {
        if (!stars->is_table())
            r.fail(stars, "'stars' is not a table");
        Reader s(*stars->as_table());
        l.starCentre = s.number("centre", 0.6f, 0.1f, 5);
        l.starSkew = s.number("skew", 8, 1, 45);
    }

    Reader ground(r.table("ground"));
    l.groundCentre = ground.point("centre", Vec2{0, 0});
    l.groundSize = ground.point("size", std::nullopt, 10);
    l.surface = ground.choice("surface", kSurfaces, Surface::Asphalt);
    l.walls = ground.flag("walls", true);

    Reader start(r.table("start"));
    l.start = start.point("at");
    l.startYaw = start.number("yaw", 0, -360, 360);

    // Tested ahead of table(), whose own message would not say why a bay is needed.
    if (!r.find("bay"))
        r.fail(nullptr, "missing [bay]: a level needs a bay to park in");
    Reader bay(r.table("bay"));
    l.bay.at = bay.point("at");
    l.bay.yaw = bay.number("yaw", 0, -360, 360);
    l.bay.width = bay.number("width", 5.5f, 2.5f, 20);
    l.bay.depth = bay.number("depth", 8, 4, 30);
    l.bay.entry = bay.choice("entry", kEntries, Bay::Entry::Back);

    if (const toml::array* objects = r.array("object"))
        for (const toml::node& n : *objects)
            l.objects.push_back(readObject(tableAt(n, "object")));
    const toml::array* route = r.array("route");
    // A null route makes the fault point at the root table; an empty list has a line of its own.
    if (!route || route->empty())
        r.fail(route, "missing [[route]]: the autopilot's way to the bay");
    for (const toml::node& n : *route) {
        Reader p(tableAt(n, "route"));
        // The sign is the direction of travel, so -4 means reversing at 4. Zero lies inside the
        // range and is refused separately.
        const float kmh = p.number("kmh", std::nullopt, -20, 60);
        if (kmh == 0)
            p.fail(p.find("kmh"), "'kmh' is 0: a route point needs a speed (negative to reverse)");
        l.route.push_back({p.point("at"), kmh});
    }
    if (const toml::array* lanes = r.array("lane"))
        for (const toml::node& n : *lanes) {
            Reader lane(tableAt(n, "lane"));
            const toml::array* points = lane.array("points");
            // Two points are the least that make a line.
            if (!points || points->size() < 2)
                lane.fail(nullptr, "a lane needs 'points' with two or more [x, z]");
            std::vector<Vec2> path;
            for (const toml::node& p : *points)
                path.push_back(Reader::pointOf(p, "points"));
            l.lanes.push_back(std::move(path));
        }
    return l;
}

// The ground is a rectangle along the axes, edges included. With centre (0, 20) and size (40, 60),
// x runs from -20 to 20 and z from -10 to 50.
bool onGround(const Level& l, Vec2 p) {
    return std::abs(p.x - l.groundCentre.x) <= l.groundSize.x * 0.5f &&
           std::abs(p.y - l.groundCentre.y) <= l.groundSize.y * 0.5f;
}

const char* kindName(Kind k) {
    for (auto& [name, value] : kKinds)
        if (value == k)
            return name;
    return "?";
}

} // namespace

// Works on any Level, parsed or built in code, and stops at the first fault. Objects carry a line;
// the other faults use 0, which text() leaves out.
std::optional<LevelError> checkLevel(const Level& l) {
    auto fault = [&l](int line, std::string what) { return LevelError{l.file, line, std::move(what)}; };
    if (!onGround(l, l.start))
        return fault(0, "the start is outside the ground");
    if (!onGround(l, l.bay.at))
        return fault(0, "the bay is outside the ground");
    for (const Object& o : l.objects)
        if (!onGround(l, o.at) || !onGround(l, o.to))
            return fault(o.line, std::string("a ") + kindName(o.kind) + " is outside the ground");
    for (const RoutePoint& p : l.route)
        if (!onGround(l, p.at))
            return fault(0, "a route point is outside the ground");
    // Must come before back() below, which is undefined on an empty vector.
    if (l.route.empty())
        return fault(0, "the route is empty");
    // The last point may lie as far from the bay's centre as its longer side, whatever the yaw.
    // For a 5.5 by 8 bay, an offset of (3, 4) is 5 away and passes; (6, 8) is 10 away and fails.
    const Vec2 end = l.route.back().at - l.bay.at;
    if (std::hypot(end.x, end.y) > std::max(l.bay.width, l.bay.depth))
        return fault(0, "the route does not end in the bay");
    return std::nullopt;
}

ReadResult readLevel(std::string_view text, const std::string& file) {
    ReadResult out;
    // Plain ASCII only: the TOML reader of Debian 12 (toml++ 3.3) reaches undefined behaviour on
    // some non-ASCII characters where it looks for white space (found by the level fuzzer).
    int line = 1;
    for (char c : text) {
        // Where char is signed, such bytes are negative and would not compare as 0x80 or more
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.error = LevelError{file, line, "only plain ASCII text is allowed in a level file"};
            return out;
        }
        // Counted after the test, so a fault names the line the byte stands on.
        line += c == '\n';
    }
    toml::parse_result parsed = toml::parse(text, file);
    if (!parsed) {
        const toml::parse_error& e = parsed.error();
        out.error = LevelError{file, static_cast<int>(e.source().begin.line), std::string(e.description())};
        return out;
    }
    try {
        Level level = readTable(parsed.table());
        // Set before checkLevel, which copies the name into its faults.
        level.file = file;
        if (auto fault = checkLevel(level)) {
            out.error = std::move(fault);
            return out;
        }
        // Filled last, so a result holds either a level or an error.
        out.level = std::move(level);
    } catch (const Fault& f) {
        out.error = LevelError{file, f.line, f.what};
    }
    return out;
}

ReadResult readLevelFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReadResult out;
        out.error = LevelError{path, 0, "cannot be read"};
        return out;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parses and is then refused for its missing 'world'.
    text << in.rdbuf();
    return readLevel(text.str(), path);
}

} // namespace levels
