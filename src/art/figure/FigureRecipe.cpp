/*
 * Loads the JSON recipes of assets/figure/ into one Library of plain data: skeleton and body
 * parts, looks, hair, outfits and clips. Library::Load reads the files one by one, and a file that
 * is missing or unparsable is logged and leaves its section empty. ParseBody must finish the bones
 * before the parts, because weights and influences are stored as bone indices found by name.
 * Left-hand bones get their right-hand twins here, as do parts marked for mirroring, all by way of
 * LeftToRight. Library::Default shares one loaded copy between callers.
 */
#include "art/figure/FigureRecipe.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>

#include "engine/assets/AssetFolder.h"

namespace art::figure {
namespace {

// The position in this list is the zone's number, so entries must not be reordered. Hands, arms
// and legs go left before right, but the feet go right before left; look zones up by name instead
// of computing an offset between sides.
const std::array<std::string, kZoneCount> kZoneNames = {
    "Main_Body",    "Shirt_Body",  "Skirt_Body",  "Arm_L_1_Main", "Arm_L_2_Main", "Arm_R_1_Main",
    "Arm_R_2_Main", "Hand_L_Main", "Hand_R_Main", "Leg_L_1_Main", "Leg_L_2_Main", "Leg_R_1_Main",
    "Leg_R_2_Main", "Foot_R_Main", "Foot_L_Main", "Arm_L_1_Skin", "Arm_L_2_Skin", "Arm_R_1_Skin",
    "Arm_R_2_Skin", "Hand_L_Skin", "Hand_R_Skin", "Leg_L_1_Skin", "Leg_L_2_Skin", "Leg_R_1_Skin",
    "Leg_R_2_Skin", "Foot_R_Skin", "Foot_L_Skin", "Face",         "Head_Skin"};

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    return ReadRecipe(file, "Figure");
}

// Returns -1 for anything but a hex digit, which ParseColor takes as a reason to use its fallback.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a single "bone" with weight 1, a "bones" object of name and weight, or both added
// together. Names the skeleton lacks are dropped, and the weights are not scaled here to sum to 1.
Weights ParseWeights(const nlohmann::json& key, const Body& body) {
    Weights w;
    if (auto b = key.find("bone"); b != key.end() && b->is_string()) {
        const int i = body.Bone(b->get<std::string>());
        if (i >= 0) w[i] = 1;
    }
    if (auto bs = key.find("bones"); bs != key.end() && bs->is_object())
        for (auto& [name, v] : bs->items()) {
            const int i = body.Bone(name);
            if (i >= 0 && v.is_number()) w[i] += v.get<float>();
        }
    return w;
}

// Falls back to the first entry for an unknown name, so the result is null only when the list is
// empty. The pointer refers into the list and lives no longer than it does.
template <class T>
const T* ByName(const std::vector<T>& list, std::string_view name) {
    for (const T& t : list)
        if (t.name == name) return &t;
    return list.empty() ? nullptr : &list.front();
}

}  // namespace

// Renames the first "_L_" or else a trailing "_L": "Arm_L_1_Main" becomes "Arm_R_1_Main" and
// "Hand_L" becomes "Hand_R". Any other name, including one already on the right, comes back
// unchanged, which lets callers pass centre bones such as "Hips" through it.
std::string LeftToRight(std::string name) {
    for (const char* from : {"_L_", "_L"}) {
        const auto at = name.find(from);
        if (at == std::string::npos) continue;
        const std::string_view f(from);
        if (f == "_L" && at + 2 != name.size()) continue;  // only a trailing "_L"
        name.replace(at, f.size(), f == "_L_" ? "_R_" : "_R");
        return name;
    }
    return name;
}

std::optional<nlohmann::json> ReadRecipe(const std::filesystem::path& file, std::string_view who) {
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("{}: {} is missing", who, file.string());
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; a syntax error then shows up as a discarded
    // value.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        spdlog::error("{}: {} is not valid JSON", who, file.string());
        return std::nullopt;
    }
    return j;
}

// Returns a reference, so a number out of range needs a string that outlives the call.
const std::string& ZoneName(int zone) {
    static const std::string none;
    return zone >= 0 && zone < kZoneCount ? kZoneNames[static_cast<std::size_t>(zone)] : none;
}

