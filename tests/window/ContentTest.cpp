// What the renderer and the sound are made of: meshes, textures and clips, made by code.

#include "gameplay/GamePlay2.h"
#include "platform/backend/window/MeshData.h"
#include "platform/backend/window/ProceduralTextures.h"
#include "platform/backend/window/SoundClips.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/render/Stills.h"
#include "platform/engine/ui/Widgets.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>

using namespace engine;
using namespace engine::window;

namespace {

// These tests call the generators for meshes, textures and clips directly and check properties of
// the data they return, with no window or sound device. Meshes are read as plain triangle lists,
// three vertices to a face, textures as RGBA bytes and clips as 16-bit samples. One test also
// starts the game's scenes and compares the texture names found there with the table, and the last
// writes small wave files to exercise the reader.
TEST(MeshData, ThePlaneGridCoversTheUnitPlaneWithItsTextureAsThePlaneDoes) {
    for (auto [across, along] : {std::pair{1, 1}, {16, 16}, {3, 7}}) {
        std::vector<MeshVertex> v = buildPlaneGrid(across, along);
        // A cell is two triangles, so six vertices: 3 by 7 cells give 126.
        ASSERT_EQ(v.size(), static_cast<std::size_t>(across * along * 6));
        float area = 0;
        for (std::size_t i = 0; i < v.size(); i += 3) {
            // The cross product of two edges points to the side from which the face is
            // counter-clockwise, and its length is twice the triangle's area.
            Vec3 face = Vec3::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            EXPECT_GT(Vec3::dot(face, Vec3::up()), 0) << "faces up, counter-clockwise";
            area += face.length() / 2;
            for (std::size_t k = i; k < i + 3; ++k) {
                EXPECT_EQ(v[k].normal, Vec3::up());
                EXPECT_EQ(v[k].position.y, 0);
                // Positions run from -0.5 to 0.5 and texture coordinates from 0 to 1, so the edge
                // at x = -0.5 has u = 0.
                EXPECT_NEAR(v[k].uv.x, v[k].position.x + 0.5f, 1e-6f) << "the texture lies as on the plane";
                EXPECT_NEAR(v[k].uv.y, v[k].position.z + 0.5f, 1e-6f);
            }
        }
        // With each face turned upwards, a missing cell would make the sum smaller than 1 and a
        // doubled one larger.
        EXPECT_NEAR(area, 1, 1e-4f);
    }
    EXPECT_EQ(buildPlaneGrid(1, 1).size(), buildMesh(MeshShape::Plane).size());
}

TEST(MeshData, EveryShapeFitsItsUnitBoxWithOutwardFlatNormalsAndCounterClockwiseFaces) {
    for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse})
        for (MeshShape shape : {MeshShape::Box, MeshShape::Plane, MeshShape::Cylinder, MeshShape::Sphere,
                                MeshShape::Capsule, MeshShape::Wedge}) {
            std::vector<MeshVertex> v = buildMesh(shape, detail);
            ASSERT_FALSE(v.empty());
            ASSERT_EQ(v.size() % 3, 0u);
            float maxExtent = 0;
            for (std::size_t i = 0; i < v.size(); i += 3) {
                Vec3 n = v[i].normal;
                EXPECT_NEAR(n.length(), 1, 1e-4f);
                // Flat shading needs one normal for the whole face, so the vertices of a triangle
                // cannot share a smoothed one.
                EXPECT_EQ(v[i + 1].normal, n);
                Vec3 face = Vec3::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
                EXPECT_GT(Vec3::dot(face, n), 0) << "wound counter-clockwise seen from outside";
                Vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
                // Convex shapes: the face looks away from the centre (the wedge's centre is lower back).
                Vec3 centre = shape == MeshShape::Wedge ? Vec3{0, -1.0f / 6, 1.0f / 6} : Vec3{};
                // A plane encloses nothing, so facing away from a centre has no meaning for it.
                if (shape != MeshShape::Plane) {
                    EXPECT_GT(Vec3::dot(centroid - centre, n), -1e-4f);
                }
                for (int k = 0; k < 3; ++k)
                    for (float c : {v[i + k].position.x, v[i + k].position.y, v[i + k].position.z})
                        maxExtent = std::max(maxExtent, std::abs(c));
            }
            // This is the largest coordinate on any axis: the shape stays inside the unit box and
            // reaches its side somewhere, but may be thinner along other axes.
            EXPECT_NEAR(maxExtent, 0.5f, 1e-4f) << static_cast<int>(shape);
        }
    EXPECT_EQ(buildMesh(MeshShape::Box).size(), 36u);
    // Adding 1 turns the strict comparison into "at most half": with 120 fine vertices, 60 coarse
    // ones pass (120 < 121) and 61 fail (122).
    for (MeshShape round : {MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule})
        EXPECT_LT(buildMesh(round, MeshDetail::Coarse).size() * 2, buildMesh(round).size() + 1)
            << "a coarse mesh has at most half the vertices";
}

