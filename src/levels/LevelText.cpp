/*
 * Writes a Level as TOML, using the keys and words that readLevel looks up. Root keys come first,
 * then ground, start and bay, then one block for each object, route point and lane. Some values
 * are left out where the reader's default would restore them, so the conditions here and the
 * fallbacks in readObject and readTable have to change together.
 */
#include "levels/LevelText.h"

#include <cstdio>
#include <sstream>

namespace levels {

namespace {

// Rounds to two decimals and trims: 5.50 becomes "5.5", 24.00 becomes "24", and -0.001 goes
// through "-0.00" and "-0" to "0".
std::string num(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(v));
    std::string s = out;
    // The decimal point stops the loop, so 100.00 keeps the zeros of its whole part.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}
std::string pair(Vec2 p) {
    return "[" + num(p.x) + ", " + num(p.y) + "]";
}
// Escapes the two characters that would end or alter a basic TOML string; the rest are copied
// unchanged.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Indexed by the enumerator's value, like the tables below, so the names must follow the enum's
// order. A new enumerator needs its word here and in the reader's table.
const char* kindName(Kind k) {
    static const char* const names[] = {"car",    "taken_bay", "cone",    "cone_row", "wall",     "kerb",
                                        "pillar", "ramp",      "barrier", "bin",      "water",    "drop",
                                        "tree",   "building",  "lamp",    "walker",   "container"};
    return names[static_cast<int>(k)];
}
const char* entryName(Bay::Entry e) {
    static const char* const names[] = {"back", "front", "left", "right"};
    return names[static_cast<int>(e)];
}
const char* surfaceName(Surface s) {
    static const char* const names[] = {"asphalt", "concrete", "grass"};
    return names[static_cast<int>(s)];
}
const char* lightingName(Lighting l) {
    static const char* const names[] = {"day", "dusk", "night"};
    return names[static_cast<int>(l)];
}
const char* vehicleName(Vehicle v) {
    static const char* const names[] = {"own", "van", "truck"};
    return names[static_cast<int>(v)];
}

} // namespace

std::string levelText(const Level& l) {
    std::ostringstream o;
    // The stars are an inline table, which leaves the root table open for the vehicle key after
    // it.
    o << "world = " << quoted(l.world) << "\nnumber = " << l.number << "\nname = " << quoted(l.name)
      << "\nlesson = " << quoted(l.lesson) << "\nhits = " << l.hits
      << "\nintro = " << num(static_cast<float>(l.intro)) << "\nmargin = " << num(l.margin)
      << "\nlighting = " << quoted(lightingName(l.lighting)) << "\nstars = { centre = " << num(l.starCentre)
      << ", skew = " << num(l.starSkew) << " }\n";
    // Has to precede [ground]: a key written after a table header belongs to that table.
    if (l.vehicle != Vehicle::Own)
        o << "vehicle = " << quoted(vehicleName(l.vehicle)) << '\n';
    o << "\n[ground]\ncentre = " << pair(l.groundCentre) << "\nsize = " << pair(l.groundSize)
      << "\nsurface = " << quoted(surfaceName(l.surface)) << "\nwalls = " << (l.walls ? "true" : "false")
      << '\n';
    o << "\n[start]\nat = " << pair(l.start) << "\nyaw = " << num(l.startYaw) << '\n';
    o << "\n[bay]\nat = " << pair(l.bay.at) << "\nyaw = " << num(l.bay.yaw)
      << "\nwidth = " << num(l.bay.width) << "\ndepth = " << num(l.bay.depth)
      << "\nentry = " << quoted(entryName(l.bay.entry)) << '\n';
    for (const Object& ob : l.objects) {
        o << "\n[[object]]\nkind = " << quoted(kindName(ob.kind)) << "\nat = " << pair(ob.at);
        // These are the two kinds for which the reader demands a `to`; for others it falls back to
        // `at`.
        if (ob.kind == Kind::ConeRow || ob.kind == Kind::Walker)
            o << "\nto = " << pair(ob.to);
        if (ob.kind == Kind::ConeRow)
            o << "\nspacing = " << num(ob.spacing);
        // A yaw of 0 and a size of 1 by 1 are what the reader assumes, so they are not written.
        if (ob.yaw != 0)
            o << "\nyaw = " << num(ob.yaw);
        if (ob.size.x != 1 || ob.size.y != 1)
            o << "\nsize = " << pair(ob.size);
        if (ob.kind == Kind::Building || ob.kind == Kind::Container)
            o << "\nheight = " << num(ob.height);
        if (ob.kind == Kind::Car || ob.kind == Kind::TakenBay || ob.kind == Kind::Walker ||
            ob.kind == Kind::Container)
            o << "\npaint = " << ob.paint;
        o << '\n';
    }
    o << "\n# The autopilot's way in: km/h towards each point, negative on a reverse leg.\n";
    for (const RoutePoint& r : l.route)
        o << "[[route]]\nat = " << pair(r.at) << "\nkmh = " << num(r.kmh) << '\n';
    // Each lane fits on one line, as in points = [[0, 0], [0, 20]].
    for (const auto& lane : l.lanes) {
        o << "\n[[lane]]\npoints = [";
        for (std::size_t i = 0; i < lane.size(); ++i)
            o << (i ? ", " : "") << pair(lane[i]);
        o << "]\n";
    }
    return o.str();
}

} // namespace levels