int ZoneOf(std::string_view name) {
    for (int i = 0; i < kZoneCount; ++i)
        if (kZoneNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Pairs a covered limb zone with the bare one by name: zone 10, "Leg_L_2_Main", gives 22,
// "Leg_L_2_Skin". Torso zones, the head and zones that are already skin give -1.
int SkinZoneUnder(int zone) {
    const std::string& n = ZoneName(zone);
    const auto at = n.rfind("_Main");
    if (at == std::string::npos || at + 5 != n.size() || n == "Main_Body") return -1;
    return ZoneOf(n.substr(0, at) + "_Skin");
}

// The index is what weights and influences store, so the bone list must keep its order once parts
// have been parsed.
int Body::Bone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives callers something to loop over even if the key is absent or of another type. The result
// refers into j when the key is found, so j must outlive it.
const nlohmann::json& ArrayField(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

const nlohmann::json& ObjectField(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!j.is_object()) return empty;
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

// Takes an array of three or more numbers, used as they are, or "#RRGGBB" with an optional "AA".
// Alpha is 1 if not given. A malformed string yields the whole fallback, whereas a non-number
// inside an array just becomes 0.
glm::vec4 ParseColor(const nlohmann::json& j, glm::vec4 fallback) {
    if (j.is_array() && j.size() >= 3) {
        glm::vec4 c(1);
        for (std::size_t i = 0; i < std::min<std::size_t>(4, j.size()); ++i)
            c[static_cast<int>(i)] = j[i].is_number() ? j[i].get<float>() : 0;
        return c;
    }
    if (!j.is_string()) return fallback;
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return fallback;
    if (s[0] != '#') return fallback;
    glm::vec4 c(1);
    // i steps over digit pairs behind the '#', so i / 2 is the channel. "#FF8000" gives 1, 128 /
    // 255 = 0.502 and 0. Seven characters stop after three channels, nine after four.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return fallback;
        c[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return c;
}

// All or nothing: unless there are exactly three numbers, the whole fallback is returned.
glm::vec3 ParseVec3(const nlohmann::json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) return fallback;
    for (auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

TubeShape ParseTube(const nlohmann::json& j, const Body& body) {
    TubeShape t;
    t.segments = j.value("segments", 16);
    t.steps = j.value("steps", 4);
    t.side = ParseVec3(j.value("side", nlohmann::json()), {1, 0, 0});
    t.capStart = j.value("capStart", true);
    t.capEnd = j.value("capEnd", true);
    t.fold = j.value("fold", 0.0f);
    t.folds = j.value("folds", 12);
    t.squareness = j.value("squareness", 0.0f);
    t.inflate = j.value("inflate", 0.0f);
    // An unknown zone name ends up as zone 0, "Main_Body", so the tube itself always has a valid
    // zone.
    t.zone = std::max(0, ZoneOf(j.value("zone", std::string("Main_Body"))));
    if (auto keys = j.find("keys"); keys != j.end() && keys->is_array())
        for (auto& k : *keys) {
            TubeKey key;
            key.at = ParseVec3(k.value("at", nlohmann::json()));
            key.halfWidth = k.value("w", 0.0f);
            // A key that gives only "w" is as deep as it is wide.
            key.halfDepth = k.value("d", key.halfWidth);
            key.bones = ParseWeights(k, body);
            // Unlike the tube's zone, an unknown name stays -1 here, and Mirror leaves such a
            // key's zone alone.
            if (k.contains("zone")) key.zone = ZoneOf(k.value("zone", std::string()));
            key.lift = ParseVec3(k.value("lift", nlohmann::json()));
            t.keys.push_back(std::move(key));
        }
    return t;
}

// Reflects a part in the plane x = 0 and moves it to the right-hand bones and zones. Bones and
// zones without a right-hand twin are kept, so a sleeve can still hang partly on the chest.
PartRecipe Mirror(const PartRecipe& part, const Body& body) {
    auto bone = [&](int i) {
        if (i < 0 || i >= static_cast<int>(body.bones.size())) return i;
        const int r = body.Bone(LeftToRight(body.bones[static_cast<std::size_t>(i)].name));
        return r >= 0 ? r : i;
    };
    auto zone = [](int z) {
        const int r = ZoneOf(LeftToRight(ZoneName(z)));
        return r >= 0 ? r : z;
    };
    PartRecipe m = part;
    m.name = LeftToRight(part.name);
    m.tube.side.x = -m.tube.side.x;
    m.tube.zone = zone(part.tube.zone);
    for (TubeKey& k : m.tube.keys) {
        k.at.x = -k.at.x;
        if (k.zone >= 0) k.zone = zone(k.zone);
        Weights w;
        // Added rather than assigned, since two bones can land on the same one: 0.5 on
        // "UpperLeg_L" and 0.5 on "UpperLeg_R" both go to "UpperLeg_R" and must total 1.
        for (auto& [b, v] : k.bones) w[bone(b)] += v;
        k.bones = std::move(w);
    }
    for (Influence& inf : m.influences) {
        inf.center.x = -inf.center.x;
        inf.bone = bone(inf.bone);
    }
    return m;
}

// Each bone is written as [name, parent, [x, y, z]], with the position in the figure's space;
// entries of another shape are skipped.
Body ParseBody(const nlohmann::json& j) {
    Body body;
    for (auto& b : ArrayField(j, "bones")) {
        if (!b.is_array() || b.size() != 3 || !b[0].is_string() || !b[1].is_string()) continue;
        BoneRecipe r{b[0].get<std::string>(), b[1].get<std::string>(), ParseVec3(b[2])};
        const bool left = r.name.ends_with("_L");
        // File order is kept and a twin directly follows its left bone. A file that lists parents
        // before children therefore keeps that order on the right side as well.
        body.bones.push_back(r);
        if (left) {
            BoneRecipe m{LeftToRight(r.name), LeftToRight(r.parent), {-r.at.x, r.at.y, r.at.z}};
            body.bones.push_back(m);
        }
    }
    if (auto f = j.find("face"); f != j.end()) {
        // Only x and y are used; the third number is there because ParseVec3 insists on three.
        const glm::vec3 c = ParseVec3(f->value("center", nlohmann::json()), {0, 1.335f, 0});
        body.faceCenter = {c.x, c.y};
        const glm::vec3 s = ParseVec3(f->value("size", nlohmann::json()), {0.21f, 0.24f, 0});
        body.faceSize = {s.x, s.y};
    }
    for (auto& p : ArrayField(j, "parts")) {
        PartRecipe part;
        part.name = p.value("name", std::string());
        part.tube = ParseTube(p, body);
        part.innerSkin = p.value("innerSkin", false);
        part.material = p.value("material", std::string());
        for (auto& inf : ArrayField(p, "influences")) {
            const int b = body.Bone(inf.value("bone", std::string()));
            // An influence on a bone the skeleton lacks is dropped, as its index could not be
            // used.
            if (b < 0) continue;
            part.influences.push_back({b, ParseVec3(inf.value("at", nlohmann::json())), inf.value("r", 0.05f),
                                       inf.value("s", 1.0f)});
        }
        const bool mirror = p.value("mirror", false);
        body.parts.push_back(part);
        if (mirror) body.parts.push_back(Mirror(part, body));
    }
    return body;
}

std::shared_ptr<const Library> Library::Load(const std::filesystem::path& dir) {
    auto lib = std::make_shared<Library>();
    if (auto j = ReadJson(dir / "body.json")) lib->body = ParseBody(*j);
    if (auto j = ReadJson(dir / "looks.json")) {
        for (auto& s : ArrayField(*j, "skins")) {
            SkinTone t;
            t.name = s.value("name", std::string());
            // The fresh entry supplies its own defaults, so a recipe need only list what differs
            // from them.
            t.color = ParseColor(s.value("color", nlohmann::json()), t.color);
            t.shadow = glm::vec3(ParseColor(s.value("shadow", nlohmann::json()), glm::vec4(t.shadow, 1)));
            t.blush = ParseColor(s.value("blush", nlohmann::json()), t.blush);
            t.lip = ParseColor(s.value("lip", nlohmann::json()), t.lip);
            t.gloss = s.value("gloss", t.gloss);
            lib->skins.push_back(t);
        }
        for (auto& e : ArrayField(*j, "eyes")) {
            EyeColor c;
            c.name = e.value("name", std::string());
            c.light = ParseColor(e.value("light", nlohmann::json()));
            c.mid = ParseColor(e.value("mid", nlohmann::json()));
            c.dark = ParseColor(e.value("dark", nlohmann::json()));
            lib->eyes.push_back(c);
        }
        for (auto& m : ArrayField(*j, "makeUps")) {
            MakeUp u;
            u.name = m.value("name", std::string());
            // A make-up colour that is left out becomes zero in all four channels, alpha included,
            // unlike the skin's colours, which keep their defaults.
            u.shadow = ParseColor(m.value("shadow", nlohmann::json()), glm::vec4(0));
            u.lip = ParseColor(m.value("lip", nlohmann::json()), glm::vec4(0));
            u.blush = ParseColor(m.value("blush", nlohmann::json()), glm::vec4(0));
            u.wing = m.value("wing", 1.0f);
            u.lashes = m.value("lashes", true);
            lib->makeUps.push_back(u);
        }
        for (auto& h : ArrayField(*j, "hairColors")) {
            HairColor c;
            c.name = h.value("name", std::string());
            c.top = ParseColor(h.value("top", nlohmann::json()));
            // Falls back to the top colour just read, so a tint that names only "top" is even from
            // root to tip; "top" has to be parsed first.
            c.bottom = ParseColor(h.value("bottom", nlohmann::json()), c.top);
            c.brow = ParseColor(h.value("brow", nlohmann::json()), c.brow);
            lib->hairColors.push_back(c);
        }
        for (auto& [name, look] : ObjectField(*j, "looks").items()) lib->looks[name] = look;
    }
    // JSON objects are iterated in sorted key order, not file order. The first hair style or
    // outfit, which stands in for unknown names, is thus the alphabetically first one, while skins
    // and eyes keep the order of their arrays.
    if (auto j = ReadJson(dir / "hair.json"))
        for (auto& [name, recipe] : j->items()) lib->hairStyles.push_back({name, recipe});
    if (auto j = ReadJson(dir / "outfits.json"))
        for (auto& [name, recipe] : j->items()) lib->outfits.push_back({name, recipe});
    std::error_code ec;
    std::vector<std::filesystem::path> clipFiles;
    // With the error code, a clips folder that cannot be opened gives no files instead of an
    // exception.
    for (auto& entry : std::filesystem::directory_iterator(dir / "clips", ec))
        if (entry.path().extension() == ".json") clipFiles.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the clips, which matters because
    // BuildController keeps the first of two clips with the same name.
    std::sort(clipFiles.begin(), clipFiles.end());
    for (auto& file : clipFiles)
        if (auto j = ReadJson(file)) {
            // A file holds one clip, or a list of them.
            if (j->is_array()) {
                for (auto& c : *j) lib->clips.push_back({c.value("name", std::string()), c});
            } else {
                // A lone clip without a name takes the file's, so "wave.json" is listed as "wave";
                // clips in a list have no such fallback.
                lib->clips.push_back({j->value("name", file.stem().string()), *j});
            }
        }
    return lib;
}

// The lock lets several threads ask at once while the files are read a single time. The copy is
// kept for the rest of the run, so later edits to the recipes are not picked up.
std::shared_ptr<const Library> Library::Default() {
    static std::mutex mutex;
    static std::shared_ptr<const Library> lib;
    std::lock_guard lock(mutex);
    if (!lib) lib = Load(eng::AssetFolder() / "figure");
    return lib;
}

// These lookups return pointers into the library, so a caller must hold its shared_ptr for as long
// as it uses them.
const SkinTone* Library::Skin(std::string_view name) const { return ByName(skins, name); }
const EyeColor* Library::Eyes(std::string_view name) const { return ByName(eyes, name); }
const MakeUp* Library::Make(std::string_view name) const { return ByName(makeUps, name); }
const HairColor* Library::HairTint(std::string_view name) const { return ByName(hairColors, name); }
const HairStyle* Library::Hair(std::string_view name) const { return ByName(hairStyles, name); }
const Outfit* Library::Dress(std::string_view name) const { return ByName(outfits, name); }

}  // namespace art::figure