TEST(ProceduralTextures, EveryNamedTextureHasAPatternInColourOrCoverage) {
    ASSERT_GE(textureNames().size(), 15u);
    for (std::string_view name : textureNames()) {
        auto image = makeTexture(name);
        ASSERT_TRUE(image) << name;
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
        int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < image->rgba.size(); ++i) {
            // Bytes come as red, green, blue, alpha, so i % 4 picks the channel and each gets its
            // own range.
            lo[i % 4] = std::min<int>(lo[i % 4], image->rgba[i]);
            hi[i % 4] = std::max<int>(hi[i % 4], image->rgba[i]);
        }
        // A texture whose alpha varies is taken for an icon and judged by its coverage; an evenly
        // covered one is judged by its green channel.
        bool icon = hi[3] - lo[3] > 0;
        EXPECT_GT(icon ? hi[3] - lo[3] : hi[1] - lo[1], 10) << name << " has a pattern";
        if (icon) {
            // A lowest red of 255 means that red is 255 in each pixel, transparent ones included.
            EXPECT_EQ(lo[0], 255) << name << ": icons are white, the tint colours them";
        }
    }
    EXPECT_FALSE(makeTexture("no such texture"));
    EXPECT_FALSE(makeTexture(""));
}

// A picture a scene names but the table lacks would be drawn as a plain patch of colour.
TEST(ProceduralTextures, EveryTextureAScenePrefabOrDashboardNamesIsInTheTable) {
    testing_support::GameFixture g;
    // A set, since many objects name the same texture and one check of each is enough.
    std::set<std::string> named;
    auto collect = [&] {
        g->forEachObject([&](GameObject& o) {
            for (auto* r : o.getComponents<MeshRenderer>())
                named.insert(r->material.texture);
            for (auto* image : o.getComponents<Image>())
                named.insert(image->sprite);
        });
    };
    for (int scene = 0; scene < 4; ++scene) {
        g.driver.start(scene);
        g.driver.frame();
        collect();
    }
    // The prefabs need a running scene to be created in, and GamePlay2::Instance, dereferenced
    // below, has to exist in it.
    g.driver.start(2);
    g.driver.frame();
    for (const std::string& prefab : g->prefabs().names())
        g->instantiate(prefab);
    collect();
    const GamePlay2& game = *GamePlay2::Instance(*g);
    // The dashboard keeps these names in fields, so a walk over the Image components could miss
    // those not on show.
    named.insert({game.HeadlightOff, game.HeadlightOn, game.LeftIndicator, game.RightIndicator, game.LeftOff,
                  game.RightOff});
    named.erase("");
    std::erase_if(named, [](const std::string& name) { return isStillName(name); }); // drawn at run time
    const auto& known = textureNames();
    for (const std::string& name : named)
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << "no texture named " << name;
    // This shows that the walk really gathered names; an empty set would pass the loop above.
    EXPECT_TRUE(named.contains("zigzag_loading"));
}

TEST(SoundClips, EveryNamedClipHasSoundAndVariantsArePitched) {
    for (std::string_view name : synthesizedClipNames()) {
        auto clip = synthesizeClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->seconds(), 0.03) << name;
        int peak = 0;
        for (auto s : clip->samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << name << " is audible";
    }
    auto turn = synthesizeClip("turn"), turn1 = synthesizeClip("Turn1"), turn2 = synthesizeClip("turn2");
    ASSERT_TRUE(turn && turn1 && turn2);
    // Turn1 yields the same samples as turn, so neither the capital nor the 1 changes the sound.
    EXPECT_EQ(turn1->samples, turn->samples);
    EXPECT_LT(turn2->samples.size(), turn->samples.size()) << "a higher variant is shorter";
    for (const char* sceneName : {"ReverseBeep", "ReadyToGo", "ParkSound", "WaterFall", "Crash", "winsound"})
        EXPECT_TRUE(synthesizeClip(sceneName)) << sceneName;
    // This line is speech read from a voice file, so there is nothing to synthesize.
    EXPECT_FALSE(synthesizeClip("stopvoice"));
    EXPECT_FALSE(synthesizeClip("42"));
}

TEST(SoundClips, ReadsPcmWavesAndRefusesOtherFiles) {
    auto path =
        std::filesystem::temp_directory_path() / ("parking-wav-" + std::to_string(::getpid()) + ".wav");
    // Each call replaces the whole file, and binary mode keeps the bytes as given.
    auto write = [&](const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    // Wave files store numbers lowest byte first: le(1000, 2) gives the bytes E8 03.
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    // Stereo 16-bit, two frames: (1000, 3000) and (-2000, 0).
    std::string data = le(1000, 2) + le(3000, 2) + le(static_cast<std::uint16_t>(-2000), 2) + le(0, 2);
    // The fields are the chunk's size 16, format 1 for PCM, 2 channels, 16000 frames a second,
    // 64000 bytes a second, 4 bytes a frame and 16 bits a sample.
    std::string fmt =
        "fmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(16000, 4) + le(64000, 4) + le(4, 2) + le(16, 2);
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header and 8 for the samples, 44 in all.
    write("RIFF" + le(static_cast<std::uint32_t>(4 + fmt.size() + 8 + data.size()), 4) + "WAVE" + fmt +
          "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data);
    auto clip = loadWav(path.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 16000);
    // The two channels are averaged into one: (1000 + 3000) / 2 = 2000 and (-2000 + 0) / 2 =
    // -1000.
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{2000, -1000}));

    // The opening marks are right here but no format or data chunk follows, while the next file
    // lacks even the marks.
    write("RIFF....WAVEjunk");
    EXPECT_FALSE(loadWav(path.string()));
    write("not a wave at all");
    EXPECT_FALSE(loadWav(path.string()));
    std::filesystem::remove(path);
    // A file that does not exist gives an empty result too, just like an unreadable one.
    EXPECT_FALSE(loadWav(path.string()));
}

} // namespace
